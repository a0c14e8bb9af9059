/*
 * Plays a chain of video matrix units, with an optional video switch at its head, for code that
 * talks to them in text lines. Receive cuts the incoming bytes into lines, turns the leading "/F"
 * prefixes into a place in the chain and hands the rest to Answer. Answer picks the switch, a
 * status report or the unit at that place, and Command changes that unit's routes, levels, mutes
 * and power. The reports are built from the same state, so they show what earlier commands did.
 */
#include "drivers/videostormdrv/sim/chainsimulator.h"

#include <cstdio>
#include <cstdlib>

namespace qmtest {
namespace {

std::string Prefixes(int place) {
    std::string prefixes;
    for (int i = 0; i < place; ++i) prefixes += "/F";
    return prefixes;
}

// Reads exactly n digits, so "V0312" at 1 with n 2 gives 3. Text that is too short or holds
// another character gives -1, which callers reject as out of range.
int Digits(const std::string& text, std::size_t at, std::size_t n) {
    if (at + n > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + text[i] - '0';
    }
    return value;
}

}  // namespace

void VideoStormChain::AddUnit(int place, Model model, int outputs) {
    Unit unit;
    unit.model = model;
    unit.outputs = outputs;
    // Input 0 means that nothing is routed. Adding a unit at a place already taken replaces the
    // one there.
    unit.inputs.assign(static_cast<std::size_t>(outputs), 0);
    unit.kinds.assign(static_cast<std::size_t>(outputs), 'C');
    unit.levels.assign(static_cast<std::size_t>(outputs), 0);
    unit.muted.assign(static_cast<std::size_t>(outputs), false);
    units[place] = unit;
}

std::string VideoStormChain::Receive(const std::string& bytes) {
    // A line may arrive in pieces: what follows the last carriage return waits here for the next
    // call.
    m_pending += bytes;
    std::string out;
    for (std::size_t end = m_pending.find('\r'); end != std::string::npos; end = m_pending.find('\r')) {
        std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        // Recorded with its prefixes, and also when silent is set. Silence holds back the answers,
        // but the commands still take effect.
        commands.push_back(line);
        int place = 0;
        // "/F/FSTAT" becomes "STAT" for place 2, and a line without a prefix is for place 0.
        while (line.compare(0, 2, "/F") == 0) {
            ++place;
            line.erase(0, 2);
        }
        const std::string answer = Answer(place, line);
        if (!silent) out += answer;
    }
    return out;
}

std::string VideoStormChain::Answer(int place, const std::string& body) {
    // Without a prefix the whole chain reports; with one, the unit at that place reports alone,
    // further down.
    if (place == 0 && body == "STAT") return Reports();
    // The switch's commands are checked before the units, as both are at place 0. "H03O" selects
    // input 3 boosted, and an input outside 1 to 6 gets no answer.
    if (place == 0 && m_bVideoSwitch && body.size() == 4 && body.compare(0, 2, "H0") == 0) {
        const int input = body[2] - '0';
        if (input < 1 || input > 6 || (body[3] != 'D' && body[3] != 'O')) return {};
        videoInput = input;
        videoBoosted = body[3] == 'O';
        return "OK\r";
    }
    auto found = units.find(place);
    if (found == units.end()) return (place == 0 && m_bVideoSwitch && body == "C4F") ? "OK\r" : std::string();
    if (body == "STAT") return Report(place, found->second) + (found->second.model == Model::kCRM84 || found->second.model == Model::kCRM88 ? "C51\r" : "CF6\r");
    const std::string answer = Command(found->second, body);
    return answer.empty() ? std::string() : Prefixes(place) + answer + "\r";
}

// Returns "OK" for a command that was carried out and an empty string for one the model doesn't
// know or whose numbers are out of range; Answer then stays quiet.
std::string VideoStormChain::Command(Unit& unit, const std::string& body) {
    const bool crm84 = unit.model == Model::kCRM84;
    if (body == (crm84 ? "C4F" : "CF3F")) return unit.power = true, "OK";
    if (!crm84 && body == "CF3T") return unit.power = false, "OK";
    if (body == (crm84 ? "C3F" : "CF4F")) return "OK";
    const bool wide = unit.model == Model::kCMX1616V || unit.model == Model::kCMX1616A;
    int output = -1, input = -1;
    char kind = 'C';
    if (wide && body.size() == 5 && body[0] == (unit.model == Model::kCMX1616V ? 'V' : 'A')) {
        output = Digits(body, 1, 2);
        input = Digits(body, 3, 2);
        // Inputs 9 to 14 are optical and are stored as 1 to 6: "V0312" routes optical input 4 to
        // output 3. Higher inputs keep their number with kind 'A'.
        kind = input >= 9 && input <= 14 ? 'O' : (input > 14 ? 'A' : 'C');
        // The wide matrices report optical inputs from 1.
        if (kind == 'O') input -= 8;
    } else if (!wide && (body.size() == 4 || body.size() == 5) && body[0] == 'V') {
        // "V", the output's digit, the input's number ("00": none) and "D" or "O".
        output = Digits(body, 1, 1);
        // The input takes what lies between the output's digit and the last letter: 3 in "V23D", 0
        // in "V200D".
        input = Digits(body, 2, body.size() - 3);
        kind = body.back() == 'O' ? 'O' : 'C';
    } else if ((body.size() == 5 || body.size() == 6) && body[0] == 'G') {
        output = Digits(body, 1, 2);
        if (output < 1 || output > unit.outputs) return {};
        const std::size_t o = static_cast<std::size_t>(output - 1);
        if (body.compare(3, 2, "MT") == 0 || body.compare(3, 2, "MF") == 0) {
            unit.muted[o] = body[4] == 'T';
            return "OK";
        }
        // "G02128" sets output 2 to level 128. A five-character body that is no mute command has
        // too few digits and is refused here.
        const int level = Digits(body, 3, 3);
        if (level < 0 || level > 255) return {};
        unit.levels[o] = level;
        return "OK";
    }
    // Catches bodies that matched no form, as output is still -1, and keeps the indexes below
    // within the unit's vectors.
    if (output < 1 || output > unit.outputs || input < 0) return {};
    unit.inputs[static_cast<std::size_t>(output - 1)] = input;
    unit.kinds[static_cast<std::size_t>(output - 1)] = kind;
    return "OK";
}

std::string VideoStormChain::Report(int place, const Unit& unit) const {
    const std::string prefixes = Prefixes(place);
    const bool crm84 = unit.model == Model::kCRM84;
    std::string report = prefixes + (crm84 ? (unit.power ? "C4F" : "C4T") : (unit.power ? "CF3F" : "CF3T")) + "\r";
    char line[16];
    // Route reports carry one digit for the output and for the input.
    for (int o = 1; o <= unit.outputs && o <= 9; ++o) {
        const std::size_t i = static_cast<std::size_t>(o - 1);
        // An input above 9 doesn't fit its digit and is reported as 0: output 3 on input 15 of
        // kind 'A' reads "C30A". Levels have two digits for the output, so they cover the outputs
        // that the routes leave out.
        const int input = unit.inputs[i] <= 9 ? unit.inputs[i] : 0;
        const char kind = unit.kinds[i];
        if (crm84)
            std::snprintf(line, sizeof line, "A%d%d%c", o, input, kind == 'O' ? 'O' : 'D');
        else if (unit.model == Model::kCRM88)
            std::snprintf(line, sizeof line, "O%d%d%c", o, input, kind == 'O' ? 'O' : 'D');
        else
            std::snprintf(line, sizeof line, "C%d%d%c", o, input, kind);
        report += prefixes + line + "\r";
    }
    for (int o = 1; o <= unit.outputs; ++o) {
        const std::size_t i = static_cast<std::size_t>(o - 1);
        std::snprintf(line, sizeof line, "G%02d%03d%s", o, unit.levels[i], unit.muted[i] ? "M" : "");
        report += prefixes + line + "\r";
    }
    return report;
}

std::string VideoStormChain::Reports() const {
    std::string reports;
    for (const auto& [place, unit] : units) reports += Report(place, unit);
    auto first = units.find(0);
    // One closing line ends the whole chain's report, chosen by the unit at place 0; without a
    // unit there it is "CF6".
    const bool crm = first != units.end() && (first->second.model == Model::kCRM84 || first->second.model == Model::kCRM88);
    return reports + (crm ? "C51\r" : "CF6\r");
}

}  // namespace qmtest
