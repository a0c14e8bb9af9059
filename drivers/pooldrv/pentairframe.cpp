#include "drivers/pooldrv/pentairframe.h"

#include <cstdio>

#include "varkel/runtime/assertwrap.h"

namespace pentair {

std::uint16_t Checksum(const std::uint8_t* frame, int size) {
    unsigned sum = 0;
    for (int i = 3; i < size - 2; ++i) sum += frame[i];
    return static_cast<std::uint16_t>(sum);
}

bool ChecksumHolds(const std::uint8_t* frame, int size) {
    if (size < kOverhead) return false;
    return Checksum(frame, size) == ((frame[size - 2] << 8) | frame[size - 1]);
}

std::string TraceHex(const std::uint8_t* frame, int size) {
    constexpr int kShown = 64;
    std::string text;
    char byte[8];
    for (int i = 0; i < size && i < kShown; ++i) {
        std::snprintf(byte, sizeof byte, i == kActionAt ? "{%02X} " : "%02X ", frame[i]);
        text += byte;
    }
    if (size > kShown) text += "...";
    return text;
}

}  // namespace pentair

CPentairCommand::CPentairCommand(std::uint8_t source, std::uint8_t action, std::uint8_t reply, int commandClass)
    : m_bytes{0xFF, 0x00, 0xFF, 0xA5, 0x01, pentair::kPoolController, source, action, 0},
      m_nReply(reply),
      m_nClass(commandClass) {}

void CPentairCommand::AddByte(std::uint8_t value) {
    if (DataLength() >= pentair::kMaxSendData) {
        AssertWrap("pentairframe", __LINE__);
        return;
    }
    m_bytes.push_back(value);
    m_bytes[pentair::kLengthAt] = static_cast<std::uint8_t>(DataLength());
}

std::vector<std::uint8_t> CPentairCommand::Frame(std::uint8_t houseCode) {
    m_bytes[pentair::kHouseCodeAt] = houseCode;
    std::vector<std::uint8_t> frame = m_bytes;
    frame.resize(frame.size() + 2);
    const std::uint16_t sum = pentair::Checksum(frame.data(), static_cast<int>(frame.size()));
    frame[frame.size() - 2] = static_cast<std::uint8_t>(sum >> 8);
    frame[frame.size() - 1] = static_cast<std::uint8_t>(sum);
    return frame;
}
