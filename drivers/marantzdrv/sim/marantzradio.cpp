/*
 * Keeps one tuner's band, frequency or channel and turns a command text into report lines, an
 * empty list meaning refusal. Except for the reception report, answers take over the command's
 * separator, so the caller can tell which zone or tuner they belong to. Callers must pass at least
 * five characters, since command[4] is read without a length check. A non-zero channel makes the
 * frequency commands work on channels; otherwise the band flag picks the FM or the AM field, and a
 * preset changes these same fields.
 */
#include "drivers/marantzdrv/sim/marantzradio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qmtest {
namespace {

constexpr int kFMLow = 8750, kFMHigh = 10790, kFMStep = 20;
constexpr int kAMLow = 520, kAMHigh = 1710, kAMStep = 10;

std::string Number(const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The digits after the key and separator ("TFQ:009850" gives 9850); false when there are none.
bool Digits(const std::string& command, int* value) {
    if (command.size() < 5) return false;
    char* end = nullptr;
    const long number = std::strtol(command.c_str() + 4, &end, 10);
    // The number must run to the end of the text: "TFQ:0985x" is refused, and *value is then left
    // as it was.
    if (end == command.c_str() + 4 || *end != '\0') return false;
    *value = static_cast<int>(number);
    return true;
}

}  // namespace

std::string MarantzRadio::FrequencyReport(const std::string& key) const {
    // A non-zero channel outranks the band: channel 7 reports "TFQ:00007", FM at 9850 reports
    // "TFQ:09850".
    return key + Number("%05d", channel ? channel : fm ? fm10kHz : amKHz);
}

std::vector<std::string> MarantzRadio::Frequency(const std::string& command) {
    const std::string key = command.substr(0, 4);
    const char value = command[4];
    if (value == '3' || value == '4') {
        const int step = value == '3' ? 1 : -1;
        // Stepping stops at the ends: FM at 10790 stepped up stays at 10790. A channel does not
        // fall below 1, because 0 would turn the tuner back into an AM/FM one.
        if (channel) channel = std::max(1, channel + step);
        else if (fm) fm10kHz = std::min(kFMHigh, std::max(kFMLow, fm10kHz + step * kFMStep));
        else amKHz = std::min(kAMHigh, std::max(kAMLow, amKHz + step * kAMStep));
    } else if (value != '?') {
        int number = 0;
        // A number needs a leading 0, because a first digit of 3 or 4 already means a step up or
        // down: "TFQ:01010" is read as 1010 and selects AM.
        if (command.size() < 6 || value != '0' || !Digits(command, &number)) return {};
        if (channel) {
            if (number < 1 || number > 255) return {};
            channel = number;
        } else if (number >= kFMLow && number <= kFMHigh) {
            fm = true;
            fm10kHz = number;
        } else if (number >= kAMLow && number <= kAMHigh) {
            fm = false;
            amKHz = number;
        } else {
            return {};
        }
    }
    return {FrequencyReport(key)};
}

std::vector<std::string> MarantzRadio::MultiCast(const std::string& command) {
    int number = 0;
    if (command[4] != '?') {
        if (!Digits(command, &number) || number < 1 || number > 8) return {};
        multicast = number;
    }
    return {command.substr(0, 4) + Number("%02d", multicast)};
}

std::vector<std::string> MarantzRadio::Reception(const std::string& command) const {
    if (command[4] != '?') return {};
    return {std::string("SST*") + (digital ? '1' : '0')};
}

std::vector<std::string> MarantzRadio::Preset(const std::string& command) {
    int number = 0;
    if (!Digits(command, &number)) return {};
    const auto preset = presets.find(number);
    if (preset == presets.end()) return {};
    // The band follows from the number alone, as AM ends at 1710 and FM starts at 8750. It must be
    // set first, since the next line uses it to pick the field to write.
    fm = preset->second >= kFMLow;
    (fm ? fm10kHz : amKHz) = preset->second;
    const std::string family = command.substr(0, 3) == "TPR" ? "TFQ" : "MTF";
    // "TPR:05" holding 9850 answers "TPR:05" and then "TFQ:09850"; with the key "MTP" the second
    // line has the key "MTF".
    return {command.substr(0, 4) + Number("%02d", number), FrequencyReport(family + command[3])};
}

std::vector<std::string> MarantzRadio::Text(const std::string& command) const {
    if (command[4] != '?') return {};
    const std::string& text = command[0] == 'C' ? channelName : command[0] == 'A' ? artist : song;
    return {command.substr(0, 4) + text};
}

}  // namespace qmtest
