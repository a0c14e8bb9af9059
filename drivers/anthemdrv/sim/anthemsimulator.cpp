/*
 * Plays the processor's end of the line: Answer passes "P" lines to ZoneLine and "T" lines to
 * TunerLine. Commands change the stored zones or the radio and return an empty string, while polls
 * return the current state as a reply line. A value that does not parse leaves the state as it
 * was.
 */
#include "drivers/anthemdrv/sim/anthemsimulator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qmtest {

namespace {
// The number at the start of the text, when the whole text is one.
bool Number(const std::string& text, double* value) {
    // For an empty text strtod leaves end at the terminator, so it would count as the number 0.
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}
}  // namespace

std::string AnthemSimulator::FrequencyLine() const {
    char text[32];
    // Whole-number arithmetic, so nothing is rounded: 987 gives "TFT98.7".
    if (fm) std::snprintf(text, sizeof text, "TFT%d.%d", fmFrequency / 10, fmFrequency % 10);
    else std::snprintf(text, sizeof text, "TAT%d", amFrequency);
    return text;
}

std::string AnthemSimulator::Answer(const std::string& line) {
    // At least three characters, since ZoneLine reads line[1] and line[2]; its substr(3) is then
    // at worst empty.
    if (line.size() >= 3 && line[0] == 'P') return ZoneLine(line);
    if (!line.empty() && line[0] == 'T') return TunerLine(line);
    return {};
}

std::string AnthemSimulator::ZoneLine(const std::string& line) {
    const int number = line[1] - '0';
    if (number < 1 || number > kZones) return {};
    Zone& zone = zones[static_cast<std::size_t>(number - 1)];
    const std::string value = line.substr(3);
    char text[32];
    double parsed = 0;
    switch (line[2]) {
    case 'P':
        if (value == "?") {
            std::snprintf(text, sizeof text, "P%dP%d", number, zone.on ? 1 : 0);
            return Reply(text);
        }
        if (value == "0" || value == "1") zone.on = value == "1";
        return {};
    case 'S':
        if (value == "?") {
            std::snprintf(text, sizeof text, "P%dS%d", number, zone.input);
            return Reply(text);
        }
        if (value.size() == 1 && value[0] >= '0' && value[0] <= '8') zone.input = value[0] - '0';
        return {};
    case 'V':
        if (value == "?") {
            std::snprintf(text, sizeof text, zone.dB >= 0 ? "P%dVM+%.1f" : "P%dVM%.1f", number, zone.dB);
            return Reply(text);
        }
        // strtod takes a plus sign too, so "M+2.0" sets 2.0.
        if (value.rfind("M", 0) == 0 && Number(value.substr(1), &parsed)) zone.dB = parsed;
        return {};
    }
    return {};
}

std::string AnthemSimulator::TunerLine(const std::string& line) {
    double parsed = 0;
    if (line.rfind("TFT", 0) == 0 && Number(line.substr(3), &parsed)) {
        fm = true;
        // Adding 0.5 before the cut rounds: 98.7 gives 987 even if the product falls just short.
        fmFrequency = static_cast<int>(parsed * 10 + 0.5);
    } else if (line.rfind("TAT", 0) == 0 && Number(line.substr(3), &parsed)) {
        fm = false;
        amFrequency = static_cast<int>(parsed);
    } else if (line == "T+" || line == "T-") {
        Seek(line == "T+");
    } else if (line == "TT?") {
        // Comes before FrequencyLine, so that a seek step made by this poll shows in its own
        // answer.
        Polled();
        return Reply(FrequencyLine());
    }
    return {};
}

}  // namespace qmtest
