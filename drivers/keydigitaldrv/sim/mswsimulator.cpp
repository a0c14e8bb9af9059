/*
 * Plays the switch's end of the serial line for tests. Receive cuts the incoming bytes into
 * commands, and Answer applies each to the table of inputs and returns a group report where one is
 * due. Panel changes the same table from the other side; its reports collect in a separate buffer
 * until Due hands them over.
 */
#include "drivers/keydigitaldrv/sim/mswsimulator.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace qmtest {
namespace {
constexpr std::size_t kCommandLength = 4;
}  // namespace

std::string MSWSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    // Commands have no terminator, so length alone separates them: "022302n2" is two commands, and
    // a remainder under four bytes waits for the next call.
    while (m_pending.size() >= kCommandLength) {
        const std::string command = m_pending.substr(0, kCommandLength);
        m_pending.erase(0, kCommandLength);
        commands.push_back(command);
        // A silent switch still carries out the command; only its answer is held back.
        const std::string answer = Answer(command);
        if (!silent) out += answer;
    }
    return out;
}

void MSWSimulator::Panel(int output, int input, bool report) {
    if (output < 1 || output > static_cast<int>(inputs.size()) || input < 0 || input > kInputs) return;
    inputs[static_cast<std::size_t>(output - 1)] = input;
    if (!report) return;
    m_panel += Report((output - 1) / 4 + 1);
    WakeOutput();
}

// The exchange empties the buffer, so each panel report is delivered once.
std::string MSWSimulator::Due() { return std::exchange(m_panel, std::string()); }

std::string MSWSimulator::Report(int group) const {
    std::string report = "UU";
    for (int place = 0; place < 4; ++place) {
        const std::size_t output = static_cast<std::size_t>((group - 1) * 4 + place);
        report += static_cast<char>('0' + (output < inputs.size() ? inputs[output] : 0));
    }
    char number[8];
    std::snprintf(number, sizeof number, "%02d", group);
    return report + number;
}

std::string MSWSimulator::Answer(const std::string& command) {
    if (!std::isdigit(static_cast<unsigned char>(command[0])) || !std::isdigit(static_cast<unsigned char>(command[1])))
        return {};
    const int group = (command[0] - '0') * 10 + (command[1] - '0');
    const int groups = static_cast<int>(inputs.size()) / 4;
    if (group < 1 || group > groups) return {};
    if (command.compare(2, 2, "ww") == 0) return Report(group);
    const bool letter = command[2] == 'n' || command[2] == 'm';
    // Letter commands carry the place in the fourth character, routes in the third: place 2 in
    // both "01n2" and "0123".
    const int place = command[letter ? 3 : 2] - '0';
    if (place < 1 || place > 4) return {};
    int& input = inputs[static_cast<std::size_t>((group - 1) * 4 + place - 1)];
    if (command[2] == 'm') input = 0;
    if (letter) return {};
    const int wanted = command[3] - '0';
    if (wanted < 1 || wanted > kInputs) return {};
    input = wanted;
    return Report(group);
}

}  // namespace qmtest
