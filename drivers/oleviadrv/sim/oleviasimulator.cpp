#include "drivers/oleviadrv/sim/oleviasimulator.h"

#include <algorithm>
#include <iterator>

#include "tests/support/hexpairs.h"

namespace qmtest {

namespace {
constexpr std::size_t kFrameLength = 5;
constexpr int kSourceCount = static_cast<int>(std::size(OleviaSimulator::kSourceOrder));

}  // namespace

int OleviaSimulator::Count(const std::string& command) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

std::uint8_t OleviaSimulator::Shown(int what) const {
    return what == 0 ? (m_shownPower ? 1 : 0) : kSourceOrder[m_shownSource];
}

std::string OleviaSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        if (static_cast<std::uint8_t>(m_pending[0]) != 0xBE) {
            m_pending.erase(0, 1);
            continue;
        }
        if (m_pending.size() < kFrameLength) break;
        std::uint8_t frame[kFrameLength];
        std::copy_n(m_pending.begin(), kFrameLength, frame);
        m_pending.erase(0, kFrameLength);
        out += Answer(frame);
    }
    if (trickle && !silent) {
        m_trickle += out;
        return {};
    }
    return Deliver(out);
}

std::string OleviaSimulator::Due() {
    std::string out = Rest();
    if (!m_trickle.empty()) {
        out += m_trickle.substr(0, 1);
        m_trickle.erase(0, 1);
    }
    return out;
}

std::string OleviaSimulator::Answer(const std::uint8_t* frame) {
    commands.push_back(HexRun(std::string(reinterpret_cast<const char*>(frame), kFrameLength)));
    if (static_cast<std::uint8_t>(frame[0] + frame[1] + frame[2] + frame[3]) != frame[4] || frame[1] != 0x05) {
        ++badSums;
        return {};
    }
    const int command = frame[2] << 8 | frame[3];
    switch (command) {
    case 0x9000:
    case 0x9001: {
        if (!frozen) {
            m_shownPower = power;
            m_shownSource = source;
        }
        const std::uint8_t state = Shown(frame[3]);
        return std::string{'\x06', '\x05', '\x90', static_cast<char>(state), static_cast<char>(state ^ 0xFF)};
    }
    case 0x2508:
        power = !power;
        break;
    case 0x2700:
        power = false;
        break;
    case 0x250B:
        source = (source + (skips > 0 ? 2 : 1)) % kSourceCount;
        if (skips > 0) --skips;
        break;
    default:
        return {};
    }
    return {};
}

}  // namespace qmtest
