/*
 * Measures, checks, loads, stores and synthesizes PCM clips. Sample bytes pass between memory and
 * WAV files unconverted, so a clip's pcm has the same layout whether it was read from disk or
 * built by MakeTones. Reading fills a separate clip and hands it over only when complete, and
 * writing goes through a temporary file, so a failure leaves the caller's clip or the existing
 * file as it was.
 */
#include "varkel/panels/waveclip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <system_error>

namespace {

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

constexpr std::uint32_t kToneRate = 11025;

}  // namespace

std::uint32_t CWaveClip::LengthMs() const {
    if (format.nAvgBytesPerSec == 0) return 0;
    // The product is taken in 64 bits because 32 would overflow above about 4.29 million bytes.
    // 44100 bytes at 22050 bytes a second give 2000 ms.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(pcm.size()) * 1000 / format.nAvgBytesPerSec);
}

bool IsServedFormat(const platform::WAVEFORMATEX& format) {
    if (format.wFormatTag != 1 || (format.nChannels != 1 && format.nChannels != 2) ||
        (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) || format.nSamplesPerSec < 8000 || format.nSamplesPerSec > 48000)
        return false;
    // The block size and byte rate are redundant, but later arithmetic relies on them, so they
    // must agree with the rest: 16-bit stereo at 8000 Hz needs 4 and 32000.
    const platform::WAVEFORMATEX derived = platform::PcmFormat(format.nSamplesPerSec, format.wBitsPerSample, format.nChannels);
    return format.nBlockAlign == derived.nBlockAlign && format.nAvgBytesPerSec == derived.nAvgBytesPerSec;
}

bool ReadWaveFile(const std::filesystem::path& path, CWaveClip& clip, std::string* why) {
    SF_INFO info{};
    SoundFile file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
    if (!file) {
        *why = sf_strerror(nullptr);
        return false;
    }
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV || (subtype != SF_FORMAT_PCM_16 && subtype != SF_FORMAT_PCM_U8)) {
        *why = "is not 8- or 16-bit PCM WAV";
        return false;
    }
    const auto bits = static_cast<std::uint16_t>(subtype == SF_FORMAT_PCM_16 ? 16 : 8);
    CWaveClip read;
    read.format = platform::PcmFormat(static_cast<std::uint32_t>(info.samplerate), bits, static_cast<std::uint16_t>(info.channels));
    if (!IsServedFormat(read.format) || info.frames < 0) {
        *why = "has a format the panels do not play";
        return false;
    }
    // A frame holds one sample per channel, so 8000 frames of 16-bit stereo take 32000 bytes.
    read.pcm.resize(static_cast<std::size_t>(info.frames) * read.format.nBlockAlign);
    // The raw bytes are the wire's: little-endian 16-bit or unsigned 8-bit samples.
    if (sf_read_raw(file.get(), read.pcm.data(), static_cast<sf_count_t>(read.pcm.size())) != static_cast<sf_count_t>(read.pcm.size())) {
        *why = "is cut short";
        return false;
    }
    clip = std::move(read);
    return true;
}

bool WriteWaveFile(const std::filesystem::path& path, const CWaveClip& clip) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(clip.format.nSamplesPerSec);
    info.channels = clip.format.nChannels;
    info.format = SF_FORMAT_WAV | (clip.format.wBitsPerSample == 16 ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_U8);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        SoundFile file(sf_open(temporary.c_str(), SFM_WRITE, &info), sf_close);
        if (!file) return false;
        const auto size = static_cast<sf_count_t>(clip.pcm.size());
        if (sf_write_raw(file.get(), clip.pcm.data(), size) != size) {
            // The file is closed before it is removed, as some platforms refuse to delete an open
            // file.
            file.reset();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    // The block above has ended, so the file is closed and its header complete before it takes the
    // final name.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

CWaveClip MakeTones(const std::vector<std::pair<int, int>>& tones) {
    CWaveClip clip;
    clip.format = platform::PcmFormat(kToneRate, 16);
    constexpr double kFadeSamples = kToneRate / 100.0;  // 10 ms
    for (const auto& [frequency, ms] : tones) {
        const int samples = static_cast<int>(kToneRate * static_cast<std::uint32_t>(ms) / 1000);
        for (int i = 0; i < samples; ++i) {
            // The factor rises from 0 over the first 110.25 samples and falls back to 0 at the
            // last one; sample 55 gets about 0.5. A tone too short for both ramps never reaches
            // full level.
            const double fade = std::min({1.0, i / kFadeSamples, (samples - 1 - i) / kFadeSamples});
            const double value = frequency == 0 ? 0.0 : 9000.0 * fade * std::sin(2 * std::numbers::pi * frequency * i / kToneRate);
            const auto sample = static_cast<std::int16_t>(std::lround(value));
            // Low byte first, as WAV stores 16-bit samples, whatever the machine's own byte order.
            clip.pcm.push_back(static_cast<std::uint8_t>(sample & 0xff));
            clip.pcm.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xff));
        }
    }
    return clip;
}
