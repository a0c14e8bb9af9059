// The streams the player's tests and benchmark feed it, made here: a tone, encoded to MP3 with
// libmp3lame and to raw AAC with libavcodec, and the MP3 decoded directly with libmpg123 as the
// reference of what must be heard.
#pragma once
#include <cstdint>
#include <vector>

namespace qmtest {

using Bytes = std::vector<std::uint8_t>;

// Interleaved 16-bit samples of a sine tone, each channel at its own pitch.
std::vector<std::int16_t> Tone(int rate, int channels, double seconds);
// The tone as MP3 (no information frame); free: free-format frames.
Bytes EncodeMP3(const std::vector<std::int16_t>& pcm, int rate, int channels, int kbps = 128, bool free = false);
// What libmpg123 alone makes of the bytes, as 16-bit stereo.
Bytes DecodeMP3(const Bytes& mp3);
struct AACStream {
    Bytes config;              // the AudioSpecificConfig
    std::vector<Bytes> units;  // raw access units
};
AACStream EncodeAAC(const std::vector<std::int16_t>& pcm, int rate, int channels);
Bytes AsBytes(const std::vector<std::int16_t>& pcm);

}  // namespace qmtest
