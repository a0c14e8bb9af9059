/*
 * Plays the master's side of the bus from a map of row bytes. Receive collects incoming bytes,
 * cuts whole frames out of them, records each one with a good CRC and passes it to Answer, which
 * reads or writes the map. The setters change the same rows, so a test's change shows in the next
 * read. The constructor creates the rows first, because setters index into them without a size
 * check and Answer rejects a row that is absent.
 */
#include "drivers/carrierdrv/sim/comfortzonesimulator.h"

#include "platform/clock.h"

namespace qmtest {

namespace {

using F = ComfortZoneFrame;
// Header 8 (destination, its high byte, source, its high byte, length, two zero bytes,
// function), then the length's bytes, then the CRC.
constexpr std::size_t kHeader = 8;
constexpr std::size_t kCrc = 2;
// Three addressing bytes and the 16 data bytes of the longest rows.
constexpr std::uint8_t kLongestLength = 19;
// Byte offsets within row 1.12.
enum { kModeSetting = 1, kModeInEffect = 2, kHeatDemand = 4, kCoolDemand = 5, kOverrideBits = 6, kHoldBits = 7, kOffBits = 8, kOutBits = 9 };

// Rows and their lengths as the master keeps them.
const std::pair<int, std::size_t> kTable1[] = {{2, 14}, {5, 5}, {7, 16}, {9, 15}, {12, 14}, {16, 16}, {18, 4}, {24, 10}};

std::string Text(const std::vector<std::uint8_t>& bytes) { return F::Text(bytes); }

}  // namespace

std::string ComfortZoneSimulator::Frame::Text() const {
    std::string text = function == F::kRead ? "read " : function == F::kWrite ? "write " : "function " + std::to_string(function) + " ";
    text += std::to_string(table) + "." + std::to_string(row);
    if (function == F::kWrite)
        for (std::uint8_t byte : data) text += " " + std::to_string(byte);
    return text;
}

// m_wire is the last member, so the rows and counters exist before it is built and are destroyed
// after it.
ComfortZoneSimulator::ComfortZoneSimulator(int zones) : m_wire(*this, DeviceWire::Transport::kSerial, 0) {
    auto lock = Lock();
    for (const auto& [row, length] : kTable1) Row(1, row).assign(length, 0);
    // A system with its checked access bytes in range.
    Row(1, 2)[0] = 4;
    Row(1, 2)[7] = 1;
    SetZoneCount(zones);
    SetMode(2);
    SetClock(1, 0, 0, 0);
    // All eight zones get values and 56 schedule rows, whatever the zone count says. In the
    // schedule, Wake heats to 68 and cools to 76, Day to 62 and 82.
    for (int zone = 1; zone <= 8; ++zone) {
        SetZoneTemperature(zone, 70);
        SetZoneSetpoints(zone, 68, 76);
        // Wake 6:00, Day 8:00, Eve 18:00, Sleep 22:00.
        for (int day = 1; day <= 7; ++day) SetSchedule(zone, day, {6, 8, 18, 22, 0, 0, 0, 0, 68, 62, 68, 62, 76, 82, 76, 80});
    }
    SetOutdoor(50 * 16);
    SetHumidity(40);
}

void ComfortZoneSimulator::SetZoneTemperature(int zone, int degrees) {
    // The range check also protects the outdoor temperature, which sits in bytes 8 and 9 of this
    // row.
    if (zone >= 1 && zone <= 8) Row(1, 24)[static_cast<std::size_t>(zone - 1)] = static_cast<std::uint8_t>(degrees);
}

void ComfortZoneSimulator::SetZoneSetpoints(int zone, int heat, int cool) {
    if (zone < 1 || zone > 8) return;
    Row(1, 16)[static_cast<std::size_t>(zone - 1)] = static_cast<std::uint8_t>(cool);
    // Heat follows the eight cool bytes: zone 1 is at byte 8, zone 8 at byte 15.
    Row(1, 16)[static_cast<std::size_t>(zone + 7)] = static_cast<std::uint8_t>(heat);
}

void ComfortZoneSimulator::SetZoneBit(int byte, int zone, bool on) {
    if (zone < 1 || zone > 8) return;
    std::uint8_t& bits = Row(1, 12)[static_cast<std::size_t>(byte)];
    // Zone 3 has bit value 4; the other zones' bits in the byte stay as they are.
    const auto bit = static_cast<std::uint8_t>(1 << (zone - 1));
    bits = static_cast<std::uint8_t>(on ? bits | bit : bits & ~bit);
}

void ComfortZoneSimulator::SetZoneFlags(int zone, bool override, bool hold, bool out, bool off) {
    SetZoneBit(kOverrideBits, zone, override);
    SetZoneBit(kHoldBits, zone, hold);
    SetZoneBit(kOutBits, zone, out);
    SetZoneBit(kOffBits, zone, off);
}

void ComfortZoneSimulator::SetDemand(bool heat, bool cool) {
    Row(1, 12)[kHeatDemand] = heat ? 1 : 0;
    Row(1, 12)[kCoolDemand] = cool ? 1 : 0;
}

// Sets both bytes, so the state matches the one after an accepted mode write.
void ComfortZoneSimulator::SetMode(int mode) {
    Row(1, 12)[kModeSetting] = static_cast<std::uint8_t>(mode);
    Row(1, 12)[kModeInEffect] = static_cast<std::uint8_t>(mode);
}

void ComfortZoneSimulator::SetOutdoor(int sixteenths) {
    // The cast keeps negative values in two's complement: -16, one degree below zero, becomes
    // 0xFFF0 and is stored as 0xFF, 0xF0.
    const auto value = static_cast<std::uint16_t>(sixteenths);
    Row(1, 24)[8] = static_cast<std::uint8_t>(value >> 8);
    Row(1, 24)[9] = static_cast<std::uint8_t>(value);
}

void ComfortZoneSimulator::SetHumidity(int percent) { Row(1, 9)[1] = static_cast<std::uint8_t>(percent); }

// Changes bit 2 alone and keeps the rest of the byte.
void ComfortZoneSimulator::SetFan(bool on) { Row(1, 9)[0] = static_cast<std::uint8_t>(on ? Row(1, 9)[0] | 4 : Row(1, 9)[0] & ~4); }

void ComfortZoneSimulator::SetClock(int day, int hour, int minute, int second) {
    Row(1, 18) = {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(second)};
}

std::vector<std::string> ComfortZoneSimulator::FrameTexts() const {
    std::vector<std::string> texts;
    for (const Frame& frame : m_frames) texts.push_back(frame.Text());
    return texts;
}

std::string ComfortZoneSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string answers;
    // What is left after the loop stays in m_pending, so a frame may arrive split over several
    // calls.
    while (m_pending.size() >= kHeader) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(m_pending.data());
        // A frame to the master from the controller; anything else is skipped a byte at a time.
        if (b[0] != F::kMaster || b[1] != 0 || b[2] != F::kController || b[3] != 0 || b[4] < 3 || b[4] > kLongestLength) {
            m_pending.erase(0, 1);
            continue;
        }
        const std::size_t total = kHeader + b[4] + kCrc;
        // For a length byte of 7 this waits for 8 + 7 + 2 = 17 bytes.
        if (m_pending.size() < total) break;
        // Copied before the erase, which invalidates b.
        const std::vector<std::uint8_t> frame(b, b + total);
        // The whole frame goes even if its CRC turns out wrong; the search resumes behind it.
        m_pending.erase(0, total);
        if (F::Crc(frame.data(), total - kCrc) != (frame[total - 2] | frame[total - 1] << 8)) {
            ++m_nBadCrcs;
            continue;
        }
        Frame taken;
        taken.function = frame[7];
        taken.table = frame[8] << 8 | frame[9];
        taken.row = frame[10];
        taken.data.assign(frame.begin() + 11, frame.end() - static_cast<long>(kCrc));
        taken.tick = platform::TickCount();
        // Recorded before answering, so ignored and rejected requests appear in Frames() too.
        m_frames.push_back(taken);
        answers += Answer(taken);
    }
    return answers;
}

