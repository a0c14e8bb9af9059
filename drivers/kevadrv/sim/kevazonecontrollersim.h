// Simulated device: an R47 (8 zones a chassis) or R39 (6 zones) zone controller on the KEVA bus,
// one to four chassis. Delays: none. Echo: none; a setting is answered "ACK", a query with its
// value, the zone status ("QRY") as six-byte records. Garbage: a command it does not take, a zone
// or chassis it does not have, or a value out of range gets "ERROR" and changes nothing.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "drivers/kevadrv/sim/kevabusdevice.h"

namespace qmtest {

// What the device keeps for one zone.
struct KevaZoneState {
    int power = 0;
    int source = 1;        // device source number, 1-based (13 on an R47: the zone's local input)
    int volume = 0;        // as the last "VOL" set it, 0 to the zone's maximum volume
    int step = 48;         // attenuation step, 0 (loudest) to 48
    int maxVolume = 100;
    int mute = 0;
    int doNotDisturb = 0;
    int firstMode = 0;     // DRC on an R47, loudness on an R39
    int wholeHouse = 0;
    int bass = 0;          // dB
    int treble = 0;        // dB
    std::string name;
    // The R47's configuration settings.
    int maxTurnOn = 100;
    int minTurnOn = 0;
    int pageVolume = 50;
    int wholeHouseMode = 0;
    std::string localInput = "0";
};

// The makers' zone controller as the bus sees it: an R47 (eight zones per chassis) or an R39 (six)
// of one to four chassis. Set commands are acknowledged with "ACK", queries answered with the
// keyword, the number and the value, "QRY" with six raw bytes per zone, and an R39's "E2QRY" with
// its 2048-byte memory dump; "CONFIG,n,1536" is answered and followed by that many raw bytes of
// the chassis' new image, which the device confirms with a "CONFIG" line. A command it does not know, or a number out of range, gets "ERROR".
class KevaZoneControllerSim : public KevaBusDevice {
public:
    enum class Family { R47, R39 };
    // What the device says after the raw bytes of a "CONFIG" write.
    enum class ConfigOutcome { Success, Error, Neither, Silent };
    static constexpr int kDumpBytes = 2048;
    static constexpr int kConfigBytes = 1536;
    static constexpr int kNeverAnswers = -1;

    KevaZoneControllerSim(Family family, int chassis);

    const std::string& Prefix() const override { return m_prefix; }
    std::string Answer(const std::string& command) override;
    std::size_t RawBytesWanted() const override { return m_nConfigChassis ? kConfigBytes : 0; }
    std::string TakeRaw(const std::string& bytes) override;

    Family GetFamily() const { return m_family; }
    int ZonesPerChassis() const { return m_family == Family::R47 ? 8 : 6; }
    int Zones() const { return static_cast<int>(m_zones.size()); }
    int ChassisCount() const { return m_chassis; }
    // Zone by 1-based number; the test may change it as a user at the front panel would.
    KevaZoneState& Zone(int number) { return m_zones.at(static_cast<std::size_t>(number - 1)); }
    // The sense rows of a 1-based chassis: "0"/"1" per input.
    std::string& AudioSense(int chassis) { return m_audioSense.at(static_cast<std::size_t>(chassis - 1)); }
    std::string& VideoSense(int chassis) { return m_videoSense.at(static_cast<std::size_t>(chassis - 1)); }
    std::string& ContactInputs(int chassis) { return m_inputs.at(static_cast<std::size_t>(chassis - 1)); }
    int Trigger(int number) const { return m_triggers.at(static_cast<std::size_t>(number - 1)); }
    std::string& SourceName(int number) { return m_sourceNames.at(static_cast<std::size_t>(number - 1)); }
    std::string& MemoryImage(int chassis) { return m_images.at(static_cast<std::size_t>(chassis - 1)); }
    // The version text a 1-based chassis reports ("VER"), and how many version queries it leaves
    // unanswered first (kNeverAnswers: all).
    std::string& Version(int chassis) { return m_versions.at(static_cast<std::size_t>(chassis - 1)); }
    int& SilentVersionQueries(int chassis) { return m_silentVersions.at(static_cast<std::size_t>(chassis - 1)); }
    void SetConfigOutcome(ConfigOutcome outcome) { m_configOutcome = outcome; }
    // The R47's controller settings: IR routing rows (source 0 is the controller's own), input
    // levels, zone group rows by group number, LED and display time-out, the video routing.
    std::string& SourceRouting(int number) { return m_sourceRouting.at(static_cast<std::size_t>(number)); }
    std::string& SourceLevel(int number) { return m_sourceLevels.at(static_cast<std::size_t>(number - 1)); }
    std::string& GroupRow(int group) { return m_groupRows.at(static_cast<std::size_t>(group - 1)); }
    std::string& Led() { return m_led; }
    std::string& Sleep() { return m_sleep; }
    int& SourceVideo(int number) { return m_sourceVideo.at(static_cast<std::size_t>(number - 1)); }
    std::string& VideoRow(int chassis) { return m_videoRows.at(static_cast<std::size_t>(chassis - 1)); }
    static constexpr int kSharedSources = 12;

    // The six status bytes of a zone as "QRY" carries them.
    std::string StatusRecord(int number) const;
    // The attenuation step of a volume: what the device shows after "VOL".
    static int StepOfVolume(int volume);

private:
    using Fields = KevaCommandFields;
    bool ZoneOk(int number) const { return number >= 1 && number <= Zones(); }
    bool ChassisOk(int number) const { return number >= 1 && number <= m_chassis; }
    int SourceCount() const { return m_family == Family::R47 ? 13 : 8; }
    int ToneLimit() const { return m_family == Family::R47 ? 18 : 6; }
    int ToneStep(int dB) const;

    std::string Reply(const std::string& body) const { return m_prefix + body + "\r"; }
    std::string Ack() const { return Reply("ACK"); }
    std::string Error() const { return Reply("ERROR"); }
    std::string Value(const Fields& f, int value) const;
    std::string Value(const Fields& f, const std::string& value) const;

    std::string ZoneCommand(const Fields& f);
    std::string ZoneSetting(const Fields& f, KevaZoneState& zone);
    std::string ChassisQuery(const Fields& f);
    std::string SourceName(const Fields& f);
    std::string Trigger(const Fields& f);
    std::string SystemOff(const Fields& f);
    std::string VersionQuery(const Fields& f);
    std::string Setting(const Fields& f);
    std::string ControllerSetting(const Fields& f, std::string& value);
    std::string Config(const Fields& f);

    Family m_family;
    int m_chassis;
    std::string m_prefix;
    std::vector<KevaZoneState> m_zones;
    std::vector<std::string> m_audioSense, m_videoSense, m_inputs, m_images;
    std::vector<int> m_triggers;
    std::vector<std::string> m_sourceNames;
    std::vector<std::string> m_versions;
    std::vector<int> m_silentVersions;
    ConfigOutcome m_configOutcome = ConfigOutcome::Success;
    std::vector<std::string> m_sourceRouting, m_sourceLevels, m_groupRows, m_videoRows;
    std::vector<int> m_sourceVideo;
    std::string m_led = "1", m_sleep = "10";
    int m_nConfigChassis = 0;  // the chassis whose image the next raw bytes are, 1-based; 0 none
};

}  // namespace qmtest
