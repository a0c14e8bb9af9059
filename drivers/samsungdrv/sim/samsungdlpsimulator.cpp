#include "drivers/samsungdrv/sim/samsungdlpsimulator.h"

#include <cstdint>

#include "tests/support/hexpairs.h"

namespace qmtest {

namespace {
constexpr std::size_t kFrameLength = 7;
}  // namespace

std::string SamsungDLPSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        if (m_pending.rfind("\x08\x22", 0) != 0 && !(m_pending.size() == 1 && m_pending[0] == '\x08')) {
            m_pending.erase(0, 1);
            continue;
        }
        if (m_pending.size() < kFrameLength) break;
        const std::string frame = m_pending.substr(0, kFrameLength);
        m_pending.erase(0, kFrameLength);
        commands.push_back(HexRun(frame));
        std::uint8_t sum = 0;
        for (char c : frame) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
        if (sum != 0) {
            ++badSums;
            out += std::string("\x03\x0C") + kRefused;
            continue;
        }
        if (frame.compare(2, 4, std::string(4, '\0')) == 0) power = !power;
        else if (frame.compare(2, 3, std::string("\x0A\x00\x00", 3)) == 0) input = static_cast<std::uint8_t>(frame[5]);
        out += std::string("\x03\x0C") + kTaken;
    }
    return Deliver(out);
}

}  // namespace qmtest
