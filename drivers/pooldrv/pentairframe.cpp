/*
 * Builds, checks and prints the bus frames. A CPentairCommand starts as a bare header, grows by
 * AddByte, which keeps the length byte in step, and gains its house code and checksum when Frame
 * copies it out. Received bytes go the other way: ChecksumHolds recomputes the sum that Checksum
 * also supplies to Frame.
 */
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
    // This must come before the comparison, which would index ahead of the buffer for sizes 0 and
    // 1.
    if (size < kOverhead) return false;
    return Checksum(frame, size) == ((frame[size - 2] << 8) | frame[size - 1]);
}

std::string TraceHex(const std::uint8_t* frame, int size) {
    constexpr int kShown = 64;
    std::string text;
    char byte[8];
    for (int i = 0; i < size && i < kShown; ++i) {
        // The longest form, "{C8} ", takes five characters and a terminator, so it fits the eight
        // bytes.
        std::snprintf(byte, sizeof byte, i == kActionAt ? "{%02X} " : "%02X ", frame[i]);
        text += byte;
    }
    if (size > kShown) text += "...";
    return text;
}

const char* CommandText(std::uint8_t action) {
    struct CText {
        std::uint8_t action;
        const char* text;
    };
    static constexpr CText kTexts[] = {
        {200, "Request Temp/Heat Source"}, {203, "Request Circuit %d Function/Type"}, {208, "Request HeatPump Status"},
        {209, "Request Program %d Info"}, {214, "Request IS10 Pump Control Info"}, {215, "Request IntelliFlo %d Status"},
        {216, "Request IntelliFlo %d Info"}, {217, "Request SCG Info"}, {219, "Request IntelliFlo %d Info, long"},
        {221, "Request Valve Assignments"}, {222, "Request 2 Speed Pump Assignments"}, {224, "Request SpaSide Remote Info"},
        {225, "Request QuickTouch Info"}, {226, "Request Sensor Info"}, {227, "Request Delay Info"},
        {231, "Request Lights Info"}, {233, "Request Circuit %d Macro"}, {235, "Request Dimmer Info"},
        {239, "Request Program Existence"}, {253, "Request Version Info"}, {19, "Request IntelliChem Info"},
        {134, "Set Circuit State"}, {136, "Set Temp/Heat Source"}, {139, "Set Circuit Function/Type"},
        {145, "Set Program %d Info"}, {150, "Set IS10 Pump Control Info"}, {151, "IS10 Pump Change Control"},
        {152, "Set IntelliFlo %d Info"}, {155, "Set IntelliFlo %d Info, VSF"}, {157, "Set Valve Assignments"},
        {160, "Set SpaSide Remote Info"}, {162, "Set Sensor Info"}, {163, "Set Delay Info"}, {211, "Set IntelliChem Info"},
    };
    for (const CText& text : kTexts)
        if (text.action == action) return text.text;
    return nullptr;
}

}  // namespace pentair

// The 0x01 here is a placeholder that Frame overwrites, and the final 0 is the length of a command
// without data.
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
    // Counted after the push, so the new byte is included; the limit of 117 keeps the cast
    // lossless.
    m_bytes[pentair::kLengthAt] = static_cast<std::uint8_t>(DataLength());
}

std::vector<std::uint8_t> CPentairCommand::Frame(std::uint8_t houseCode) {
    m_bytes[pentair::kHouseCodeAt] = houseCode;
    std::vector<std::uint8_t> frame = m_bytes;
    // The two new bytes are outside the range Checksum adds up. With house code 1, source 0x23,
    // action 200 and no data, the sum is 165 + 1 + 16 + 35 + 200 + 0 = 417, sent as 01 A1.
    frame.resize(frame.size() + 2);
    const std::uint16_t sum = pentair::Checksum(frame.data(), static_cast<int>(frame.size()));
    frame[frame.size() - 2] = static_cast<std::uint8_t>(sum >> 8);
    frame[frame.size() - 1] = static_cast<std::uint8_t>(sum);
    return frame;
}
