#include "drivers/korbixdrv/korbixmsg.h"

#include <cstring>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "korbixmsg";
constexpr int kGetLine = 62;
constexpr int kAtLine = 71;

}  // namespace

CKorbixMsg* CKorbixMsg::Clone() const {
    auto* copy = new CKorbixMsg(m_nType);
    copy->m_nCount = m_nCount;
    std::memcpy(copy->m_bytes, m_bytes, static_cast<std::size_t>(m_nCount));
    return copy;
}

void CKorbixMsg::Init(std::uint8_t type) {
    m_nType = type;
    m_nCount = 1;
    m_bytes[0] = 1;
    m_pExtra = nullptr;
}

void CKorbixMsg::Reset(std::uint8_t type, std::uint8_t lengthByte) {
    m_nType = type;
    m_bytes[0] = lengthByte;
    m_nCount = 1;
}

void CKorbixMsg::Push(std::uint8_t byte) {
    if (m_nCount > kCapacity - 1) return;
    m_bytes[m_nCount++] = byte;
    m_bytes[0] = static_cast<std::uint8_t>(m_nCount);
}

void CKorbixMsg::Append(const std::uint8_t* data, int n) {
    if (n <= 0 || m_nCount + n > kCapacity - 1) return;
    std::memcpy(m_bytes + m_nCount, data, static_cast<std::size_t>(n));
    m_nCount += n;
}

std::uint8_t CKorbixMsg::Get(int i) const {
    if (i >= 0 && i < m_nCount) return m_bytes[i];
    AssertWrap(kSource, kGetLine);
    return 0;
}

const std::uint8_t* CKorbixMsg::At(int i) const {
    if (i >= 0 && i < m_nCount) return m_bytes + i;
    AssertWrap(kSource, kAtLine);
    return nullptr;
}
