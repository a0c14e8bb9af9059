/*
 * Plays the television's end of the line: Receive collects bytes until a CR ends a command,
 * records it, applies it to the public state and passes the joined answers to Deliver. Count then
 * tells how often a given command came, repeated tries included.
 */
#include "drivers/sharpdispdrv/sim/sharplcdsimulator.h"

#include <algorithm>
#include <cstdlib>

namespace qmtest {

namespace {
constexpr std::size_t kCommandLength = 9;

// A field of blanks gives an empty string, because npos + 1 wraps to 0.
std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }
}  // namespace

int SharpLCDSimulator::Count(const std::string& command) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

std::string SharpLCDSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (m_pending.size() >= kCommandLength) {
        const std::size_t end = m_pending.find('\r');
        if (end == std::string::npos) break;
        const std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (line.size() != kCommandLength - 1) continue;
        commands.push_back(line);
        // The command is already recorded but is neither applied nor answered, so a test can count
        // the unanswered tries.
        if (ignore > 0) {
            --ignore;
            continue;
        }
        const std::string command = line.substr(0, 4);
        const std::string parameter = Trimmed(line.substr(4));
        bool known = true;
        if (command == "POWR") power = parameter == "1";
        else if (command == "WIDE") wide = std::atoi(parameter.c_str());
        else if (command == "RSPW") {
        } else if (command.rfind("I", 0) == 0 || command == "LINK") input = command + parameter;
        else known = false;
        out += known ? "OK\r" : "ERR\r";
    }
    return Deliver(out);
}

}  // namespace qmtest
