// The cameras' G.726 sound against audio encoded by the same library: codes packed as the
// cameras send them, first sample in the high nibble, decode back to the tone they were made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

extern "C" {
#include <spandsp/telephony.h>
#include <spandsp/g726.h>
}

#include "varkel/audio/g726.h"

namespace {

constexpr int kSamples = 1600;
constexpr double kAmplitude = 8000;

std::vector<std::int16_t> Tone() {
    std::vector<std::int16_t> samples(kSamples);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(kAmplitude * std::sin(2 * M_PI * 1000 * static_cast<double>(i) / 8000.0));
    return samples;
}

// The codes one to a byte (the library's unpacked form), then packed two to a byte, first high.
std::vector<std::uint8_t> HighNibbleFirst(std::vector<std::int16_t> samples) {
    g726_state_t* encoder = g726_init(nullptr, 32000, G726_ENCODING_LINEAR, G726_PACKING_NONE);
    std::vector<std::uint8_t> codes(samples.size());
    codes.resize(static_cast<std::size_t>(g726_encode(encoder, codes.data(), samples.data(), static_cast<int>(samples.size()))));
    g726_free(encoder);
    std::vector<std::uint8_t> packed;
    for (std::size_t i = 0; i + 1 < codes.size(); i += 2)
        packed.push_back(static_cast<std::uint8_t>((codes[i] << 4) | (codes[i + 1] & 0x0F)));
    return packed;
}

std::vector<std::int16_t> Decoded(G726& decoder, const std::vector<std::uint8_t>& codes) {
    std::vector<std::uint8_t> out(codes.size() * 8);
    const int bytes = decoder.Decode(out.data(), codes.data(), 0, static_cast<int>(codes.size()) * 8);
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(std::max(bytes, 0)); i += 2)
        samples.push_back(static_cast<std::int16_t>(out[i] | (out[i + 1] << 8)));
    return samples;
}

// The error's root mean square past the decoder's first adaptation.
double ErrorRms(const std::vector<std::int16_t>& got, const std::vector<std::int16_t>& want) {
    double sum = 0;
    for (std::size_t i = 200; i < want.size(); ++i) sum += std::pow(static_cast<double>(got[i]) - want[i], 2);
    return std::sqrt(sum / static_cast<double>(want.size() - 200));
}

TEST(G726, TheCamerasCodesHighNibbleFirstDecodeToTheToneTheyWereMadeFrom) {
    const std::vector<std::int16_t> tone = Tone();
    const std::vector<std::uint8_t> codes = HighNibbleFirst(tone);
    G726 decoder;
    const std::vector<std::int16_t> samples = Decoded(decoder, codes);
    ASSERT_EQ(samples.size(), tone.size());
    EXPECT_LT(ErrorRms(samples, tone), kAmplitude / 10);
    // The other order is noise, not the tone.
    std::vector<std::uint8_t> swapped = codes;
    for (std::uint8_t& byte : swapped) byte = static_cast<std::uint8_t>((byte << 4) | (byte >> 4));
    G726 other;
    EXPECT_GT(ErrorRms(Decoded(other, swapped), tone), kAmplitude / 2);
}

TEST(G726, ANewStreamStartsTheDecoderAfreshAndOtherSetUpsGiveNothing) {
    const std::vector<std::uint8_t> codes = HighNibbleFirst(Tone());
    G726 decoder;
    const std::vector<std::int16_t> first = Decoded(decoder, codes);
    Decoded(decoder, std::vector<std::uint8_t>(100, 0x77));
    decoder.Reset();
    EXPECT_EQ(Decoded(decoder, codes), first);
    decoder.SetRate(3);
    EXPECT_TRUE(Decoded(decoder, codes).empty());
    decoder.SetRate(4);
    decoder.SetLaw(1);
    EXPECT_TRUE(Decoded(decoder, codes).empty());
    decoder.SetLaw(2);
    std::uint8_t out[8];
    const std::uint8_t in[1] = {0x12};
    EXPECT_EQ(decoder.Decode(out, in, 0, 4), 0);  // less than a byte of codes
}

}  // namespace
