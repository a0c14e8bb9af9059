// The second-generation receiver's reports: "~", the zone digit, a six-letter keyword, the value.
#include <cstdlib>
#include <cstring>

#include "drivers/sunfiredrv/sunfire401.h"

using sunfire::DecimalAt;
using sunfire::IsDigitAt;

namespace {

bool IsKeyword(const char* b, int n, const char* keyword) { return n >= 7 && std::strncmp(b + 1, keyword, 6) == 0; }

// The input a source report names by its two characters; -1 none.
int ReportedInput(char first, char second) {
    if (first == '0' && second >= '1' && second <= '9') return second - '1';
    if (first == 'S' && second == 'R') return CSunfire401::kSiriusInput;
    if (first == 'T' || (first == 'A' && second == 'M') || (first == 'F' && second == 'M')) return CSunfire401::kTunerInput;
    if (first == 'F') return 11;
    return -1;
}

}  // namespace

void CSunfire401::ParseReply(const char* message, int length) {
    if (!message || length < 2 || message[0] != '~') return;
    const char* b = message + 1;
    const int n = length - 1;
    CAudioZone* zone = ReportedZone(b[0] - '1');
    if (IsKeyword(b, n, "SRCEST")) {
        SourceReply(zone, b, n);
    } else if (IsKeyword(b, n, "POWRST")) {
        if (!zone || n < 9) return;
        if (b[8] == 'F') {
            Trace(". System OFF, zone %d", ZoneIndex(zone) + 1);
            zone->RegisterIsOn(0, 1);
        } else if (b[8] == 'N') {
            Trace(". System ON, zone %d", ZoneIndex(zone) + 1);
            zone->RegisterIsOn(1, 1);
        }
    } else if (IsKeyword(b, n, "VOLMST")) {
        VolumeReply(zone, b, n);
    } else if (IsKeyword(b, n, "MUTEST")) {
        if (!zone || n < 9) return;
        if (b[8] == 'N') {
            Trace(". Mute ON");
            zone->RegisterMute(1);
        } else if (b[8] == 'F') {
            Trace(". Mute OFF");
            zone->RegisterMute(0);
        }
    } else if (IsKeyword(b, n, "BASSST")) {
        ToneReply(zone, 0, b, n);
    } else if (IsKeyword(b, n, "TREBST")) {
        ToneReply(zone, 1, b, n);
    }
}

void CSunfire401::SourceReply(CAudioZone* zone, const char* b, int n) {
    if (!zone || n < 9) return;
    const int index = ReportedInput(b[7], b[8]);
    CAudioSource* source = index >= 0 ? Source(index) : nullptr;
    if (!source) {
        zone->RegisterCurrentSource(-1);
        return;
    }
    Trace(". Source: %s, zone %d", NarrowText(source->InputName()).c_str(), ZoneIndex(zone) + 1);
    if (m_powerTimer.Elapsed() <= kPowerSettleMs && index != m_nPendingSource) return;
    Trace(". change source");
    zone->RegisterCurrentSource(source->ID());
    zone->SourceChangeBusy(0);
    m_nPendingSource = -1;
    if (source->InputConfigured()) QueryTuner(index);
}

void CSunfire401::VolumeReply(CAudioZone* zone, const char* b, int n) {
    if (!zone || n < 11 || !IsDigitAt(b, n, 7)) return;
    const int volume = (DecimalAt(b, n, 7) + 5) / 10;
    Trace(". Volume: %d", volume);
    if (m_volumeTimer.Elapsed() > kVolumeHoldMs) zone->RegisterVolume(volume);
}

void CSunfire401::ToneReply(CAudioZone* zone, int attrib, const char* b, int n) {
    if (!zone || n < 9 || (b[7] != '+' && b[7] != '-') || !IsDigitAt(b, n, 8)) return;
    int step = DecimalAt(b, n, 8);
    if (step > 14) return;
    if (b[7] == '-') step = -step;
    const int percent = step < 0 ? 50 - (std::abs(step) * 36 / 10) : 50 + step * 36 / 10;
    Trace(attrib == 0 ? ". Bass: %d" : ". Treble: %d", percent);
    if (m_toneTimer.Elapsed() > kToneHoldMs && step != m_nLastStep[attrib]) {
        zone->SoundAttrib(attrib, percent);
        BroadcastZoneSoundAttribs(zone, nullptr);
        m_nLastStep[attrib] = step;
    }
}
