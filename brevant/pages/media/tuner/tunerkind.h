#pragma once

class CAudioZoneData;

// The tuner's bands and the capability bits of a tuner source word (kind in the low 16 bits).
namespace tuner {

constexpr int kBandOff = 3101;
constexpr int kBandAM = 3102;
constexpr int kBandFM = 3103;
constexpr int kBandSatellite1 = 3104;
constexpr int kBandSatellite2 = 3105;

constexpr int kKindFine = 3104;      // FM in 0.01 MHz, AM in 9 kHz steps
constexpr int kKindText = 3106;      // shows the information lines
constexpr int kKindEuropean = 3109;  // FM in 0.1 MHz steps, AM 522-1620 kHz

constexpr int kNumberedPresets = 0x10000;
constexpr int kHD = 0x20000;
constexpr int kSeekOnly = 0x40000;
constexpr int kStoreOnly = 0x80000;
constexpr int kInfoLines = 0x100000;
constexpr int kShowAddButton = 0x200000;
constexpr int kHDArrows = 0x400000;

inline int Kind(int word) { return word & 0xFFFF; }
inline bool IsSatelliteBand(int band) { return band == kBandSatellite1 || band == kBandSatellite2; }

}  // namespace tuner

// Whether the source kind is one of the tuners.
bool IsTunerKind(int kind);
// Whether the tuner shows its two information lines.
bool HasInfoLines(int word);
// Whether the tuner has both AM/FM and satellite bands.
bool HasSatelliteBands(int word);
// Whether the tuner page gives the tuner a band button.
bool HasBandButton(int word);
// Whether the zone's tuner is on a satellite band (or knows no other).
bool IsSatelliteMode(const CAudioZoneData* zone);
