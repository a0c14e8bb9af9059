// The first-generation receiver's reports: "*", a three-letter kind ("Z" first for the second
// zone), the value.
#include <cstring>

#include "drivers/sunfiredrv/sunfire.h"

using sunfire::DecimalAt;
using sunfire::IsDigitAt;

namespace {

constexpr int kTunerInput = 2;

bool IsKind(const char* b, int n, const char* kind) { return n >= 3 && std::strncmp(b, kind, 3) == 0; }

}  // namespace

void CSunfire::ParseReply(const char* message, int length) {
    if (!message || length < 2 || message[0] != '*') return;
    const char* b = message + 1;
    const int n = length - 1;
    const int zoneIndex = b[0] == 'Z' ? 1 : 0;
    CAudioZone* zone = ReportedZone(zoneIndex);
    if (IsKind(b, n, "SRC") || IsKind(b, n, "ZSR")) SourceReply(zone, b, n);
    else if (IsKind(b, n, "PWR") || IsKind(b, n, "ZPW")) PowerReply(zone, zoneIndex, b, n);
    else if (IsKind(b, n, "VOL") || IsKind(b, n, "ZVL")) VolumeReply(zone, b, n);
    else if (IsKind(b, n, "MUT") || IsKind(b, n, "ZMT")) MuteReply(zone, b, n);
    else if (IsKind(b, n, "BAS")) ToneReply(0, b, n);
    else if (IsKind(b, n, "TRB")) ToneReply(1, b, n);
}

void CSunfire::SourceReply(CAudioZone* zone, const char* b, int n) {
    if (!zone || n < 5 || !IsDigitAt(b, n, 3)) return;
    int index = DecimalAt(b, n, 3);
    // The receiver names its tuner's bands as inputs of their own.
    if (index == 10 || index == 11) index = kTunerInput;
    CAudioSource* source = Source(index);
    if (!source) {
        zone->RegisterCurrentSource(-1);
        return;
    }
    Trace(". Source: %s, zone %d", NarrowText(source->InputName()).c_str(), ZoneIndex(zone));
    Trace("  time %d", static_cast<int>(m_powerTimer.Elapsed()));
    const bool settled = m_powerTimer.Elapsed() > kPowerSettleMs && m_sourceTimer.Elapsed() > kSourceHoldMs;
    if (!settled && index != m_nPendingSource) {
        Trace(". > ignore msg");
        return;
    }
    Trace(". > change source");
    zone->RegisterCurrentSource(source->ID());
    zone->SourceChangeBusy(0);
    m_nPendingSource = -1;
}

void CSunfire::PowerReply(CAudioZone* zone, int zoneIndex, const char* b, int n) {
    if (!zone || n < 6) return;
    const bool settled = m_powerTimer.Elapsed() > kPowerReportHoldMs;
    if (b[4] == 'F') {
        Trace(". System OFF, zone %d", zoneIndex);
        if (settled) zone->RegisterIsOn(0, 1);
    } else if (b[4] == 'N') {
        Trace(". System ON, zone %d", zoneIndex);
        if (settled) zone->RegisterIsOn(1, 1);
        Trace("  time %d", static_cast<int>(m_powerTimer.Elapsed()));
    }
}

void CSunfire::VolumeReply(CAudioZone* zone, const char* b, int n) {
    if (!zone || n < 7 || !IsDigitAt(b, n, 3)) return;
    const int raw = DecimalAt(b, n, 3);
    // Four digits are tenths of a step, three whole steps; the lowest reading is silence. The
    // digits themselves tell which: a report's length also counts the CR when one ends it.
    int digits = 0;
    while (digits < 4 && IsDigitAt(b, n, 3 + digits)) ++digits;
    int volume;
    if (digits == 4) volume = raw == 40 ? 0 : raw / 10;
    else volume = raw == 4 ? 0 : raw;
    Trace(". Volume: %d", volume);
    if (m_volumeTimer.Elapsed() > kVolumeHoldMs && raw != zone->m_nLastDeviceVolume) {
        zone->m_nLastDeviceVolume = raw;
        zone->RegisterVolume(volume);
    }
}

void CSunfire::MuteReply(CAudioZone* zone, const char* b, int n) {
    if (!zone || n < 5) return;
    if (b[4] == 'N') {
        Trace(". Mute ON");
        zone->RegisterMute(1);
    } else if (b[4] == 'F') {
        Trace(". Mute OFF");
        zone->RegisterMute(0);
    }
}

void CSunfire::ToneReply(int attrib, const char* b, int n) {
    CAudioZone* zone = ReportedZone(0);
    if (!zone || n < 5 || (b[3] != '+' && b[3] != '-' && b[3] != ' ') || !IsDigitAt(b, n, 4)) return;
    int value = DecimalAt(b, n, 4);
    if (value > 10) return;
    if (b[3] == '-') value = -value;
    const int percent = (value + 10) * 5;
    Trace(attrib == 0 ? ". Bass: %d  %d pct" : ". Treble: %d  %d pct", value, percent);
    // The stored tone is the receiver's step 0-20, as AdjustSound keeps it.
    const int step = value + 10;
    if (m_toneTimer.Elapsed() > kToneHoldMs && step != m_nLastTone[attrib]) {
        zone->SoundAttrib(attrib, percent);
        m_nLastTone[attrib] = step;
    }
}
