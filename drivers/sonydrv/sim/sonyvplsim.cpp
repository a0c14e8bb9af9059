/*
 * Receive finds 8-byte frames in the byte stream, records each valid one and returns what Answer
 * makes of it. Sets change the public state and gets read it. The power state moves in two ways:
 * commands start a warm-up or cooling, and StepPower advances it as power queries are answered, so
 * no clock is involved.
 */
#include "drivers/sonydrv/sim/sonyvplsim.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr char kStart = static_cast<char>(0xA9);
constexpr char kEnd = static_cast<char>(0x9A);
constexpr std::uint8_t kSet = 0x00;
constexpr std::uint8_t kGet = 0x01;

// The cast to unsigned keeps bytes such as A9 from turning negative where char is signed, which
// would spoil the shifts and comparisons.
std::uint8_t Byte(const std::string& s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

}  // namespace

std::string SonyVPLSimulator::MakeFrame(std::uint16_t item, std::uint8_t type, std::uint16_t data) {
    std::string frame = {kStart,
                         static_cast<char>(item >> 8),
                         static_cast<char>(item & 0xFF),
                         static_cast<char>(type),
                         static_cast<char>(data >> 8),
                         static_cast<char>(data & 0xFF)};
    // The checksum is the OR of the five bytes between start and checksum, not their sum. Item
    // 172E with type 00 and data 0 gives 17 | 2E = 3F.
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) sum = static_cast<std::uint8_t>(sum | Byte(frame, i));
    frame.push_back(static_cast<char>(sum));
    frame.push_back(kEnd);
    return frame;
}

int SonyVPLSimulator::Count(std::uint16_t item, std::uint8_t type) const {
    return static_cast<int>(
        std::count_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.item == item && f.type == type; }));
}

std::string SonyVPLSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (true) {
        const std::size_t start = m_pending.find(kStart);
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        m_pending.erase(0, start);
        if (m_pending.size() < 8) break;
        std::uint8_t sum = 0;
        for (std::size_t i = 1; i <= 5; ++i) sum = static_cast<std::uint8_t>(sum | Byte(m_pending, i));
        if (m_pending[7] != kEnd || Byte(m_pending, 6) != sum) {
            // Drops just the start byte, because this A9 may have been data and the real frame may
            // begin within the next seven bytes.
            m_pending.erase(0, 1);
            continue;
        }
        // Copies power before Answer can change it, so the record shows the state in which the
        // frame arrived.
        const Frame frame{static_cast<std::uint16_t>(Byte(m_pending, 1) << 8 | Byte(m_pending, 2)), Byte(m_pending, 3),
                          static_cast<std::uint16_t>(Byte(m_pending, 4) << 8 | Byte(m_pending, 5)), power};
        m_pending.erase(0, 8);
        frames.push_back(frame);
        out += Answer(frame);
    }
    return out;
}

std::string SonyVPLSimulator::Answer(const Frame& frame) {
    if (frame.type == kGet) {
        int value = 0;
        switch (frame.item) {
            case 0x0001: value = input; break;
            case 0x0002: value = pictureMode; break;
            case 0x0030: value = pictureMute; break;
            case 0x0102:
                // The reply holds the state from before the step, so each passing state is
                // reported at least once.
                value = power;
                StepPower();
                break;
            default: break;
        }
        return MakeFrame(frame.item, 0x02, static_cast<std::uint16_t>(value));
    }
    if (frame.type != kSet) return {};
    switch (frame.item) {
        case 0x0001: input = frame.data; break;
        case 0x0030: pictureMute = frame.data; break;
        case 0x172E:
            // The count falls only for commands that arrive in standby. With ignoredPowerOns at 2,
            // the first two are acknowledged without effect and the third starts the projector.
            if (power == kStandby && ignoredPowerOns-- <= 0) {
                power = kStartup;
                m_nQueries = 0;
            }
            break;
        case 0x172F:
            // Power off works during start-up too; in standby or cooling it is acknowledged and
            // changes nothing.
            if (power == kPowerOn || power == kStartupLamp || power == kStartup) {
                power = kCooling1;
                m_nQueries = 0;
            }
            break;
        default:
            // The item itself carries the mode: 1951 to 1956 set 0 to 5, so 1953 gives 2.
            if (frame.item >= 0x1951 && frame.item <= 0x1956) pictureMode = frame.item - 0x1951;
            break;
    }
    return Ack();
}

// A passing state gives way to the next once it has answered its queries.
void SonyVPLSimulator::StepPower() {
    // Standby and power on are stable and count no queries. With queriesPerState at 2, the queries
    // after a power-on command read 1, 1, 2, 2 and then 3.
    if (power == kStandby || power == kPowerOn || ++m_nQueries < queriesPerState) return;
    m_nQueries = 0;
    switch (power) {
        case kStartup: power = kStartupLamp; break;
        case kStartupLamp: power = kPowerOn; break;
        case kCooling1: power = kCooling2; break;
        case kCooling2: power = kStandby; break;
        default: break;
    }
}

}  // namespace qmtest
