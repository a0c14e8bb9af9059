/*
 * Plays the AV8 side of the line for tests, holding power, volume and input for two zones. Answer
 * checks one line, applies a setting if there is one, and has Report build the reply from the
 * resulting state. Lines it does not accept get an empty string and change nothing.
 */
#include "drivers/arcamdrv/sim/arcamav8.h"

#include <algorithm>
#include <cstdlib>

namespace qmtest {
namespace {

bool IsInput(char c) { return (c >= '1' && c <= '9') || c == 'A' || c == 'B'; }

// The number of a text that is one, and nothing else.
bool Number(const std::string& text, int* value) {
    if (text.empty() || text.size() > 4) return false;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // Refuses trailing text, so "12x" is no number.
    if (*end != 0) return false;
    *value = static_cast<int>(n);
    return true;
}

}  // namespace

std::string ArcamAv8::Answer(const std::string& line) {
    const bool query = !line.empty() && line[0] == '?';
    const std::string body = query ? line.substr(1) : line;
    if (body.size() < 5 || body[0] != 'Z' || (body[1] != '1' && body[1] != '2')) return {};
    const int n = body[1] - '1';
    Zone& zone = zones[n];
    const std::string what = body.substr(2, 3);
    const std::string value = body.substr(5);
    if (what != "PWR" && what != "VOL" && what != "AUD" && what != "VID") return {};
    // "?Z1VOL" leaves an empty value and gets a report; a query with anything after the name gets
    // none.
    if (query) return value.empty() ? Report(n, what) : std::string();
    int number = 0;
    if (what == "PWR" && (value == "0" || value == "1")) {
        zone.on = value == "1";
    } else if ((what == "AUD" || what == "VID") && value.size() == 1 && IsInput(value[0]) && !(n == 0 && value[0] == 'B')) {
        zone.input = value[0];
    } else if (what == "VOL" && Number(value, &number)) {
        // "Z2VOL-60" is held at -53, and the reply carries -53 rather than the number sent.
        zone.volume = std::clamp(number, -53, 19);
    } else {
        return {};
    }
    return Report(n, what);
}

std::string ArcamAv8::Report(int n, const std::string& what) {
    const Zone& zone = zones[n];
    std::string text = "Z" + std::to_string(n + 1) + what;
    // A zone that is off reports input '0', but its chosen input is kept and shows again after
    // power on.
    if (what == "PWR") text += zone.on ? "1" : "0";
    else if (what == "VOL") text += std::to_string(zone.volume);
    else text += zone.on ? zone.input : '0';
    return Line(text);
}

}  // namespace qmtest
