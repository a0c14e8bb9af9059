/*
 * Plays the switch's end of the line: Receive cuts the incoming bytes into commands, records them
 * and, unless silent, has Answer update the state arrays and build the reply. Incomplete input
 * stays in m_pending for the next call. Panel reports take a separate path, waiting in m_panel
 * until Due hands them out.
 */
#include "drivers/extrondrv/sim/crosspointsimulator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace qmtest {
namespace {

const std::string kStatusQuery = "\x1bVM\r";

std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The command letters that end a command.
bool EndsCommand(char c) { return std::strchr("BZ!V&", c) != nullptr; }

}  // namespace

std::string CrossPointSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (;;) {
        // This test must precede the ESC branch below, which drops leading noise and loops back
        // here to have the complete query taken.
        if (m_pending.compare(0, kStatusQuery.size(), kStatusQuery) == 0) {
            m_pending.erase(0, kStatusQuery.size());
            commands.push_back(kStatusQuery);
            if (!silent) out += Answer(kStatusQuery);
            continue;
        }
        std::size_t end = 0;
        while (end < m_pending.size() && !EndsCommand(m_pending[end]) && m_pending[end] != '\x1b') ++end;
        if (end >= m_pending.size()) break;
        if (m_pending[end] == '\x1b') {
            // The start of a status query: what went before is noise; the query may be partial.
            if (end > 0) m_pending.erase(0, end);
            if (m_pending.size() < kStatusQuery.size()) break;
            // An ESC that starts no status query is dropped alone, so the text behind it still
            // counts: ESC "2*0B" yields the command "2*0B".
            if (m_pending.compare(0, kStatusQuery.size(), kStatusQuery) != 0) m_pending.erase(0, 1);
            continue;
        }
        const std::string command = m_pending.substr(0, end + 1);
        m_pending.erase(0, end + 1);
        // Commands are recorded even when silent, so tests can count what was sent without an
        // answer.
        commands.push_back(command);
        if (!silent) out += Answer(command);
    }
    return out;
}

std::string CrossPointSimulator::Due() { return std::exchange(m_panel, std::string()); }

// Input 0 unties the output; numbers out of range change nothing. Without a report the new tie
// shows up only when the output is queried.
void CrossPointSimulator::PanelTie(int input, int output, bool report) {
    if (output < 1 || output > kOutputs || input < 0 || input > kInputs) return;
    ties[static_cast<std::size_t>(output - 1)] = input;
    if (!report) return;
    m_panel += Line("Out" + TwoDigits(output) + " In" + TwoDigits(input) + " All");
    WakeOutput();
}

std::string CrossPointSimulator::Answer(const std::string& command) {
    if (command == kStatusQuery) {
        std::string status;
        // An output with both mutes set gives '3', so output 4 muted alone reads "00030000M".
        for (int i = 0; i < kOutputs; ++i) status += static_cast<char>('0' + videoMute[static_cast<std::size_t>(i)] + 2 * audioMute[static_cast<std::size_t>(i)]);
        return Line(status + "M");
    }
    const char letter = command.back();
    const std::string body = command.substr(0, command.size() - 1);
    const std::size_t star = body.find('*');
    // The first number is the input for '!' and the output for '&' and 'V'. For 'B' and 'Z' it is
    // the output, or the mute state when all outputs are addressed.
    const int first = std::atoi(body.c_str());
    const bool starred = star != std::string::npos;
    const int second = starred ? std::atoi(body.c_str() + star + 1) : 0;
    // "1*Z" has the body "1*", one digit and a star, and mutes all outputs; "3*1Z" has a longer
    // body and mutes output 3.
    const bool all = starred && star == 1 && (letter == 'B' || letter == 'Z') && body.size() == 2;
    if (letter == '&') {
        if (first < 1 || first > kOutputs) return Line("E01");
        return Line(std::to_string(ties[static_cast<std::size_t>(first - 1)]));
    }
    if (letter == '!') {
        if (!starred || first < 1 || first > kInputs) return Line("E01");
        // Nothing after the star, as in "5*!", ties the input to all outputs.
        if (star + 1 == body.size()) {
            ties.fill(first);
            return Line("In" + TwoDigits(first) + " All");
        }
        if (second < 1 || second > kOutputs) return Line("E01");
        ties[static_cast<std::size_t>(second - 1)] = first;
        return Line("Out" + TwoDigits(second) + " In" + TwoDigits(first) + " All");
    }
    if (letter == 'V') {
        if (!starred || first < 1 || first > kOutputs || second < 0 || second > kMaxLevel) return Line("E13");
        levels[static_cast<std::size_t>(first - 1)] = second;
        return Line("Out" + TwoDigits(first) + " Vol" + TwoDigits(second));
    }
    // B (video mute) and Z (audio mute): "o*mX" for one output, "m*X" for all.
    auto& mutes = letter == 'B' ? videoMute : audioMute;
    const std::string name = letter == 'B' ? "Vmt" : "Amt";
    if (all) {
        if (first > 1 || first < 0) return Line("E13");
        mutes.fill(first);
        return Line(name + std::to_string(first));
    }
    // Range checks come before the write, so a refused command leaves the mutes unchanged.
    if (!starred || first < 1 || first > kOutputs || (second != 0 && second != 1)) return Line("E13");
    mutes[static_cast<std::size_t>(first - 1)] = second;
    return Line(name + TwoDigits(first) + "*" + std::to_string(second));
}

}  // namespace qmtest
