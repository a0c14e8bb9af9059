#include "drivers/kevadrv/sim/kevazonecontrollersim.h"

#include <algorithm>
#include <cstdlib>

namespace qmtest {

KevaZoneControllerSim::KevaZoneControllerSim(Family family, int chassis)
    : m_family(family), m_chassis(std::clamp(chassis, 1, 4)), m_prefix(family == Family::R47 ? "&R47," : "&R39,") {
    m_zones.resize(static_cast<std::size_t>(m_chassis * ZonesPerChassis()));
    const std::size_t audio = family == Family::R47 ? 12 : 8;
    const std::size_t video = family == Family::R47 ? 16 : 8;
    for (int ch = 0; ch < m_chassis; ++ch) {
        m_audioSense.push_back(std::string(audio, '0'));
        m_videoSense.push_back(std::string(video, '0'));
        m_inputs.push_back(std::string(6, '0'));
        m_images.push_back(std::string(kDumpBytes, '\0'));
        m_versions.push_back("VERSION 2.0.1.5");
        m_silentVersions.push_back(0);
        m_videoRows.push_back(std::string(32, '0'));
        for (int g = 0; g < 4; ++g) m_groupRows.push_back(std::string(static_cast<std::size_t>(ZonesPerChassis()), '0'));
    }
    m_sourceRouting.assign(kSharedSources + 1, std::string(12, '0'));
    m_sourceLevels.assign(kSharedSources, "0");
    m_sourceVideo.assign(kSharedSources, 0);
    m_triggers.resize(m_zones.size());
    m_sourceNames.resize(static_cast<std::size_t>(SourceCount()));
}

int KevaZoneControllerSim::StepOfVolume(int volume) {
    return ((100 - std::clamp(volume, 0, 100)) * 48 + 50) / 100;
}

int KevaZoneControllerSim::ToneStep(int dB) const {
    return m_family == Family::R47 ? (dB + 18) * 2 / 3 : 12 + 2 * dB;
}

std::string KevaZoneControllerSim::StatusRecord(int number) const {
    const KevaZoneState& zone = m_zones.at(static_cast<std::size_t>(number - 1));
    const int source = zone.power ? zone.source : 0;
    const int code = source <= 6 ? source : 7;
    const int extension = source <= 6 ? 0 : source - 6;
    const int firstModeBit = m_family == Family::R47 ? 0x10 : 0x08;
    std::string record(6, '\0');
    record[0] = static_cast<char>(number & 0x1F);
    record[1] = static_cast<char>(code | (zone.mute ? 0x10 : 0) | (zone.doNotDisturb ? 0x20 : 0));
    record[2] = static_cast<char>(extension | (zone.firstMode ? firstModeBit : 0) | (zone.wholeHouse ? 0x40 : 0));
    record[3] = static_cast<char>(zone.step & 0x3F);
    record[4] = static_cast<char>(4 + ToneStep(zone.treble));
    record[5] = static_cast<char>(4 + ToneStep(zone.bass));
    return record;
}

std::string KevaZoneControllerSim::Value(const Fields& f, int value) const {
    return Value(f, std::to_string(value));
}

std::string KevaZoneControllerSim::Value(const Fields& f, const std::string& value) const {
    return Reply(f.Keyword() + "," + std::to_string(*f.Number(1)) + "," + value);
}

std::string KevaZoneControllerSim::Answer(const std::string& command) {
    const Fields f(command);
    const std::string& key = f.Keyword();
    if (key == "QRY" || key == "ASD" || key == "VSD" || key == "STI" || key == "E2QRY") return ChassisQuery(f);
    if (key == "SRCNAM") return SourceName(f);
    if (key == "TRI") return Trigger(f);
    if (key == "SYSOFF") return SystemOff(f);
    if (key == "VER") return VersionQuery(f);
    if (key == "CONFIG") return Config(f);
    if (key == "SRCIR" || key == "SRCVOL" || key == "GRM" || key == "LED" || key == "SLP" || key == "SRCVID" ||
        key == "VOT")
        return m_family == Family::R47 ? Setting(f) : Error();
    if (key == "PGM" || key == "DB" || key == "PG") return f.query ? Error() : Ack();
    const bool r47 = m_family == Family::R47;
    if ((r47 && (key == "COR" || key == "VOR")) || (!r47 && key == "VID")) return f.Number(1) ? Ack() : Error();
    return ZoneCommand(f);
}

std::string KevaZoneControllerSim::ZoneCommand(const Fields& f) {
    const std::optional<int> number = f.Number(1);
    if (!number || !ZoneOk(*number)) return Error();
    KevaZoneState& zone = Zone(*number);
    const std::string& key = f.Keyword();
    if (f.query) {
        if (key == "PWR") return Value(f, zone.power);
        if (key == "VOL") return Value(f, zone.volume);
        if (key == "MXV") return Value(f, zone.maxVolume);
        if (key == "SRC") return Value(f, zone.power ? zone.source : 0);
        if (key == "MUT") return Value(f, zone.mute);
        if (key == "BAS") return Value(f, zone.bass);
        if (key == "TRE") return Value(f, zone.treble);
        if (key == "NAM") return Value(f, zone.name);
        if (key == "DMAX") return Value(f, zone.maxTurnOn);
        if (key == "DMIN") return Value(f, zone.minTurnOn);
        if (key == "PGV") return Value(f, zone.pageVolume);
        if (key == "WHME") return Value(f, zone.wholeHouseMode);
        if (key == "LOCVOL") return Value(f, zone.localInput);
        return Error();
    }
    return ZoneSetting(f, zone);
}

// A set command for one zone: the state changes and "ACK" answers, or "ERROR" leaves it as it was.
std::string KevaZoneControllerSim::ZoneSetting(const Fields& f, KevaZoneState& zone) {
    const std::string& key = f.Keyword();
    if (key == "NAM" || key == "LOCVOL") {
        (key == "NAM" ? zone.name : zone.localInput) = f.Text(2);
        return Ack();
    }
    if (key == "DTRE" || key == "DBAS") return f.Text(2) == "L" ? Ack() : Error();
    if (key == "DDND" || key == "DDRC") return f.Text(2) == "2" ? Ack() : Error();
    const std::optional<int> value = f.Number(2);
    if (!value) return Error();
    const bool r47 = m_family == Family::R47;
    const bool onOff = *value == 0 || *value == 1;
    if (key == "PWR" && onOff) {
        zone.power = *value;
    } else if (key == "VOL" && *value >= 0 && *value <= 100) {
        zone.volume = *value;
        zone.step = StepOfVolume(*value);
    } else if (key == "MXV" && *value >= 0 && *value <= 100) {
        zone.maxVolume = *value;
    } else if ((key == "DMAX" || key == "DMIN" || key == "PGV") && *value >= 0 && *value <= 100) {
        (key == "DMAX" ? zone.maxTurnOn : key == "DMIN" ? zone.minTurnOn : zone.pageVolume) = *value;
    } else if (key == "WHME" && *value >= 0 && *value <= 3) {
        zone.wholeHouseMode = *value;
    } else if (key == "SRC" && *value >= 1 && *value <= SourceCount()) {
        zone.source = *value;
        zone.power = 1;
    } else if ((key == "BAS" || key == "TRE") && std::abs(*value) <= ToneLimit()) {
        (key == "BAS" ? zone.bass : zone.treble) = *value;
    } else if (key == "MUT" && onOff) {
        zone.mute = *value;
    } else if (key == (r47 ? "DRC" : "LUD") && onOff) {
        zone.firstMode = *value;
    } else if (key == "WHM" && onOff) {
        zone.wholeHouse = *value;
    } else if (key == "DND" && onOff) {
        zone.doNotDisturb = *value;
    } else if (!(r47 && (key == "CPN" || key == "VID1" || key == "VID2"))) {
        return Error();
    }
    return Ack();
}

std::string KevaZoneControllerSim::ChassisQuery(const Fields& f) {
    const std::optional<int> number = f.Number(1);
    if (!f.query || !number || !ChassisOk(*number)) return Error();
    const std::size_t ch = static_cast<std::size_t>(*number - 1);
    const std::string& key = f.Keyword();
    if (key == "ASD") return Value(f, m_audioSense[ch]);
    if (key == "VSD") return Value(f, m_videoSense[ch]);
    if (key == "STI") return Value(f, m_inputs[ch]);
    if (key == "E2QRY") {
        if (m_family != Family::R39) return Error();
        return m_prefix + "DUMP," + std::to_string(*number) + "," + m_images[ch];
    }
    std::string records;
    const int first = *number * ZonesPerChassis() - ZonesPerChassis() + 1;
    for (int z = first; z < first + ZonesPerChassis(); ++z) records += StatusRecord(z);
    return Value(f, records);
}

std::string KevaZoneControllerSim::SourceName(const Fields& f) {
    const std::optional<int> number = f.Number(1);
    if (!number || *number < 1 || *number > SourceCount()) return Error();
    std::string& name = SourceName(*number);
    if (f.query) return Value(f, name);
    name = f.Text(2);
    return Ack();
}

std::string KevaZoneControllerSim::Trigger(const Fields& f) {
    const std::optional<int> number = f.Number(1);
    const std::optional<int> value = f.Number(2);
    if (f.query || !number || !ZoneOk(*number) || !value || (*value != 0 && *value != 1)) return Error();
    m_triggers[static_cast<std::size_t>(*number - 1)] = *value;
    return Ack();
}

std::string KevaZoneControllerSim::SystemOff(const Fields& f) {
    if (f.query) return Reply("SYSOFF,1");
    for (KevaZoneState& zone : m_zones) zone.power = 0;
    return Ack();
}

std::string KevaZoneControllerSim::VersionQuery(const Fields& f) {
    const std::optional<int> number = f.Number(1);
    if (!f.query || !number || !ChassisOk(*number)) return Error();
    int& silent = SilentVersionQueries(*number);
    if (silent == kNeverAnswers) return {};
    if (silent > 0) {
        --silent;
        return {};
    }
    return Value(f, Version(*number));
}

// The R47's controller-wide settings, each queried or set by its keyword.
std::string KevaZoneControllerSim::Setting(const Fields& f) {
    const std::string& key = f.Keyword();
    if (key == "LED" || key == "SLP") {
        std::string& value = key == "LED" ? m_led : m_sleep;
        if (f.query) return Reply(key + "," + value);
        if (f.Text(1).empty()) return Error();
        value = f.Text(1);
        return Ack();
    }
    const std::optional<int> number = f.Number(1);
    if (!number) return Error();
    const int n = *number;
    if (key == "SRCIR" && n >= 0 && n <= kSharedSources) return ControllerSetting(f, SourceRouting(n));
    if (key == "SRCVOL" && n >= 1 && n <= kSharedSources) return ControllerSetting(f, SourceLevel(n));
    if (key == "GRM" && n >= 1 && n <= 4 * m_chassis) return ControllerSetting(f, GroupRow(n));
    if (key == "VOT" && ChassisOk(n)) return ControllerSetting(f, VideoRow(n));
    if (key == "SRCVID" && n >= 1 && n <= kSharedSources) {
        if (f.query) return Value(f, SourceVideo(n));
        const std::optional<int> value = f.Number(2);
        if (!value) return Error();
        SourceVideo(n) = *value;
        return Ack();
    }
    return Error();
}

std::string KevaZoneControllerSim::ControllerSetting(const Fields& f, std::string& value) {
    if (f.query) return Value(f, value);
    if (f.Text(2).empty()) return Error();
    value = f.Text(2);
    return Ack();
}

// The announcement of a new image: the device answers and takes the raw bytes that follow.
std::string KevaZoneControllerSim::Config(const Fields& f) {
    const std::optional<int> number = f.Number(1);
    if (m_family != Family::R39 || f.query || !number || !ChassisOk(*number) || f.Number(2) != kConfigBytes)
        return Error();
    m_nConfigChassis = *number;
    return Reply("CONFIG," + std::to_string(*number) + ",READY");
}

std::string KevaZoneControllerSim::TakeRaw(const std::string& bytes) {
    std::string& image = MemoryImage(m_nConfigChassis);
    image.replace(0, kConfigBytes, bytes.substr(0, kConfigBytes));
    m_nConfigChassis = 0;
    switch (m_configOutcome) {
        case ConfigOutcome::Success: return Reply("CONFIG,SUCCESS");
        case ConfigOutcome::Error: return Reply("CONFIG,ERROR");
        case ConfigOutcome::Neither: return Reply("CONFIG,BUSY");
        case ConfigOutcome::Silent: break;
    }
    return {};
}

}  // namespace qmtest
