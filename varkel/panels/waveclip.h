#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/wavetypes.h"

// A piece of PCM audio with its format, as the messaging service keeps and streams it: voice
// messages, greetings, the prompt and the chime. Files are WAV, read and written with libsndfile.
struct CWaveClip {
    platform::WAVEFORMATEX format{};
    std::vector<std::uint8_t> pcm;

    std::uint32_t LengthMs() const;
};

// PCM only, 1 or 2 channels, 8 or 16 bits, 8000-48000 samples a second, with the block and byte
// rate that follow from them (a panel's upload is taken only in such a format).
bool IsServedFormat(const platform::WAVEFORMATEX& format);

// A WAV file of a served format, whole; false with the reason in *why otherwise.
bool ReadWaveFile(const std::filesystem::path& path, CWaveClip& clip, std::string* why);
// Writes the clip to a temporary file beside path, then renames it into place; false on failure
// (the old file stays).
bool WriteWaveFile(const std::filesystem::path& path, const CWaveClip& clip);

// A clip of tones in 16-bit mono at 11025 samples a second: each (frequency, milliseconds) in turn,
// frequency 0 a pause, with short fades so that no tone clicks.
CWaveClip MakeTones(const std::vector<std::pair<int, int>>& tones);
