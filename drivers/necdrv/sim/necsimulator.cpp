#include "drivers/necdrv/sim/necsimulator.h"

#include <cstdio>
#include <numeric>

namespace qmtest {

namespace {
std::string Hex(const std::string& bytes) {
    std::string text;
    char digits[3];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
    }
    return text;
}
}  // namespace

std::string NECSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        if (m_pending[0] != '\x02') {
            m_pending.erase(0, 1);
            continue;
        }
        if (m_pending.size() < 2) break;
        const std::size_t length = m_pending[1] == '\x03' ? 8 : 6;
        if (m_pending.size() < length) break;
        const std::string frame = m_pending.substr(0, length);
        m_pending.erase(0, length);
        commands.push_back(Hex(frame));
        const auto sum = static_cast<unsigned char>(std::accumulate(frame.begin(), frame.end() - 1, 0,
                                                                    [](int total, char byte) { return total + static_cast<unsigned char>(byte); }));
        if (sum != static_cast<unsigned char>(frame.back())) {
            ++badSums;
            out += std::string("\xA2\x00", 2);
            continue;
        }
        if (frame[1] == '\x00' || frame[1] == '\x01') power = frame[1] == '\x00';
        else if (frame[1] == '\x03') input = static_cast<std::uint8_t>(frame[6]);
        out += std::string("\x22", 1) + frame[1];
    }
    return Deliver(out);
}

}  // namespace qmtest
