#include "drivers/tekmardrv/messagetekmar.h"

#include <stdexcept>
#include <vector>

namespace {

constexpr std::uint8_t kStart = 0xCA;
constexpr std::uint8_t kEnd = 0x35;
constexpr std::uint8_t kEscape = 0x2F;
constexpr std::uint8_t kHeader = 0x06;
// Start, length, header, type, four method bytes, sum, end.
constexpr int kFrameBytes = 10;

bool NeedsEscape(std::uint8_t byte) { return byte == kStart || byte == kEnd || byte == kEscape; }

std::uint8_t Sum(const std::vector<std::uint8_t>& frame, std::size_t from, std::size_t to) {
    unsigned sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += frame[i];
    return static_cast<std::uint8_t>(sum);
}

}  // namespace

CMessageTekmar::CMessageTekmar(int type, CTekmarMethod* method) : m_nType(type), m_pMethod(method ? method : new CTekmarMethod_NullMethod()) {}

CMessageTekmar::CMessageTekmar(const CMessageTekmar& other)
    : CDeviceNetworkMsg(other), m_nType(other.m_nType), m_pMethod(std::make_unique<CTekmarMethod>(*other.m_pMethod)) {}

CDeviceNetworkMsg& CMessageTekmar::operator=(const CDeviceNetworkMsg& other) {
    if (const auto* message = dynamic_cast<const CMessageTekmar*>(&other); message && message != this) {
        CDeviceNetworkMsg::operator=(other);
        m_nType = message->m_nType;
        m_pMethod = std::make_unique<CTekmarMethod>(*message->m_pMethod);
    }
    return *this;
}

std::uint8_t* CMessageTekmar::Build(int* count) {
    const int length = m_pMethod->Length();
    const auto number = static_cast<std::uint32_t>(m_pMethod->Number());
    std::vector<std::uint8_t> frame{kStart, static_cast<std::uint8_t>(length + 5), kHeader, static_cast<std::uint8_t>(m_nType)};
    for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<std::uint8_t>(number >> shift));
    frame.insert(frame.end(), m_pMethod->Data(), m_pMethod->Data() + length);
    frame.push_back(Sum(frame, 1, frame.size()));
    std::vector<std::uint8_t> wire{kStart};
    for (std::size_t i = 1; i < frame.size(); ++i) {
        if (NeedsEscape(frame[i])) wire.push_back(kEscape);
        wire.push_back(frame[i]);
    }
    wire.push_back(kEnd);
    auto* bytes = new std::uint8_t[wire.size()];
    std::copy(wire.begin(), wire.end(), bytes);
    *count = static_cast<int>(wire.size());
    return bytes;
}

std::unique_ptr<CTekmarReport> ParseFrame(const std::uint8_t* bytes, int length) {
    if (!bytes || length < 2 || bytes[0] != kStart || bytes[length - 1] != kEnd) return nullptr;
    // Each 2F goes; the byte after it stays as it is, so 2F 2F leaves one 2F.
    std::vector<std::uint8_t> frame{kStart};
    for (int i = 1; i < length - 1; ++i) {
        if (bytes[i] == kEscape && ++i >= length - 1) break;
        frame.push_back(bytes[i]);
    }
    frame.push_back(kEnd);
    const std::size_t n = frame.size();
    if (n < kFrameBytes || Sum(frame, 1, n - 2) != frame[n - 2]) return nullptr;
    const int number = static_cast<int>(frame[4] | frame[5] << 8 | frame[6] << 16 | static_cast<std::uint32_t>(frame[7]) << 24);
    try {
        std::unique_ptr<CTekmarMethod> method = CTekmarMethod::FromBlock(number, frame.data() + 8, static_cast<int>(n) - kFrameBytes);
        if (!method) return nullptr;
        return std::make_unique<CTekmarReport>(frame[3], std::move(method));
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}
