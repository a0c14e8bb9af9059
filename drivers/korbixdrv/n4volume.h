#pragma once

// The amplifier's scales: percent 0-100 against its raw volume (108 quietest, 28 loudest), the
// attenuation steps (0-48) of its status records, and its tone steps (4-28).
namespace N4Scale {

int PercentToRaw(int percent);
int RawToPercent(int raw);
int AttenuationToPercent(int attenuation);
int DisplayVolume(int volume);
int ToneToPercent(int tone);
int PercentToTone(int percent);

}  // namespace N4Scale
