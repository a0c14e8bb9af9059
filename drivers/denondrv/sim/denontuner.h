#pragma once
#include <map>
#include <string>
#include <vector>

namespace qmtest {

// The tuner built into a Denon receiver, as its text protocol shows it: the band ("TM"), the
// frequency ("TF", six digits: FM in 10 kHz, 009810 is 98.1 MHz; AM in 10 Hz, 101000 is
// 1010 kHz), seeking through the stations it can receive, and by model the "AN" forms of the CI
// receivers, HD Radio (multicast channels, station texts, the 56 presets A1 to G8) and the XM and
// Sirius channels with their texts. Commands and reports are lines without their CR.
class DenonTuner {
public:
    struct Features {
        bool anCommands = false;  // "TMAN", "TFAN" and "TPAN" in place of the plain forms
        bool hd = false;          // "TMHD", "TFHD", "TFHDMC", "TPHD", "HD?"
        bool xm = false;          // "TFXM", "XM?"
        bool sirius = false;      // "TFST", "ST?"
        bool seek = true;         // "UP" and "DOWN" after the tuning word
    };
    // A station it can receive: on HD its name, texts and multicast channels (0: analogue).
    struct Station {
        int frequency = 0;
        std::string name;
        int multicast = 0;
        std::string artist;
        std::string title;
    };
    struct Channel {
        std::string name;
        std::string artist;
        std::string title;
    };

    DenonTuner() = default;
    explicit DenonTuner(Features features);

    static bool IsTunerCommand(const std::string& command);
    // The reports that answer one tuner command; none for one the model does not have.
    std::vector<std::string> Handle(const std::string& command);

    const Features& GetFeatures() const { return m_features; }
    void AddStation(const Station& station);
    void SetChannel(int number, const Channel& channel) { m_channels[number] = channel; }
    void SetPreset(int index, int frequency) { m_presets[index] = frequency; }

    bool Fm() const { return m_bFm; }
    int Frequency() const { return m_bFm ? m_nFm : m_nAm; }
    int SubChannel() const { return m_nSubChannel; }
    int SatelliteChannel() const { return m_nSatelliteChannel; }

private:
    using Reports = std::vector<std::string>;

    Reports Band(const std::string& rest);
    Reports Tune(const std::string& word, const std::string& rest);
    Reports Seek(const std::string& word, bool up);
    Reports TuneTo(const std::string& word, int frequency);
    Reports SubChannel(const std::string& rest);
    Reports Preset(const std::string& rest);
    Reports SatelliteTune(const std::string& word, const std::string& rest);
    Reports SatelliteTexts(const std::string& prefix) const;
    Reports HdStatus() const;

    std::string BandWord() const;       // "TM", "TMAN" or "TMHD"
    std::string TuningWord() const;     // "TF", "TFAN" or "TFHD"
    std::string FrequencyReport(const std::string& word) const;
    const Station* CurrentStation() const;

    Features m_features;
    bool m_bFm = true;
    int m_nFm = 9810;
    int m_nAm = 101000;
    int m_nSubChannel = 0;
    int m_nPreset = -1;
    int m_nSatelliteChannel = 1;
    std::vector<Station> m_stations;
    std::map<int, Channel> m_channels;
    std::map<int, int> m_presets;
};

}  // namespace qmtest
