#include "drivers/lineport/sim/linesimulator.h"

#include <algorithm>

namespace qmtest {

std::string LineSimulator::Receive(const std::string& bytes) {
    std::string answer;
    for (char c : bytes) {
        if (c == '\r' && !m_bCrEndsLine) continue;
        if (c != '\n' && c != '\r') {
            m_pending.push_back(c);
            continue;
        }
        if (m_pending.empty()) continue;
        lines.push_back(m_pending);
        answer += Answer(m_pending);
        m_pending.clear();
    }
    return answer;
}

int LineSimulator::Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace qmtest
