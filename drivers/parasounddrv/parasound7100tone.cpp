// Bass and treble of the main zone: the device moves them one step per key, so a requested step is
// reached one key at a time, each tone reply sending the next, and registered once it rests.
#include <algorithm>

#include "drivers/parasounddrv/parasound7100.h"

int CParasound7100::AdjustSound(CAudioZone* zone, int attribute, int percent) {
    if (ZoneIndex(zone) != 0 || (attribute != 0 && attribute != 1)) return 0;
    CTone& tone = m_tones[attribute];
    tone.requested = std::clamp(percent / 4, 0, kToneSteps);
    Trace("\nAdjust %s %d pct (dB:%d) %d", tone.name, percent, tone.requested - 12, tone.requested);
    // A step under way carries on from its reply.
    if (tone.timer.Elapsed() <= kToneRestMs) return 1;
    if (StepTone(tone)) tone.timer.Restart();
    return 1;
}

bool CParasound7100::StepTone(CTone& tone) {
    if (tone.reported == tone.requested) return false;
    QueueKey(tone.reported < tone.requested ? tone.upKey : tone.downKey);
    return true;
}

void CParasound7100::OnTone(int attribute, int step) {
    CTone& tone = m_tones[attribute];
    tone.reported = step;
    const int percent = 4 * step + 2;
    Trace(". %s %d dB (%d pct)", tone.name, step - 12, percent);
    if (tone.timer.Elapsed() < kToneRestMs && StepTone(tone)) tone.timer.Restart();
    if (tone.timer.Elapsed() <= kToneRestMs) return;
    Zone(0)->SoundAttrib(attribute, percent);
    if (m_tones[1 - attribute].timer.Elapsed() > kToneRestMs) BroadcastZoneSoundAttribs(Zone(0), nullptr);
}
