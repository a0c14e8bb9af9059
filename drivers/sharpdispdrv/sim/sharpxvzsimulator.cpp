/*
 * Plays a projector whose power takes time to change: Receive cuts the bytes at each CR, records
 * the eight-character commands and answers them, while Power works out the digit to report from
 * the last switch and the clock at the moment it is asked. No timer runs; the phases pass simply
 * as the clock moves on.
 */
#include "drivers/sharpdispdrv/sim/sharpxvzsimulator.h"

#include <algorithm>

#include "platform/clock.h"

namespace qmtest {

namespace {
constexpr std::size_t kCommandLength = 9;
// The input each input command selects, by its command and parameter.
struct CInput {
    const char* command;
    int number;
};
constexpr CInput kInputs[] = {{"IRGB   1", 1}, {"IRGB   2", 2}, {"IVED   1", 3}, {"IVED   2", 4},
                              {"IRGB   3", 5}, {"IRGB   4", 6}, {"IRGB   5", 7}};
}  // namespace

int SharpXVZSimulator::Count(const std::string& command) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

char SharpXVZSimulator::Power() const {
    const std::uint32_t since = platform::TickCount() - m_nSwitchedAt;
    if (m_bOn) return since < warmUpMs ? '0' : '1';
    // Before the first switch m_nSwitchedAt is just its initial 0 and must not be taken for the
    // start of a shutdown.
    if (!m_bSwitched) return '0';
    if (since < shutdownMs) return '3';
    // With the default times it reports 3 for the first 2000 ms after switching off, 2 until 32000
    // ms, then 0.
    return since < shutdownMs + coolDownMs ? '2' : '0';
}

std::string SharpXVZSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (std::size_t end = m_pending.find('\r'); end != std::string::npos; end = m_pending.find('\r')) {
        const std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (line.size() != kCommandLength - 1) continue;
        commands.push_back(line);
        if (line == "TPOW   1") {
            out += std::string("   ") + Power() + '\r';
            continue;
        }
        if (line == "ICHK????") {
            out += "   " + std::to_string(input) + '\r';
            continue;
        }
        if (line == "POWR   1" || line == "POWR   0") {
            const bool on = line[7] == '1';
            // Repeating the present state must not restart the warm-up or shutdown.
            if (on != m_bOn) {
                m_bOn = on;
                m_bSwitched = true;
                m_nSwitchedAt = platform::TickCount();
            }
        }
        for (const CInput& known : kInputs)
            if (line == known.command) input = known.number;
        // Commands that match nothing above, such as "IRIS   1", get OK as well.
        out += "OK\r";
    }
    return Deliver(out);
}

}  // namespace qmtest
