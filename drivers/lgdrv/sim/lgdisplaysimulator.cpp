/*
 * Plays the display's end of the line: collects bytes into commands, applies them to its state and
 * answers each with OK or NG. Receive cuts the lines and passes them to Answer, which records them
 * for Count and builds the text with Reply. The flags then decide whether the answers are dropped,
 * paired or delivered.
 */
#include "drivers/lgdrv/sim/lgdisplaysimulator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qmtest {

int LGDisplaySimulator::Count(const std::string& command) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

// Letter a, set 1 and value 1 give "a 01 OK01x"; the masks keep both numbers to two digits.
std::string LGDisplaySimulator::Reply(char letter, int set, bool ok, int value) {
    char text[24];
    std::snprintf(text, sizeof text, "%c %02X %s%02Xx", letter, set & 0xFF, ok ? "OK" : "NG", value & 0xFF);
    return text;
}

std::string LGDisplaySimulator::Receive(const std::string& bytes) {
    // A command may arrive in pieces; the part without its carriage return stays for the next
    // call.
    m_pending += bytes;
    std::string out;
    for (std::size_t end = m_pending.find('\r'); end != std::string::npos; end = m_pending.find('\r')) {
        const std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        out += Answer(line);
    }
    // Silence drops only the answer: the commands are already recorded and applied.
    if (silent || out.empty()) return {};
    if (pairs && !holdAnswers) {
        if (m_paired.empty()) {
            m_paired = out;
            return {};
        }
        // Split inside the first answer, so that the pair's two answers complete on one turn.
        const std::size_t cut = m_paired.size() / 2;
        // The cut is taken before the exchange empties the first answer.
        return Deliver(std::exchange(m_paired, {}) + out, cut);
    }
    return Deliver(out);
}

std::string LGDisplaySimulator::Due() { return Rest(); }

std::string LGDisplaySimulator::Answer(const std::string& line) {
    // "ka 00 01": two letters, the set, the value.
    if (line.size() != 8 || line[2] != ' ' || line[5] != ' ') return {};
    char* end = nullptr;
    const int set = static_cast<int>(std::strtol(line.substr(3, 2).c_str(), &end, 16));
    const int value = static_cast<int>(std::strtol(line.substr(6, 2).c_str(), &end, 16));
    // Set 0 speaks to every display; a line for another set is neither recorded nor answered.
    if (set != 0 && set != setId) return {};
    commands.push_back(line);
    const std::string letters = line.substr(0, 2);
    bool ok = true;
    if (letters == "ka") power = value != 0;
    else if (letters == "kb" || letters == "xb") input = value;
    else if (letters == "kc") aspect = value;
    else if (letters == "kf") volume = value;
    else ok = false;
    return Reply(line[1], setId, ok, value);
}

}  // namespace qmtest
