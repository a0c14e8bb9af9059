#include "look/maker/soundmaker.h"

#include <cmath>
#include <numbers>

#include "look/maker/lookerror.h"
#include "look/maker/lookfiles.h"

namespace {

constexpr int kRate = 22050;

void Append(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void AppendTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> MakeSound(const nlohmann::json& sound, const std::filesystem::path& themeFile) {
    const int hz = IntMember(sound, "hz", themeFile);
    const int ms = IntMember(sound, "ms", themeFile);
    const int level = IntMember(sound, "level", themeFile);
    if (hz < 20 || hz > kRate / 2 || ms < 1 || ms > 2000 || level < 0 || level > 100)
        throw LookError(themeFile, "a sound is 20-11025 hz, 1-2000 ms, level 0-100");
    const int samples = kRate * ms / 1000;
    std::vector<std::uint8_t> wav;
    AppendTag(wav, "RIFF");
    Append(wav, static_cast<std::uint32_t>(36 + samples * 2), 4);
    AppendTag(wav, "WAVE");
    AppendTag(wav, "fmt ");
    Append(wav, 16, 4);
    Append(wav, 1, 2);  // PCM
    Append(wav, 1, 2);  // mono
    Append(wav, kRate, 4);
    Append(wav, kRate * 2, 4);
    Append(wav, 2, 2);
    Append(wav, 16, 2);
    AppendTag(wav, "data");
    Append(wav, static_cast<std::uint32_t>(samples * 2), 4);
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fade = 1.0 - static_cast<double>(i) / samples;
        const double value = std::sin(2 * std::numbers::pi * hz * t) * fade * fade * level / 100.0;
        Append(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767))), 2);
    }
    return wav;
}
