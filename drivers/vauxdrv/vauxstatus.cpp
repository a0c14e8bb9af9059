// The status lines of the Vaux units: "!S," then the status type and its comma-separated fields.
#include <algorithm>
#include <climits>
#include <vector>

#include "drivers/vauxdrv/vauxbase.h"

namespace {

constexpr const char* kSource = "vaux";

// How many fields after the type each status type carries (its last field used included).
int FieldsOf(int type) {
    switch (type) {
        case 1: return 7;
        case 3: return 9;
        case 20:
        case 21: return 4;
        case 40: return 3;
        case 100: return 7;
        case 102: return 9;
        default: return -1;
    }
}

const char* ModelName(int code) {
    switch (code) {
        case 5: return "LE800A";
        case 6: return "LE800AV";
        case 7: return "LE1600A";
        case 8: return "LE1600V";
        case 9: return "LE800V";
        case 10: return "LE400A";
        case 12: return "LE400HD";
        case 13: return "LE408HD";
        case 14: return "LE1216V";
        default: return nullptr;
    }
}

}  // namespace

// atoi's reading of a number (sign, digits, stop at anything else), held within int.
int CVauxBase::NextField(std::string_view line, std::size_t& position) {
    const std::size_t comma = line.find(',', position);
    if (comma == std::string_view::npos) {
        position = line.size();
        return -1;
    }
    std::size_t i = comma + 1;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const bool negative = i < line.size() && line[i] == '-';
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
    long long value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) value = std::min<long long>(value * 10 + (line[i] - '0'), INT_MAX);
    position = comma + 1;
    return static_cast<int>(negative ? -value : value);
}

void CVauxBase::HandleStatus(std::string_view line) {
    if (line.size() < 2 || line[1] != 'S') return;
    std::size_t position = 2;
    const int type = NextField(line, position);
    const int count = FieldsOf(type);
    if (count < 0) return;
    std::vector<int> f(1, type);  // f[1] is the first field after the type
    for (int i = 0; i < count; ++i) {
        if (line.find(',', position) == std::string_view::npos) return;  // the line ends before its fields
        f.push_back(NextField(line, position));
    }
    Trace("RX: %.*s", static_cast<int>(line.size()), line.data());
    if (type == 100) return HandleIdentity(f[1], f[3], f[6], f[7]);
    if (type == 102) return HandleConfiguration(f[1], f[2], f[3], f[8]);

    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    const int zoneIndex = f[1] - 1;
    CAudioZone* zone = Zone(zoneIndex);
    if (!zone) return;
    switch (type) {
        case 1:
            if (f[3] > MaxSources()) return;
            RegisterSourceState(zone, f[2], f[3], 1);
            RegisterTone(zoneIndex, 1, f[7]);
            RegisterTone(zoneIndex, 0, f[6]);
            break;
        case 3: {
            if (f[4] > MaxSources()) return;
            RegisterSourceState(zone, f[2], f[4], 0);
            const int volume = std::max(f[6], f[7]);
            if (volume != zone->m_nLastDeviceVolume) {
                QueueText((m_nFirmwareMajor >= kPercentFirmware ? "CR,21," : "CR,20,") + std::to_string(f[1]));
                zone->m_nLastDeviceVolume = volume;
            }
            RegisterTone(zoneIndex, 1, f[9]);
            RegisterTone(zoneIndex, 0, f[8]);
            break;
        }
        case 20:
            HandleVolumeLevel(zone, f[1], f[2], std::max(f[3], f[4]));
            break;
        case 21:
            HandleVolumePercent(zone, f[2], std::max(f[3], f[4]));
            break;
        case 40:
            RegisterTone(zoneIndex, 0, f[2]);
            RegisterTone(zoneIndex, 1, f[3]);
            break;
        default:
            break;
    }
}

// Source 0 is no source: the zone is off, as it is for a source not configured here.
void CVauxBase::RegisterSourceState(CAudioZone* zone, int state, int sourceNumber, int offFlag) {
    CAudioSource* source = Source(sourceNumber - 1);
    if (source && source->InputConfigured() && state > 0) zone->RegisterSourceIsOn(source->ID());
    else zone->RegisterIsOn(0, offFlag);
}

// A percent of value x 12 + 2 sits in the middle of the device value's band. A value outside the
// device's 0 to 8 is no tone report.
void CVauxBase::RegisterTone(int zoneIndex, int which, int value) {
    if (value < 0 || value > kMaxToneValue) return;
    const int percent = std::clamp(value * 12 + 2, 0, 100);
    if (m_toneTimer.Elapsed() <= kToneHoldMs || zoneIndex < 0 || zoneIndex >= kToneZones) return;
    std::uint8_t& entry = (which == 0 ? m_bass : m_treble)[static_cast<std::size_t>(zoneIndex)];
    if (value == entry) return;
    CAudioZone* zone = Zone(zoneIndex);
    zone->SoundAttrib(which, percent);
    BroadcastZoneSoundAttribs(zone, nullptr);
    entry = static_cast<std::uint8_t>(value);
}

// Level reports (type 20): firmware 7 on asks for the percentage instead.
void CVauxBase::HandleVolumeLevel(CAudioZone* zone, int zoneNumber, int mute, int volume) {
    const bool muted = mute == 2;
    if (volume != zone->m_nLastDeviceVolume) {
        if (m_nFirmwareMajor >= kPercentFirmware) QueueText("CR,21," + std::to_string(zoneNumber));
        else if (!muted) zone->RegisterVolume(std::min(volume * 3, 100));
        zone->m_nLastDeviceVolume = volume;
    }
    zone->RegisterMute(muted ? 1 : 0);
}

// Percentage reports (type 21), held back just after a volume command of ours.
void CVauxBase::HandleVolumePercent(CAudioZone* zone, int mute, int volume) {
    if (m_volumeTimer.Elapsed() <= kVolumeHoldMs) return;
    if (mute == 2) {
        zone->RegisterMute(1);
        return;
    }
    zone->RegisterVolume(std::clamp(volume, 0, 100));
    zone->RegisterMute(0);
}

void CVauxBase::HandleIdentity(int baseZone, int model, int major, int minor) {
    m_nFirmwareMajor = major;
    if (const char* name = ModelName(model)) Trace(".. Model: %s, BaseZone: %d, Firmware: %d.%d", name, baseZone, major, minor);
    else Trace(".. Unknown Model,%d, BaseZone: %d", model, baseZone);
}

// Each unit reports its own zones from its base zone on; the totals only grow until the next Reset.
void CVauxBase::HandleConfiguration(int baseZone, int zones, int sources, int major) {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_nFirmwareMajor = major;
    const long long highest = static_cast<long long>(baseZone) + zones - 1;
    if (highest > m_nTotalZones) m_nTotalZones = static_cast<int>(std::min<long long>(highest, kMaxZones));
    if (sources > m_nTotalSources) m_nTotalSources = std::min(sources, kMaxSources);
}
