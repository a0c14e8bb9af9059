/*
 * Plays the display's end of the line: Receive collects bytes, cuts them into commands at each CR
 * and logs them, and Answer changes the device state and words the reply. Answers to one chunk are
 * joined before Deliver gets them.
 */
#include "drivers/fujitsudrv/sim/fujitsusimulator.h"

namespace qmtest {

namespace {
// The input each input command selects, by the command's last characters.
struct CInput {
    const char* command;
    const char* input;
};
constexpr CInput kInputs[] = {{"%A1012", "12"}, {"%A1014", "14"},   {"%A1010", "10"},   {"%A1011", "11"},
                              {"%A1016", "16"}, {"%A1000", "00"},   {"%A328D0E", "30"}};
}  // namespace

std::string FujitsuSimulator::Receive(const std::string& bytes) {
    // An unfinished command stays in m_pending until a later call brings its CR.
    m_pending += bytes;
    std::string out;
    for (std::size_t end = m_pending.find('\r'); end != std::string::npos; end = m_pending.find('\r')) {
        const std::string command = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        commands.push_back(command);
        out += Answer(command) + '\r';
    }
    return Deliver(out);
}

std::string FujitsuSimulator::Answer(const std::string& command) {
    if (command == "@G" || command == "@Q") {
        open = command == "@G";
        return "@S00";
    }
    if (!open || command.rfind("%A", 0) != 0) {
        ++refused;
        return "@E01";
    }
    if (command == "%A0080") return power ? "@S01008001" : "@S00008000";
    if (command == "%A1080") return "@S" + input;
    if (command == "%A0001" || command == "%A0000") power = command == "%A0001";
    // The tuner's band commands are not in the table, so the input stays "30" after them.
    for (const CInput& known : kInputs)
        if (command == known.command) input = known.input;
    // Reached by every other "%A" command, whether or not it changed anything.
    return "@S00";
}

}  // namespace qmtest