std::string ComfortZoneSimulator::Answer(const Frame& frame) {
    // Silence is used up before rejections: with one of each pending, the first request gets no
    // answer and the second a rejection.
    if (m_nIgnores > 0) {
        --m_nIgnores;
        return {};
    }
    const auto reject = Text(F::Short(F::kController, F::kMaster, F::kReject));
    if (m_nRejects > 0) {
        --m_nRejects;
        return reject;
    }
    // Uses find, not Row(), which would create the missing row and make it count as kept.
    const auto kept = m_rows.find({frame.table, frame.row});
    if (kept == m_rows.end()) return reject;
    std::vector<std::uint8_t>& row = kept->second;
    if (frame.function == F::kRead) return Text(F::FromMaster(F::kAnswer, frame.table, frame.row, row));
    // Checked before anything is stored, so a rejected write leaves the row unchanged.
    if (frame.function != F::kWrite || frame.data.size() != row.size()) return reject;
    if (frame.table == 1 && frame.row == 12) {
        // The controller sets the mode and the zones' flags; the mode takes effect at once, the
        // demands stay the master's own.
        for (int byte : {kModeSetting, kOverrideBits, kHoldBits, kOffBits, kOutBits}) row[static_cast<std::size_t>(byte)] = frame.data[static_cast<std::size_t>(byte)];
        // Follows the loop, because it copies the setting just written.
        row[kModeInEffect] = row[kModeSetting];
    } else {
        row = frame.data;
    }
    return Text(F::Short(F::kController, F::kMaster, F::kAnswer));
}

}  // namespace qmtest
