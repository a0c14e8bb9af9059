/*
 * Holds a stand-alone tuner's state and answers one command text at a time, an empty list meaning
 * refusal. Power, band and frequency commands change the fields and end in a report built from
 * them, so a query gives the same kind of line as a change. The XM flag decides which bands and
 * texts are accepted and which field a frequency command works on.
 */
#include "drivers/marantzdrv/sim/marantzst7001.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qmtest {

std::string MarantzST7001::FrequencyReport() const {
    char text[16];
    // While off, the tuner reports "TFQ:00000" whatever frequency it still keeps.
    std::snprintf(text, sizeof text, "TFQ:%05d", !on ? 0 : xm ? channel : band == '1' ? fm10kHz : amKHz);
    return text;
}

std::vector<std::string> MarantzST7001::Handle(const std::string& command) {
    if (command.size() < 5 || command[3] != ':') return {};
    const std::string key = command.substr(0, 3);
    const char value = command[4];
    const bool query = value == '?';
    if (key == "AST") return {command};
    if (key == "PWR") {
        if (value == '1' || value == '2') on = value == '2';
        else if (!query) return {};
        return {std::string("PWR:") + (on ? '2' : '1')};
    }
    if (key == "BND") {
        if (!query) {
            // An XM tuner takes just band 4, the other just 1 and 2; a refused band leaves both
            // band and power as they were.
            if (xm ? value != '4' : value != '1' && value != '2') return {};
            band = value;
            on = true;
        }
        return {std::string("BND:") + (on ? band : '0')};
    }
    if (key == "TFQ") {
        const bool fm = !xm && band == '1';
        if (value == '3' || value == '4') {
            const int step = value == '3' ? 1 : -1;
            if (xm) channel = std::clamp(channel + step, 1, 255);
            else if (fm) fm10kHz = std::clamp(fm10kHz + 20 * step, 8750, 10790);
            else amKHz = std::clamp(amKHz + 10 * step, 520, 1710);
        } else if (value == '0' && command.size() > 5) {
            char* end = nullptr;
            // Base 10 keeps the leading 0 from being read as octal: "TFQ:09850" gives 9850.
            const long number = std::strtol(command.c_str() + 4, &end, 10);
            if (*end != '\0' || !on) return {};
            (xm ? channel : fm ? fm10kHz : amKHz) = static_cast<int>(number);
        } else if (!query && value != '1' && value != '2') {
            return {};  // "1" and "2" choose the FM seek mode: answered with the frequency
        }
        return {FrequencyReport()};
    }
    if (xm && (key == "CHN" || key == "ARN" || key == "SON") && query)
        return {key + ":" + (key == "CHN" ? channelName : key == "ARN" ? artist : song)};
    return {};
}

}  // namespace qmtest
