#include "drivers/kevadrv/sim/zpq6box.h"

#include <algorithm>
#include <cstdlib>

namespace qmtest {

namespace {

std::string Reply(const std::string& text) { return "*" + text + "\r\n"; }

}  // namespace

int Zpq6Box::TunerOfSuffix(const std::string& suffix) {
    if (suffix == "1") return 1;
    if (suffix == "2") return 2;
    if (suffix == "31") return 3;
    return 0;
}

std::string Zpq6Box::ChannelReport(const char* code, int n, int preset) const {
    const int channel = m_tuners[static_cast<std::size_t>(n - 1)].channel;
    auto found = texts.find(channel);
    const Texts t = found == texts.end() ? Texts{"XM" + std::to_string(channel), "", ""} : found->second;
    std::string report = std::string(code) + std::to_string(n) + ",";
    if (preset >= 0) report += std::to_string(preset) + ",";
    return Reply(report + std::to_string(channel) + ",XM" + std::to_string(channel) + "," + t.station + "," +
                 t.artist + "," + t.title);
}

std::string Zpq6Box::Answer(const std::string& line) {
    if (line.size() < 3 || line[0] != '*') return {};
    const std::string code = line.substr(1, 2);
    const std::string rest = line.substr(3);
    if (code == "PR" && (rest == "0" || rest == "1")) power = rest == "1";
    if (code == "PR" && (rest.empty() || rest == "0" || rest == "1")) return Reply(power ? "PR1" : "PR0");
    if (code == "UN") return Reply(line.substr(1));
    // Box commands with the tuner digit first: "CH2,184", "PS1,3".
    if ((code == "CH" || code == "PS") && rest.size() > 2 && rest[1] == ',') {
        const int n = rest[0] - '0';
        const int value = std::atoi(rest.c_str() + 2);
        if (n < 1 || n > 3) return {};
        Tuner& t = tuner(n);
        if (code == "CH" && m_direct[n - 1] && value >= 1 && value <= 255) {
            t.channel = value;
            return ChannelReport("CH", n);
        }
        if (code == "PS" && m_presetMode[n - 1] && value >= 0 && value <= 9) {
            if (t.presets[static_cast<std::size_t>(value)]) t.channel = t.presets[static_cast<std::size_t>(value)];
            return ChannelReport("PS", n, value);
        }
        return {};
    }
    // "PP1,3" then the suffix: tuner 1 stores its channel in preset 3.
    if (code == "PP" && rest.size() > 3 && rest[1] == ',') {
        const int n = TunerOfSuffix(rest.substr(3));
        const int preset = rest[2] - '0';
        if (!n || rest[0] - '0' != n || preset < 0 || preset > 9) return {};
        tuner(n).presets[static_cast<std::size_t>(preset)] = tuner(n).channel;
        return Reply(line.substr(1)) + ChannelReport("PS", n, preset);
    }
    // Tuner commands: the code, then the suffix ("DIR1" has the third letter first).
    const std::string command = code == "DI" || code == "PR" ? line.substr(1, 3) : code;
    const int n = TunerOfSuffix(line.substr(1 + command.size()));
    if (!n) return {};
    Tuner& t = tuner(n);
    if (command == "CH") return ChannelReport("CH", n);
    if (command == "CU" || command == "CD") {
        t.channel = std::max(1, std::min(255, t.channel + (command == "CU" ? 1 : -1)));
        return ChannelReport(command.c_str(), n);
    }
    if (command == "DIR") m_direct[n - 1] = true;
    if (command == "PRE") m_presetMode[n - 1] = true;
    return Reply(line.substr(1));
}

}  // namespace qmtest
