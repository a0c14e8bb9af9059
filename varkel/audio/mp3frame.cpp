/*
 * Finds MPEG audio frames in a byte stream that may arrive in pieces of any size. AddData slides a
 * four-byte window until ParseHeader accepts it, then collects the rest of that frame. The caller
 * reads the finished frame and calls Reset before gathering another.
 */
#include "varkel/audio/mp3frame.h"

#include <algorithm>
#include <cstring>

namespace {

// Bit rates in kbit/s by version group (MPEG-1, MPEG-2/2.5) and layer (I, II, III), index 1-14.
constexpr int kBitRates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
// These are the MPEG-1 rates; the lower versions are derived from them by shifting.
constexpr int kSampleRates[3] = {44100, 48000, 32000};

}  // namespace

int CMP3Frame::ParseHeader(const std::uint8_t* h, int* bitRate, int* sampleRate, int* samples) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
    const int version = (h[1] >> 3) & 3;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
    // The layer bits count backwards: 3 is layer I, 1 is layer III, and the reserved 0 becomes 4,
    // which is rejected below.
    const int layer = 4 - ((h[1] >> 1) & 3);
    const int rateIndex = h[2] >> 4;
    const int sampleIndex = (h[2] >> 2) & 3;
    if (version == 1 || layer == 4 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3) return 0;
    const bool mpeg1 = version == 3;
    const int kbps = kBitRates[mpeg1 ? 0 : 1][layer - 1][rateIndex];
    // Index 0 gives 44100 Hz for MPEG-1, 22050 for MPEG-2 and 11025 for MPEG-2.5.
    const int hz = kSampleRates[sampleIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int padding = (h[2] >> 1) & 1;
    int length;
    int count;
    if (layer == 1) {
        count = 384;
        length = (12 * kbps * 1000 / hz + padding) * 4;
    } else {
        count = layer == 3 && !mpeg1 ? 576 : 1152;
        // Multiplying before dividing keeps the precision: layer III at 128 kbit/s and 44100 Hz
        // gives 144 * 128000 / 44100 = 417 bytes, or 418 with padding.
        length = count / 8 * kbps * 1000 / hz + padding;
    }
    if (bitRate) *bitRate = kbps;
    if (sampleRate) *sampleRate = hz;
    if (samples) *samples = count;
    return length;
}

void CMP3Frame::Reset() {
    m_bytes.clear();
    m_nHeaderBytes = 0;
    m_nLength = 0;
    m_nBitRate = m_nSampleRate = m_nSamples = 0;
}

int CMP3Frame::AddData(const std::uint8_t* data, int count) {
    if (!data || count <= 0 || IsComplete()) return 0;
    int taken = 0;
    // The header: four bytes that read as one, found byte by byte.
    while (!m_nLength && taken < count) {
        m_header[m_nHeaderBytes++] = data[taken++];
        if (m_nHeaderBytes < 4) continue;
        m_nLength = ParseHeader(m_header, &m_nBitRate, &m_nSampleRate, &m_nSamples);
        if (m_nLength >= 4) {
            m_bytes.assign(m_header, m_header + 4);
        } else {
            m_nLength = 0;
            // Dropping just the oldest byte lets a header that starts inside the rejected four
            // still be found.
            std::memmove(m_header, m_header + 1, 3);
            m_nHeaderBytes = 3;
        }
    }
    if (!m_nLength) return taken;
    // Stops at the frame's end; the returned count tells the caller where the next frame's bytes
    // begin.
    const int wanted = std::min(count - taken, m_nLength - static_cast<int>(m_bytes.size()));
    m_bytes.insert(m_bytes.end(), data + taken, data + taken + wanted);
    return taken + wanted;
}
