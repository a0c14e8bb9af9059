#include "drivers/nexusdrv/sim/nexussimulator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qmtest {

namespace {
std::string Format(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
bool IsDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}
}  // namespace

std::string NexusSimulator::Answer(const std::string& line) {
    const std::string zone = ZoneLine(line);
    return zone.empty() ? TunerLine(line) : zone;
}

std::string NexusSimulator::FrequencyLine() const {
    return fm ? Format("FM%d.%d", fmFrequency / 10, fmFrequency % 10) : Format("AM%d", amFrequency);
}

std::string NexusSimulator::ZoneLine(const std::string& line) {
    if (line.size() < 4 || !std::strchr("ZSVF", line[0]) || !IsDigits(line.substr(1, 2))) return {};
    const int number = std::atoi(line.substr(1, 2).c_str());
    if (number < 1 || number > kZones) return {};
    Zone& zone = zones[static_cast<std::size_t>(number - 1)];
    const std::string value = line.substr(3);
    const bool ask = value == "?";
    switch (line[0]) {
    case 'Z':
        if (!ask && (value == "0" || value == "1")) zone.on = value == "1";
        else if (!ask) return {};
        return Reply(Format("Z%02d%d", number, zone.on ? 1 : 0));
    case 'S':
        if (value == "T") zone.input = 0;
        else if (IsDigits(value) && value.size() == 1 && value[0] >= '1' && value[0] <= '5') zone.input = value[0] - '0';
        else if (!ask) return {};
        return Reply(zone.input == 0 ? Format("S%02dT", number) : Format("S%02d%d", number, zone.input));
    case 'V':
        if (IsDigits(value) && value.size() == 2) zone.attenuation = std::min(79, std::atoi(value.c_str()));
        else if (!ask) return {};
        return Reply(Format("V%02d%02d", number, zone.attenuation));
    default:
        return Reply(line);  // a function key is echoed
    }
}

std::string NexusSimulator::TunerLine(const std::string& line) {
    if (line == "AMB" || line == "FMB") {
        fm = line == "FMB";
        return Reply(FrequencyLine());
    }
    if (line == "FMS") return Reply("FMS");
    if (line.rfind("AMF", 0) == 0 && IsDigits(line.substr(3))) {
        amFrequency = std::atoi(line.c_str() + 3);
        fm = false;
    } else if (line.rfind("FMF", 0) == 0 && IsDigits(line.substr(3))) {
        fmFrequency = std::atoi(line.c_str() + 3);
        fm = true;
    } else if (line == "SEEK+" || line == "SEEK-") {
        Seek(line == "SEEK+");
    } else if (line.rfind("CH", 0) == 0 && IsDigits(line.substr(2))) {
        xmChannel = std::atoi(line.c_str() + 2);
    } else if (line == "FREQ?") {
        Polled();
        return Reply(FrequencyLine());
    } else if (line == "MON1") {
        return Reply(Format("MON1 %03d|XM%d|Rock|", xmChannel, xmChannel) + artist + "|" + track);
    }
    return {};
}

}  // namespace qmtest
