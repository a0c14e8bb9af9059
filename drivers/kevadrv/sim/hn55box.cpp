#include "drivers/kevadrv/sim/hn55box.h"

#include <cstdio>
#include <cstdlib>

#include "drivers/kevadrv/sim/kevabusdevice.h"

namespace qmtest {

namespace {

constexpr const char* kPrefix = "&HN,";

std::string Line(const std::string& text) { return "*HN," + text + "\r"; }

}  // namespace

std::string Hn55Box::Answer(const std::string& line) {
    if (line.rfind(kPrefix, 0) != 0) return Line("ERROR");
    const std::string command = line.substr(4);
    if (command == "CH,UFB,ON" || command == "CH,UFB,OFF") {
        feedback = command == "CH,UFB,ON";
        return Line(command);
    }
    if (command == "CH,POWER,?") return Line(power ? "CH,POWER,ON" : "CH,POWER,OFF");
    if (command == "CH,POWER,ON" || command == "CH,POWER,OFF") {
        power = command == "CH,POWER,ON";
        return Line(command);
    }
    if (command == "CH,DISPLAY,ON") return Line(command);
    if (command == "CH,CONFIG,PRESETS,STATUS") return Dump();
    if (command.size() > 3 && (command[0] == 'R' || command[0] == 'S') && command[2] == ',')
        return TunerAnswer(command.substr(0, 2), command.substr(3));
    return Line("ERROR");
}

std::string Hn55Box::TunerAnswer(const std::string& address, const std::string& command) {
    const int n = address[1] - '0';
    if (n < 1 || n > 4) return Line("ERROR");
    const bool sirius = address[0] == 'S';
    Tuner& tuner = sirius ? Sirius(n) : AMFM(n);
    const KevaCommandFields f(command);
    const std::string& keyword = f.Keyword();
    if (keyword == "TUNE" && f.query) return Report(address, tuner);
    if (keyword == "TUNE" && f.Number(1)) {
        tuner.value = *f.Number(1);
        if (!sirius) tuner.fm = tuner.value > 8700;
        return Report(address, tuner);
    }
    if (keyword == "BAND" && !sirius && (f.Text(1) == "FM" || f.Text(1) == "AM")) {
        tuner.fm = f.Text(1) == "FM";
        tuner.value = tuner.fm ? 8750 : 530;
        return Line(address + ",BAND," + f.Text(1)) + Report(address, tuner);
    }
    if (keyword == "SEEK" && !sirius) {
        tuner.value += (f.Text(1) == "UP" ? 1 : -1) * (tuner.fm ? 20 : 10);
        return Report(address, tuner);
    }
    if (keyword == "GROUP" && f.Text(1).size() == 1 && f.Text(1)[0] >= 'A' && f.Text(1)[0] <= 'D') {
        tuner.group = f.Text(1)[0];
        return Line(address + ",GROUP," + f.Text(1));
    }
    if (keyword == "PRESET" && f.Text(1) == "SAVE" && f.Number(2) && *f.Number(2) >= 1 && *f.Number(2) <= 99) {
        Preset& preset = sirius ? SiriusPreset(tuner.group, *f.Number(2)) : AMFMPreset(tuner.group, *f.Number(2));
        preset = {sirius ? "CH" : tuner.fm ? "FM" : "AM", tuner.value};
        return Line(address + ",PRESET,SAVE," + f.Text(2));
    }
    if (keyword == "PRESET" && f.Number(1) && *f.Number(1) >= 1 && *f.Number(1) <= 99) {
        const Preset& preset = sirius ? SiriusPreset(tuner.group, *f.Number(1)) : AMFMPreset(tuner.group, *f.Number(1));
        if (preset.value) {
            tuner.value = preset.value;
            if (!sirius) tuner.fm = preset.band == "FM";
        }
        return Line(address + ",PRESET," + f.Text(1)) + Report(address, tuner);
    }
    return Line("ERROR");
}

// The tune line, then the station's text when it has one.
std::string Hn55Box::Report(const std::string& address, const Tuner& tuner) const {
    std::string report = Line(address + ",TUNE," + std::to_string(tuner.value));
    auto station = stations.find(tuner.value);
    if (station != stations.end()) report += Line(address + ",MDF,S," + station->second);
    return report;
}

// Group lines and one line per stored preset: "05 FM 101.1", "07 AM 1010", "03 CHANNEL 184".
std::string Hn55Box::Dump() const {
    std::string dump;
    for (int memory = 0; memory < 2; ++memory) {
        const auto& presets = memory == 0 ? m_amfmPresets : m_siriusPresets;
        for (char group = 'A'; group <= 'D'; ++group) {
            dump += std::string(memory == 0 ? "AM/FM" : "Sirius") + " preset group " + group + "\r";
            for (int number = 1; number <= 99; ++number) {
                const Preset& preset = presets[Slot(group, number)];
                if (!preset.value) continue;
                char text[64];
                if (preset.band == "FM")
                    std::snprintf(text, sizeof text, "%02d FM %d.%d\r", number, preset.value / 100, preset.value / 10 % 10);
                else if (preset.band == "AM")
                    std::snprintf(text, sizeof text, "%02d AM %d\r", number, preset.value);
                else
                    std::snprintf(text, sizeof text, "%02d CHANNEL %d\r", number, preset.value);
                dump += text;
            }
        }
    }
    return endDump ? dump + Line("ACK") : dump;
}

}  // namespace qmtest
