#pragma once

namespace sherbourn {

// One input of the PT-7010A (list index = input id): its name, the codes that select it in the
// Main Zone and in Zone 2 (null: Zone 2 cannot), and the digit a status message shows for it.
struct CInput {
    const char* name;
    const char* mainCode;
    const char* zone2Code;
    char statusDigit;
};

inline constexpr CInput kInputs[] = {
    {"InternalTuner", "119", "13D", '2'},
    {"DVD", "117", "13B", '9'},
    {"SAT", "116", "13A", '8'},
    {"VID 1", "11A", "13E", '7'},
    {"VID 2", "11C", "13G", '6'},
    {"VCR", "11B", "13F", '5'},
    {"CD", "114", "138", '0'},
    {"PHONO", "118", "13C", '3'},
    {"TAPE", "115", "139", '1'},
    {"8 CHANNEL", "133", nullptr, '4'},
};
inline constexpr int kNInputs = static_cast<int>(sizeof kInputs / sizeof kInputs[0]);
// The input the internal tuner feeds.
inline constexpr int kTunerInput = 0;

}  // namespace sherbourn
