#pragma once
#include <map>
#include <string>
#include <vector>

#include "drivers/denondrv/sim/denontuner.h"

namespace qmtest {

// The receiver's side of the Denon text protocol, without a wire: its power, zones with their
// volume, mute, source and parameters, the main zone's listen mode, and the report lines it
// answers each command with, and its built-in tuner. Commands and reports are lines without their
// CR. Queries are answered whatever the power; a zone that is off takes only its power commands.
class DenonReceiver {
public:
    struct Zone {
        bool on = false;
        int volume = 0;  // in tenths of a receiver step: 455 is "45.5"
        bool muted = false;
        std::string source = "DVD";
        std::map<std::string, std::string> parameters;  // "PS" settings: "BAS " -> "50"
    };

    // zoneCount counts the main zone; the third zone answers to thirdZonePrefix ("Z3", or "Z1" on
    // the oldest receivers).
    explicit DenonReceiver(int zoneCount = 3, std::string thirdZonePrefix = "Z3");

    // The reports that answer one command, in order; none for a command the receiver ignores.
    std::vector<std::string> Handle(const std::string& command);
    // Every zone on, as its owner leaves it for a visitor.
    void SwitchAllOn();

    bool PowerOn() const { return m_bPowerOn; }
    int ZoneCount() const { return static_cast<int>(m_zones.size()); }
    const Zone& GetZone(int index) const { return m_zones.at(index); }
    const std::string& ListenMode() const { return m_listenMode; }
    // The built-in tuner, which takes its commands whatever the receiver's power.
    DenonTuner& Tuner() { return m_tuner; }
    const DenonTuner& Tuner() const { return m_tuner; }

    // The receiver's answer to the main zone's volume query includes its maximum.
    static constexpr const char* kMaxVolumeReport = "MVMAX 80";

private:
    using Reports = std::vector<std::string>;

    Reports HandlePower(const std::string& rest);
    Reports HandleZone(int index, const std::string& rest);
    Reports ZonePower(int index, bool on);
    Reports ZoneStatus(int index) const;
    Reports MainVolume(const std::string& rest);
    Reports Mute(int index, const std::string& rest);
    Reports Source(int index, const std::string& name);
    Reports Parameter(int index, const std::string& rest);
    Reports ListenModeCommand(const std::string& rest);

    // The prefixes that address a zone's power, volume, mute and source ("ZM", "MV", "MU", "SI"
    // for the main zone; "Z2" and so on for the others).
    std::string PowerPrefix(int index) const;
    std::string VolumePrefix(int index) const;
    std::string MutePrefix(int index) const;
    std::string SourcePrefix(int index) const;
    std::string VolumeReport(int index) const;

    bool m_bPowerOn = false;
    std::vector<Zone> m_zones;
    std::vector<std::string> m_zonePrefixes;  // per zone index; empty for the main zone
    std::string m_listenMode = "STEREO";
    DenonTuner m_tuner;
};

}  // namespace qmtest
