#include "drivers/denondrv/sim/denontuner.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace qmtest {
namespace {

constexpr int kLowestFm = 8750, kHighestFm = 10790;     // 87.5 to 107.9 MHz in 10 kHz
constexpr int kLowestAm = 52200, kHighestAm = 171000;   // 522 to 1710 kHz in 10 Hz
constexpr int kLastChannel = 255;
constexpr int kPresets = 56;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool AllDigits(const std::string& text, std::size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string Padded(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

bool IsFm(int frequency) { return frequency >= kLowestFm && frequency <= kHighestFm; }
bool IsAm(int frequency) { return frequency >= kLowestAm && frequency <= kHighestAm; }

}  // namespace

DenonTuner::DenonTuner(Features features) : m_features(features) {}

bool DenonTuner::IsTunerCommand(const std::string& command) {
    for (const char* head : {"TM", "TF", "TP", "HD", "XM", "ST"})
        if (StartsWith(command, head)) return true;
    return false;
}

void DenonTuner::AddStation(const Station& station) { m_stations.push_back(station); }

std::vector<std::string> DenonTuner::Handle(const std::string& command) {
    if (m_features.xm && StartsWith(command, "TFXM")) return SatelliteTune("TFXM", command.substr(4));
    if (m_features.sirius && StartsWith(command, "TFST")) return SatelliteTune("TFST", command.substr(4));
    if (m_features.xm && command == "XM?") return SatelliteTexts("XM");
    if (m_features.sirius && command == "ST?") return SatelliteTexts("ST");
    if (m_features.hd && command == "HD?") return HdStatus();
    if (StartsWith(command, "TM")) return Band(command.substr(2));
    if (StartsWith(command, "TP")) return m_features.hd && StartsWith(command, "TPHD") ? Preset(command.substr(4)) : Reports{};
    if (!StartsWith(command, "TF")) return {};
    std::string word = "TF";
    if (m_features.hd && StartsWith(command, "TFHD")) word = "TFHD";
    else if (m_features.anCommands && StartsWith(command, "TFAN")) word = "TFAN";
    else if (m_features.anCommands) return {};
    return Tune(word, command.substr(word.size()));
}

DenonTuner::Reports DenonTuner::Band(const std::string& rest) {
    std::string word = "TM";
    std::string band = rest;
    if (m_features.hd && StartsWith(rest, "HD")) word = "TMHD";
    else if (m_features.anCommands && StartsWith(rest, "AN")) word = "TMAN";
    else if (m_features.anCommands) return {};
    band = rest.substr(word.size() - 2);
    const std::string tuning = "TF" + word.substr(2);
    if (band == "?") return {word + (m_bFm ? "FM" : "AM")};
    if (band != "FM" && band != "AM") return {};
    m_bFm = band == "FM";
    m_nSubChannel = 0;
    return {word + band, FrequencyReport(tuning)};
}

DenonTuner::Reports DenonTuner::Tune(const std::string& word, const std::string& rest) {
    if (rest == "?") {
        Reports reports = {FrequencyReport(word)};
        if (word == "TFHD") for (const std::string& line : HdStatus()) reports.push_back(line);
        return reports;
    }
    if (rest == "UP" || rest == "DOWN") return m_features.seek ? Seek(word, rest == "UP") : Reports{};
    if (word == "TFHD" && StartsWith(rest, "MC")) return SubChannel(rest.substr(2));
    if (!AllDigits(rest, 6)) return {};
    return TuneTo(word, std::stoi(rest));
}

// The next station of the band it can receive, round the end of the band.
DenonTuner::Reports DenonTuner::Seek(const std::string& word, bool up) {
    std::vector<int> band;
    for (const Station& station : m_stations)
        if (m_bFm ? IsFm(station.frequency) : IsAm(station.frequency)) band.push_back(station.frequency);
    if (band.empty()) return {FrequencyReport(word)};
    std::sort(band.begin(), band.end());
    const int now = Frequency();
    int next;
    if (up) {
        auto found = std::upper_bound(band.begin(), band.end(), now);
        next = found == band.end() ? band.front() : *found;
    } else {
        auto found = std::lower_bound(band.begin(), band.end(), now);
        next = found == band.begin() ? band.back() : *(found - 1);
    }
    return TuneTo(word, next);
}

DenonTuner::Reports DenonTuner::TuneTo(const std::string& word, int frequency) {
    if (IsFm(frequency)) {
        m_bFm = true;
        m_nFm = frequency;
    } else if (IsAm(frequency)) {
        m_bFm = false;
        m_nAm = frequency;
    } else {
        return {};
    }
    const Station* station = CurrentStation();
    m_nSubChannel = station && station->multicast > 0 ? 1 : 0;
    Reports reports = {FrequencyReport(word)};
    if (word == "TFHD")
        for (const std::string& line : HdStatus()) reports.push_back(line);
    return reports;
}

DenonTuner::Reports DenonTuner::SubChannel(const std::string& rest) {
    const Station* station = CurrentStation();
    if (rest.size() != 1 || !std::isdigit(static_cast<unsigned char>(rest[0])) || !station) return {};
    const int channel = rest[0] - '0';
    if (channel < 1 || channel > station->multicast) return {};
    m_nSubChannel = channel;
    return {"TFHDMC" + std::to_string(channel), "HDMLT CURRCH " + std::to_string(channel), "HDST NAME " + station->name + "-HD" + std::to_string(channel)};
}

// Bank letter A to G and number 1 to 8.
DenonTuner::Reports DenonTuner::Preset(const std::string& rest) {
    auto name = [](int index) { return std::string(1, static_cast<char>('A' + index / 8)) + std::to_string(index % 8 + 1); };
    if (rest == "?") return m_nPreset >= 0 ? Reports{"TPHD" + name(m_nPreset)} : Reports{};
    if (rest.size() != 2 || rest[0] < 'A' || rest[0] > 'G' || rest[1] < '1' || rest[1] > '8') return {};
    const int index = (rest[0] - 'A') * 8 + (rest[1] - '1');
    auto preset = m_presets.find(index);
    if (index >= kPresets || preset == m_presets.end()) return {};
    m_nPreset = index;
    Reports reports = {"TPHD" + name(index)};
    for (const std::string& line : TuneTo("TFHD", preset->second)) reports.push_back(line);
    return reports;
}

DenonTuner::Reports DenonTuner::SatelliteTune(const std::string& word, const std::string& rest) {
    const std::string prefix = word.substr(2);
    if (rest == "?") return {word + Padded(m_nSatelliteChannel, 3)};
    if (!AllDigits(rest, 3)) return {};
    const int channel = std::stoi(rest);
    if (channel < 1 || channel > kLastChannel) return {};
    m_nSatelliteChannel = channel;
    Reports reports = {word + Padded(channel, 3)};
    for (const std::string& line : SatelliteTexts(prefix)) reports.push_back(line);
    return reports;
}

DenonTuner::Reports DenonTuner::SatelliteTexts(const std::string& prefix) const {
    auto channel = m_channels.find(m_nSatelliteChannel);
    if (channel == m_channels.end()) return {};
    return {prefix + "CH NAME " + channel->second.name, prefix + "ARTIST " + channel->second.artist,
            prefix + "TITLE " + channel->second.title};
}

DenonTuner::Reports DenonTuner::HdStatus() const {
    const Station* station = CurrentStation();
    if (!station || station->multicast == 0) return {"HDMODE ANALOG"};
    return {"HDMLT CAST CH " + std::to_string(station->multicast), "HDMLT CURRCH " + std::to_string(m_nSubChannel),
            "HDMODE DIGITAL", "HDST NAME " + station->name, "HDARTIST " + station->artist,
            "HDTITLE " + station->title};
}

std::string DenonTuner::FrequencyReport(const std::string& word) const { return word + Padded(Frequency(), 6); }

const DenonTuner::Station* DenonTuner::CurrentStation() const {
    for (const Station& station : m_stations)
        if (station.frequency == Frequency()) return &station;
    return nullptr;
}

}  // namespace qmtest
