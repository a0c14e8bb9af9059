#pragma once

// The component types the Marantz line carries.
namespace marantz {

constexpr int kSR6004Type = 10110;  // the first type with listen-mode status and tuner folding
constexpr int kInternalTuner = 11009;
constexpr int kInternalHDTuner = 11065;
constexpr int kInternalXMTuner = 11060;
constexpr int kInternalSiriusTuner = 11061;

bool IsReceiverType(int typeId);
bool IsTunerType(int typeId);

}  // namespace marantz
