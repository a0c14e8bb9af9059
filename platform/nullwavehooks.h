#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/wavetypes.h"

namespace platform {

// Faults and input that tests give the null wave back end. Each setting holds until changed or
// until ResetNullWaveHooks; a test that sets any resets them when it ends (NullWaveHookReset).
void SetNullWaveDevices(int count);               // wave-out devices it has (1 unless told)
void SetNullWaveOpenFails(bool fails);            // every open answers NoDevice
void SetNullWavePrepareNoMemory(bool noMemory);   // every prepare answers NoMemory
void SetNullWaveInCloseFailures(int count);       // the next count input closes fail
void SetNullWaveOutCloseFailures(int count);      // the next count output closes fail
void SetNullWaveWriteRefusals(int count);         // the next count output writes are refused
void SetNullWaveKeepsBuffers(bool keeps);         // played output buffers are never handed back
void SetNullWaveNoCloseNotice(bool none);         // a closed output device sends no close notice
// The product names of the devices by index (none: unreadable); a device past the list is named
// "Null Wave Out".
void SetNullWaveDeviceNames(std::vector<std::optional<std::u16string>> names);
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

// What the null output devices were asked and played, over all devices since the last reset.
struct NullWaveOutLog {
    std::vector<WAVEFORMATEX> opens;
    std::vector<std::vector<std::uint8_t>> played;  // each buffer played to its end, in order
    std::vector<std::uint32_t> volumes;             // every level set
    int pauses = 0;
    int restarts = 0;
    int resets = 0;
    int closes = 0;  // close calls, refused ones included
};
NullWaveOutLog NullWaveOutRecord();
// The played buffers one after the other.
std::vector<std::uint8_t> NullWaveOutPlayedBytes();

// What the back end reads of them and tells them.
int NullWaveDevices();
bool NullWaveOpenFails();
bool NullWavePrepareNoMemory();
bool TakeNullWaveInCloseFailure();
bool TakeNullWaveOutCloseFailure();
bool TakeNullWaveWriteRefusal();
bool NullWaveKeepsBuffers();
bool NullWaveNoCloseNotice();
std::optional<std::u16string> NullWaveDeviceName(std::uint32_t device);
void RecordNullWaveOpen(const WAVEFORMATEX& format);
void RecordNullWavePlayed(const char* data, std::size_t bytes);
void RecordNullWaveVolume(std::uint32_t level);
enum class NullWaveCall { Pause, Restart, Reset, Close };
void RecordNullWaveCall(NullWaveCall call);
// The fill for the next recorded buffer; empty for silence.
std::vector<std::uint8_t> TakeNullWaveInput();

}  // namespace platform
