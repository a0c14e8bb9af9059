/*
 * Decodes 4-bit ADPCM codes to sample bytes through spandsp. The state adapts from code to code,
 * so one stream needs one object, its pieces in order, and Reset before another stream.
 */
#include "varkel/audio/g726.h"

#include <vector>

extern "C" {
#include <spandsp/telephony.h>
#include <spandsp/g726.h>
}

namespace {
constexpr int kBitRate = 32000;
constexpr int kLinearLaw = 2;
constexpr int kFourBits = 4;
}  // namespace

G726::G726() { Reset(); }

G726::~G726() {
    if (m_pState) g726_free(m_pState);
}

void G726::Reset() {
    // The old state is freed first, as init with null allocates a new one.
    if (m_pState) g726_free(m_pState);
    m_pState = g726_init(nullptr, kBitRate, G726_ENCODING_LINEAR, G726_PACKING_LEFT);
}

int G726::Decode(std::uint8_t* out, const std::uint8_t* in, int, int bits) {
    if (!m_pState || m_nLaw != kLinearLaw || m_nRate != kFourBits || bits < 8) return 0;
    const int bytes = bits / 8;
    // Two codes per byte: 1280 bits are 160 bytes, 320 samples and 640 bytes out.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes) * 2);
    const int n = g726_decode(m_pState, samples.data(), in, bytes);
    if (n <= 0) return 0;
    // Little-endian samples, as a wave buffer holds them.
    for (int i = 0; i < n; ++i) {
        const auto sample = static_cast<std::uint16_t>(samples[static_cast<std::size_t>(i)]);
        out[2 * i] = static_cast<std::uint8_t>(sample & 0xFF);
        out[2 * i + 1] = static_cast<std::uint8_t>(sample >> 8);
    }
    return 2 * n;
}
