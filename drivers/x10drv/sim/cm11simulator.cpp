/*
 * Plays the interface's side of the serial dialogue one byte at a time. Receive feeds the
 * computer's bytes to Take, whose phase decides whether a byte continues a frame or clock,
 * acknowledges a checksum or starts something new. Due supplies what depends on time: the 0x55
 * after an acknowledged transmission, and the repeated polls for a waiting upload or a power
 * failure. A poll is held back until the current exchange is over, so it cannot be mistaken for a
 * checksum.
 */
#include "drivers/x10drv/sim/cm11simulator.h"

#include <cstdio>

namespace qmtest {

namespace {

// The power line's 4-bit codes of the letters A..P (and of the units 1..16).
constexpr std::uint8_t kLineCodes[16] = {6, 14, 2, 10, 1, 9, 5, 13, 7, 15, 3, 11, 0, 8, 4, 12};
constexpr const char* kFunctionNames[16] = {"ALL UNITS OFF", "ALL LIGHTS ON", "ON", "OFF", "DIM", "BRIGHT",
                                            "ALL LIGHTS OFF", "EXT", "HAIL", "HAIL ACK", "PRESET DIM 1",
                                            "PRESET DIM 2", "DATA", "STATUS ON", "STATUS OFF", "STATUS REQUEST"};

constexpr std::uint8_t kAck = 0x00;
constexpr std::uint8_t kReady = 0x55;
constexpr std::uint8_t kPoll = 0x5A;
constexpr std::uint8_t kUploadRequest = 0xC3;
constexpr std::uint8_t kPowerFailPoll = 0xA5;
constexpr std::uint8_t kSetClock = 0x9B;
constexpr std::size_t kClockLength = 7;
constexpr auto kPollEvery = std::chrono::milliseconds(1000);

// The reverse of kLineCodes: code 2 gives 'C'. The table holds each of 0..15 once, so '?' comes
// back only for a value outside that range.
char Letter(int code) {
    for (int i = 0; i < 16; ++i)
        if (kLineCodes[i] == code) return static_cast<char>('A' + i);
    return '?';
}

std::string Hex(int value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

}  // namespace

// m_wire is declared last, so the other members exist before the wire gets this object and outlive
// it on destruction.
Cm11Simulator::Cm11Simulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

// House 'C' is code 2 and unit 5 is code 1, which gives 0x21. The masks wrap values out of range,
// so unit 17 is coded as unit 1.
std::uint8_t Cm11Simulator::AddressByte(char house, int unit) {
    return static_cast<std::uint8_t>(kLineCodes[(house - 'A') & 15] << 4 | kLineCodes[(unit - 1) & 15]);
}

std::uint8_t Cm11Simulator::FunctionByte(char house, int function) {
    return static_cast<std::uint8_t>(kLineCodes[(house - 'A') & 15] << 4 | (function & 15));
}

void Cm11Simulator::PutOnLine(const std::vector<std::uint8_t>& bytes, std::uint8_t functionMask) {
    // The length byte counts the mask as well, so two bytes of traffic give a length of 3.
    std::string upload(1, static_cast<char>(bytes.size() + 1));
    upload += static_cast<char>(functionMask);
    upload.append(bytes.begin(), bytes.end());
    PutRawUpload(upload);
}

// Replaces an upload not yet fetched and makes the next poll due at once.
void Cm11Simulator::PutRawUpload(const std::string& upload) {
    m_upload = upload;
    m_nextPoll = Clock::now();
}

void Cm11Simulator::PowerFail() {
    m_bPowerFail = true;
    m_nextPoll = Clock::now();
}

// Recorded transmissions, a waiting upload and the power failure flag survive; only the exchange
// under way is dropped.
void Cm11Simulator::Restart() {
    m_phase = Phase::kIdle;
    m_frame.clear();
    m_bCompletePending = false;
}

std::vector<std::string> Cm11Simulator::Texts() const {
    std::vector<std::string> texts;
    for (const Transmission& t : m_transmissions) texts.push_back(t.Text());
    return texts;
}

std::string Cm11Simulator::Transmission::Text() const {
    if (!function) return std::string(1, house) + std::to_string(unit);
    if (extended) return std::string(1, house) + " EXT " + std::to_string(unit) + " " + Hex(data) + " " + Hex(command);
    return std::string(1, house) + " " + kFunctionNames[code & 15];
}

std::string Cm11Simulator::Receive(const std::string& bytes) {
    std::string answer;
    for (char c : bytes) answer += Take(static_cast<std::uint8_t>(c));
    return answer;
}

std::string Cm11Simulator::Take(std::uint8_t byte) {
    switch (m_phase) {
        case Phase::kFrame:
            m_frame += static_cast<char>(byte);
            return m_frame.size() == m_frameLength ? EndFrame() : std::string();
        case Phase::kClock:
            m_clock += static_cast<char>(byte);
            // The length of 7 includes the 0x9B that opened the clock. The power failure ends only
            // when the last byte is in.
            if (m_clock.size() == kClockLength) {
                m_phase = Phase::kIdle;
                m_bPowerFail = false;
            }
            return {};
        case Phase::kAwaitAck:
            if (byte == kAck) {
                // EndFrame stored the transmission before entering this phase, so back() is the
                // one being acknowledged.
                m_transmissions.back().acknowledged = true;
                m_phase = Phase::kIdle;
                m_bCompletePending = true;
                m_completeAt = Clock::now() + std::chrono::milliseconds(m_completeDelayMs);
                return {};
            }
            // The byte is not lost: it falls through to the checks below, so a resent header
            // starts a new frame at once.
            m_phase = Phase::kIdle;  // no acknowledgement: the computer starts over
            break;
        case Phase::kIdle: break;
    }
    if (byte == kUploadRequest && !m_upload.empty()) {
        std::string upload;
        // The swap empties m_upload, which also stops the polling for it.
        upload.swap(m_upload);
        ++m_nUploads;
        return upload;
    }
    if (byte == kSetClock && m_bPowerFail) {
        m_phase = Phase::kClock;
        m_clock.assign(1, static_cast<char>(byte));
        return {};
    }
    if (byte & 0x04) {  // a header: bit 0 says extended code, five bytes in all
        m_phase = Phase::kFrame;
        m_frame.assign(1, static_cast<char>(byte));
        // 0x04 and 0x06 open two-byte frames, 0x07 a five-byte one.
        m_frameLength = (byte & 0x01) ? 5 : 2;
        return {};
    }
    m_stray += static_cast<char>(byte);
    return {};
}

std::string Cm11Simulator::EndFrame() {
    // Recorded before the acknowledgement, so a transmission the computer gives up or repeats
    // stays in the list with acknowledged false.
    m_transmissions.push_back(Decode(m_frame));
    std::uint8_t sum = 0;
    // The sum is kept to 8 bits: the frame 04 21 answers 0x25, or 0x26 in the wrong mode.
    for (char c : m_frame) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    m_phase = Phase::kAwaitAck;
    if (m_mode == ChecksumMode::kSilent) return {};
    if (m_mode == ChecksumMode::kWrong) sum = static_cast<std::uint8_t>(sum + 1);
    return std::string(1, static_cast<char>(sum));
}

// Relies on Take for the length: two bytes, or five with the extended bit set. The frame 06 22 has
// the function bit, house code 2 and function 2, and reads as "C ON".
Cm11Simulator::Transmission Cm11Simulator::Decode(const std::string& frame) const {
    Transmission t;
    t.bytes = frame;
    const auto header = static_cast<std::uint8_t>(frame[0]);
    const auto code = static_cast<std::uint8_t>(frame[1]);
    t.function = (header & 0x02) != 0;
    t.extended = (header & 0x01) != 0;
    t.house = Letter(code >> 4);
    if (!t.function) {
        t.unit = Letter(code & 15) - 'A' + 1;
    } else {
        t.code = code & 15;
    }
    if (t.extended) {
        t.unit = Letter(static_cast<std::uint8_t>(frame[2]) & 15) - 'A' + 1;
        t.data = static_cast<std::uint8_t>(frame[3]);
        t.command = static_cast<std::uint8_t>(frame[4]);
    }
    return t;
}

std::string Cm11Simulator::Due() {
    const auto now = Clock::now();
    std::string due;
    // Clearing the flag first lets a due poll follow the 0x55 in the same call.
    if (m_bCompletePending && now >= m_completeAt) {
        m_bCompletePending = false;
        due += static_cast<char>(kReady);
    }
    if ((m_bPowerFail && m_phase != Phase::kClock) || !m_upload.empty()) {
        if (now >= m_nextPoll && m_phase == Phase::kIdle && !m_bCompletePending) {
            m_nextPoll = now + kPollEvery;
            // A power failure takes precedence: a waiting upload is announced only after the clock
            // has been set.
            due += static_cast<char>(m_bPowerFail ? kPowerFailPoll : kPoll);
        }
    }
    return due;
}

}  // namespace qmtest
