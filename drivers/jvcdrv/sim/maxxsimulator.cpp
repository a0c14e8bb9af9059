#include "drivers/jvcdrv/sim/maxxsimulator.h"

#include <algorithm>

#include "platform/clock.h"

namespace qmtest {

int MaxxSimulator::Count(const std::string& command) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

char MaxxSimulator::Power() const {
    const std::uint32_t since = platform::TickCount() - m_nSwitchedAt;
    if (m_bOn) return since < warmUpMs ? '0' : '1';
    return m_bSwitched && since < coolDownMs ? '2' : '0';
}

std::string MaxxSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (std::size_t end = m_pending.find('\r'); end != std::string::npos; end = m_pending.find('\r')) {
        const std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        commands.push_back(line);
        out += Answer(line) + '\r';
    }
    return Deliver(out);
}

std::string MaxxSimulator::Answer(const std::string& line) {
    if (errors > 0) {
        --errors;
        return "@1 1";
    }
    if (line == "?1 Z03") return std::string("@1 0Z03 ") + Power();
    if (line == "?1 U1A") return std::string("@1 0 ") + input;
    if (line == "!1 U0F 0001" || line == "!1 U0F 0000") {
        const bool on = line.back() == '1';
        if (on != m_bOn) {
            m_bOn = on;
            m_bSwitched = true;
            m_nSwitchedAt = platform::TickCount();
        }
    } else if (line.rfind("!1 U1A ", 0) == 0 && line.size() == 8) {
        input = line[7];
    }
    return "@1 0";
}

}  // namespace qmtest
