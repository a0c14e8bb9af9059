#pragma once
#include <map>
#include <string>
#include <vector>

namespace qmtest {

// One tuner built into an SR receiver, as the receiver keeps it: AM/FM (with HD multicast and
// reception), or a satellite tuner on channels; its presets and its station texts.
struct MarantzRadio {
    bool fm = true;
    int fm10kHz = 9850;  // FM in 10 kHz
    int amKHz = 1010;
    int channel = 0;  // a satellite tuner's channel; 0: an AM/FM tuner
    int multicast = 1;
    bool digital = true;
    std::map<int, int> presets;  // number: FM in 10 kHz or AM in kHz
    std::string channelName, artist, song;

    // What the tuner answers to a frequency, multicast, reception, preset or text command,
    // reported under the command's own key and separator; none when it refuses it.
    std::vector<std::string> Frequency(const std::string& command);
    std::vector<std::string> MultiCast(const std::string& command);
    std::vector<std::string> Reception(const std::string& command) const;
    std::vector<std::string> Preset(const std::string& command);
    std::vector<std::string> Text(const std::string& command) const;

    // The frequency report under a key and separator: "TFQ:09850".
    std::string FrequencyReport(const std::string& key) const;
};

}  // namespace qmtest
