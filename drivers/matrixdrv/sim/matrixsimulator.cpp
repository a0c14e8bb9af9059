/*
 * Plays the controller's end of the serial line: bytes come in, whole command lines are cut out,
 * and the text to send back is returned. Receive keeps unfinished input in m_pending, records each
 * whole line and has Answer turn it into a reply. Answer checks the numbers and then changes a
 * zone or hands tuner commands to OnTune and OnTunerKey, whose accepted commands end with
 * TunerStatus. The state is public so that tests can change it behind the driver's back.
 */
#include "drivers/matrixdrv/sim/matrixsimulator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qmtest {
namespace {

const std::string kAck = "ACK\n";
const std::string kErr = "ERR\n";
constexpr int kMute = 101;

// The numbers after the letters: "MSVL3,35" gives {3, 35}; false when one is not a number.
bool Numbers(const std::string& text, std::vector<int>* values) {
    values->clear();
    std::size_t at = 0;
    // The bound includes the end of the text so that a trailing comma counts as an empty field:
    // "3," reads 3, then finds nothing at position 2 and fails, while "3" ends after one pass.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string field = text.substr(at, comma - at);
        if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) return false;
        values->push_back(std::atoi(field.c_str()));
        at = comma + 1;
    }
    return true;
}

std::string Line(const char* letters, int a, int b) { return letters + std::to_string(a) + "," + std::to_string(b) + "\n"; }

}  // namespace

std::string MatrixSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    // One delivery may hold several lines or part of one; what follows the last LF waits for the
    // next call.
    for (std::size_t lf; (lf = m_pending.find('\n')) != std::string::npos;) {
        const std::string line = m_pending.substr(0, lf);
        m_pending.erase(0, lf + 1);
        lines.push_back(line);
        out += Answer(line);
    }
    return out;
}

int MatrixSimulator::Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::string MatrixSimulator::ZoneStatus(int zone) const {
    // The index is not checked here: callers pass a zone from 1 to kZones.
    const Zone& z = zones[static_cast<std::size_t>(zone - 1)];
    return "MGST" + std::to_string(zone) + "," + std::to_string(z.attenuation) + "," + std::to_string(z.bass) + "," +
           std::to_string(z.treble) + "," + std::to_string(z.input) + "\n";
}

std::string MatrixSimulator::TunerStatus(int input) const {
    const Tuner& t = tuners[static_cast<std::size_t>(input - 1)];
    char frequency[16];
    if (t.fm)
        std::snprintf(frequency, sizeof frequency, "%d.%d", t.fmFrequency / 10, t.fmFrequency % 10);
    else
        std::snprintf(frequency, sizeof frequency, "%d", t.amFrequency);
    return "MSST" + std::to_string(input) + ",1," + (t.fm ? "2" : "1") + ",0,0," + frequency + "\n";
}

std::string MatrixSimulator::Answer(const std::string& line) {
    // This query has no number, so it must be matched before the length check, which would turn
    // its four characters into ERR.
    if (line == "MGCF") return "MCF1,8,2\n";
    if (line.size() < 5) return kErr;
    const std::string letters = line.substr(0, 4);
    // Tuning is handled ahead of Numbers because an FM frequency such as "101.1" has a dot, which
    // Numbers rejects.
    if (letters == "MSSD") {
        const std::size_t comma = line.find(',');
        const int input = std::atoi(line.substr(4, comma - 4).c_str());
        if (comma == std::string::npos || (input != 1 && input != 2)) return kErr;
        return OnTune(input, line.substr(comma + 1));
    }
    std::vector<int> n;
    if (!Numbers(line.substr(4), &n)) return kErr;
    const bool zoneOk = !n.empty() && n[0] >= 1 && n[0] <= kZones;
    // A null zone marks a first number outside 1 to kZones; tuner commands test their own range of
    // 1 and 2 instead.
    Zone* zone = zoneOk ? &zones[static_cast<std::size_t>(n[0] - 1)] : nullptr;
    if (letters == "MGST" && zone && n.size() == 1) return ZoneStatus(n[0]);
    if (letters == "MGSS" && n.size() == 1 && (n[0] == 1 || n[0] == 2)) return TunerStatus(n[0]);
    if (letters == "MCMD" && n.size() == 2 && (n[0] == 1 || n[0] == 2)) return OnTunerKey(n[0], n[1]);
    if (!zone || n.size() != 2) return kErr;
    const int value = n[1];
    if (letters == "MSSC" && value <= 8) {
        zone->input = value;
        return Line("MSC", n[0], value);
    }
    if (letters == "MSVL" && (value <= 70 || value == kMute)) {
        zone->attenuation = value;
        return Line("MVL", n[0], value);
    }
    if ((letters == "MSBS" || letters == "MSTR") && value <= 20) {
        (letters == "MSBS" ? zone->bass : zone->treble) = value;
        return Line(letters == "MSBS" ? "MBS" : "MTR", n[0], value);
    }
    return kErr;
}

std::string MatrixSimulator::OnTunerKey(int input, int key) {
    Tuner& t = tuners[static_cast<std::size_t>(input - 1)];
    switch (key) {
    case 1:
    case 2:
        t.seeking = true;
        // FM moves by 0.2 MHz (1011 to 1013) and AM by 10 kHz in one step, so a seek has a
        // predictable result.
        if (t.fm) t.fmFrequency += key == 2 ? 2 : -2;
        else t.amFrequency += key == 2 ? 10 : -10;
        break;
    case 3: t.seeking = false; break;
    case 5: t.fm = !t.fm; break;
    default: return kErr;
    }
    return kAck + TunerStatus(input);
}

std::string MatrixSimulator::OnTune(int input, const std::string& frequency) {
    Tuner& t = tuners[static_cast<std::size_t>(input - 1)];
    const double value = std::atof(frequency.c_str());
    if (t.fm) {
        if (frequency.find('.') == std::string::npos) return kErr;
        // Adding 0.5 rounds to the nearest tenth, as 101.1 times 10 may fall just under 1011 and
        // would be cut to 1010.
        t.fmFrequency = static_cast<int>(value * 10 + 0.5);
    } else {
        if (frequency.find('.') != std::string::npos) return kErr;
        t.amFrequency = static_cast<int>(value);
    }
    return kAck + TunerStatus(input);
}

}  // namespace qmtest
