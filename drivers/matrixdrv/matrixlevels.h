#pragma once

// The Matrix Series level scales. Volume is an attenuation, 0 (loudest) to 70, with 101 for mute;
// bass and treble are 0 (flat), 1-10 (cut) and 11-20 (boost).
namespace matrix {

constexpr int kMaxAttenuation = 70;
constexpr int kMuted = 101;

// In double arithmetic on purpose: the controller has always been sent these bytes, and an
// integer rewrite gives one step more at some levels (90 % is 8, not 7).
inline int AttenuationOfPercent(int percent) {
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    return kMaxAttenuation - static_cast<int>(percent * 0.7);
}
// Below kMuted.
inline int PercentOfAttenuation(int attenuation) { return (kMaxAttenuation - attenuation) * 100 / kMaxAttenuation; }

inline int ToneValueOfPercent(int percent) {
    int step = (percent + 2) / 5;
    step = step < 0 ? 0 : step > 20 ? 20 : step;
    if (step == 10) return 0;
    return step < 10 ? step + 1 : step;
}
// A value above 20 is reported and read as flat.
int ToneToPercent(int value);

}  // namespace matrix
