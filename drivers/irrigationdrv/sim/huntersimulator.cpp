/*
 * Plays the controller's end of the serial line. Receive collects bytes, cuts a command at every
 * six, records it and returns the replies that Answer makes. Answer also changes the running zone
 * and minutes, which later polls and the tests read back.
 */
#include "drivers/irrigationdrv/sim/huntersimulator.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr int kFrame = 6;
constexpr std::uint16_t kPoll = 10100;
constexpr std::uint16_t kRun = 10102;
constexpr std::uint16_t kOff = 10104;
constexpr int kMaxMinutes = 99;

std::uint16_t Word(const std::string& bytes, std::size_t at) {
    // Without the casts to unsigned, a byte of 0x80 or more could be sign-extended and set the
    // upper bits. Bytes 76 27 give 0x2776, which is 10102.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

}  // namespace

std::string HunterBytes(std::uint16_t code, std::uint16_t arg1, std::uint16_t arg2) {
    std::string bytes;
    for (std::uint16_t word : {code, arg1, arg2}) {
        bytes += static_cast<char>(word & 0xFF);
        bytes += static_cast<char>(word >> 8);
    }
    return bytes;
}

HunterSimulator::HunterSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

int HunterSimulator::Count(const Command& command) const {
    return static_cast<int>(std::count(m_commands.begin(), m_commands.end(), command));
}

std::vector<std::string> HunterSimulator::Lines() const {
    std::vector<std::string> lines;
    for (const Command& c : m_commands) lines.push_back(std::to_string(c.code) + " " + std::to_string(c.arg1) + " " + std::to_string(c.arg2));
    return lines;
}

bool HunterSimulator::Remote(const std::string& line) {
    if (line == "silent" || line == "answer") {
        SetAnswering(line == "answer");
        return true;
    }
    if (line == "noise") return Send("\x01\x02\x03");
    if (line != "rain on" && line != "rain off") return false;
    // Only the rain state needs the lock here; SetAnswering and Send above must be called without
    // it.
    auto lock = Lock();
    m_nRain = line == "rain on" ? 1 : 0;
    return true;
}

std::string HunterSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    // Commands are cut by length alone. Several may arrive in one call, and up to five bytes stay
    // for the next.
    while (m_pending.size() >= kFrame) {
        const Command command{Word(m_pending, 0), Word(m_pending, 2), Word(m_pending, 4)};
        m_pending.erase(0, kFrame);
        m_commands.push_back(command);
        const Command answer = Answer(command);
        out += HunterBytes(answer.code, answer.arg1, answer.arg2);
    }
    return out;
}

HunterSimulator::Command HunterSimulator::Answer(const Command& command) {
    switch (command.code) {
        case kPoll:
            return {static_cast<std::uint16_t>(kPoll + 1), static_cast<std::uint16_t>(m_nRain), static_cast<std::uint16_t>(m_nZone)};
        case kRun:
            // A refused run leaves the running zone as it was and gets the refusal below.
            if (command.arg1 < 1 || command.arg1 > kZones || command.arg2 < 1 || command.arg2 > kMaxMinutes) break;
            // A new run replaces the old one, so one zone runs at a time. No time passes here:
            // zone and minutes stay until the next run or off command.
            m_nZone = command.arg1;
            m_nMinutes = command.arg2;
            return {static_cast<std::uint16_t>(kRun + 1), command.arg1, command.arg2};
        case kOff:
            m_nZone = 0;
            m_nMinutes = 0;
            return {static_cast<std::uint16_t>(kOff + 1), 0, 0};
        default:
            break;
    }
    return {kPoll, 0, 0};
}

}  // namespace qmtest
