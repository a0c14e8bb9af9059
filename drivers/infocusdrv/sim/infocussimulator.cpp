#include "drivers/infocusdrv/sim/infocussimulator.h"

namespace qmtest {

std::string InFocusSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (std::size_t close = m_pending.find(')'); close != std::string::npos; close = m_pending.find(')')) {
        const std::size_t open = m_pending.rfind('(', close);
        const std::string text = open == std::string::npos ? "" : m_pending.substr(open + 1, close - open - 1);
        m_pending.erase(0, close + 1);
        if (text.size() != 4) continue;
        commands.push_back(text);
        const std::string name = text.substr(0, 3);
        const char value = text[3];
        if (name == "PWR" && value == '?') out += std::string("(0-1,") + (power ? '1' : '0') + ")";
        else if (name == "SRC" && value == '?') out += std::string("(0-7,") + input + ")";
        else if (name == "PWR") power = value == '1';
        else if (name == "SRC") input = value;
        else if (name == "PST" && value != '?') preset = value;
    }
    return Deliver(out);
}

}  // namespace qmtest
