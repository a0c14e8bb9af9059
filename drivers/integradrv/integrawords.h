#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// The receiver's ISCP words for each zone (main zone, zone 2, 3, 4), by what they do, and the
// way it writes numbers; shared by the receiver's commands and its report handling.
namespace integra {

constexpr int kZones = 4;
// Input codes of the tuner inputs: a report names AM/FM by its band, a selection by the band.
constexpr int kInputFm = 0x24, kInputAm = 0x25, kInputAmFm = 0x26, kInputXm = 0x31, kInputSirius = 0x32;
constexpr int kFirstNewerType = 10154;
enum Action { kPower, kSourceSelect, kVolume, kMute, kTuning, kActions };

inline const char* const kZoneWords[kZones][kActions] = {
    {"PWR", "SLI", "MVL", "AMT", "TUN"},
    {"ZPW", "SLZ", "ZVL", "ZMT", "TUZ"},
    {"PW3", "SL3", "VL3", "MT3", "TU3"},
    {"PW4", "SL4", "VL4", "MT4", "TU4"},
};

// "!1" + the zone's word + the parameter.
inline std::string ZoneText(int zone, Action action, const std::string& param) {
    return std::string("!1") + kZoneWords[zone][action] + param;
}

// The zone a word of the action belongs to, or -1.
inline int ZoneOfWord(const std::string& word, Action action) {
    for (int zone = 0; zone < kZones; ++zone)
        if (word == kZoneWords[zone][action]) return zone;
    return -1;
}

// One number in a printf format of one conversion ("%05d").
inline std::string FormatInt(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

inline std::string Hex2(int value) { return FormatInt("%02X", value); }

// A parameter's value as the receiver writes it: hexadecimal, at most 10 characters read, any
// other character counting 0.
inline int HexValue(const std::string& param) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < param.size() && i < 10; ++i) {
        const char c = param[i];
        const std::uint32_t digit = c >= '0' && c <= '9'   ? static_cast<std::uint32_t>(c - '0')
                                    : c >= 'A' && c <= 'F' ? static_cast<std::uint32_t>(c - 'A' + 10)
                                    : c >= 'a' && c <= 'f' ? static_cast<std::uint32_t>(c - 'a' + 10)
                                                           : 0;
        value = value * 16 + digit;
    }
    return static_cast<int>(value);
}

// The decimal number at the start of a parameter, at most 9 digits (0 when it starts otherwise).
inline int DecimalValue(const std::string& param) {
    int value = 0;
    for (std::size_t i = 0; i < param.size() && i < 9 && param[i] >= '0' && param[i] <= '9'; ++i)
        value = value * 10 + (param[i] - '0');
    return value;
}

}  // namespace integra
