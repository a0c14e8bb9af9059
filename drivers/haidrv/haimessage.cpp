#include "drivers/haidrv/haimessage.h"

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = ".\\haii.cpp";
constexpr int kFrameFullLine = 123;

}  // namespace

std::uint16_t HAICrc16(const std::uint8_t* bytes, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

CHAIMessage::CHAIMessage(int type) {
    m_frame[0] = kStart;
    m_frame[1] = 1;
    m_frame[2] = static_cast<std::uint8_t>(type);
    m_nCount = 3;
    if (type == kAcknowledge) {
        expectsReply = 0;
        AppendCRC();
    }
}

void CHAIMessage::Append(std::uint8_t byte) {
    if (m_nCount >= kCapacity) {
        AssertWrap(kSource, kFrameFullLine);
        return;
    }
    m_frame[m_nCount++] = byte;
    m_frame[1] = static_cast<std::uint8_t>(m_nCount - 2);
}

void CHAIMessage::AppendCRC() {
    const std::uint16_t crc = HAICrc16(m_frame + 1, static_cast<std::size_t>(m_nCount - 1));
    m_frame[m_nCount] = static_cast<std::uint8_t>(crc);
    m_frame[m_nCount + 1] = static_cast<std::uint8_t>(crc >> 8);
}

std::string HAIHex(const std::uint8_t* bytes, int n) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}
