#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Faults and input that tests give the null wave back end. Each setting holds until changed or
// until ResetNullWaveHooks; a test that sets any resets them when it ends (NullWaveHookReset).
void SetNullWaveDevices(int count);               // wave-out devices it has (1 unless told)
void SetNullWaveOpenFails(bool fails);            // every open answers NoDevice
void SetNullWavePrepareNoMemory(bool noMemory);   // every prepare answers NoMemory
void SetNullWaveInCloseFailures(int count);       // the next count input closes fail
// The next recorded buffer is filled with these bytes over and over; one call per buffer, in
// order. Buffers without a script record silence.
void ScriptNullWaveInput(std::vector<std::uint8_t> fill);
void ResetNullWaveHooks();

struct NullWaveHookReset {
    NullWaveHookReset() = default;
    NullWaveHookReset(const NullWaveHookReset&) = delete;
    NullWaveHookReset& operator=(const NullWaveHookReset&) = delete;
    ~NullWaveHookReset() { ResetNullWaveHooks(); }
};

// What the back end reads of them.
int NullWaveDevices();
bool NullWaveOpenFails();
bool NullWavePrepareNoMemory();
bool TakeNullWaveInCloseFailure();
// The fill for the next recorded buffer; empty for silence.
std::vector<std::uint8_t> TakeNullWaveInput();

}  // namespace platform
