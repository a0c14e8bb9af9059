#pragma once
#include <cstdint>
#include <vector>

// One MPEG audio frame gathered from a byte stream, as the core feeds a player frame by frame:
// its 4-byte header gives the frame's length, its bit rate and its sample rate (the header's
// second value), and so how long it plays. Bytes before a valid header are skipped.
class CMP3Frame {
public:
    // Takes bytes until the frame is complete; the number taken (skipped bytes included).
    int AddData(const std::uint8_t* data, int count);
    bool IsComplete() const { return m_nLength > 0 && static_cast<int>(m_bytes.size()) == m_nLength; }
    // Header included; 0 until a header was found.
    int FrameLength() const { return m_nLength; }
    int BitRate() const { return m_nBitRate; }      // kbit/s
    int SampleRate() const { return m_nSampleRate; }  // Hz
    double PlayMs() const { return m_nSampleRate ? 1000.0 * m_nSamples / m_nSampleRate : 0.0; }
    const std::uint8_t* Data() const { return m_bytes.data(); }
    void Reset();

    // The frame length the four header bytes give (0 when they are no frame header), with its
    // bit rate, sample rate and samples.
    static int ParseHeader(const std::uint8_t* header, int* bitRate, int* sampleRate, int* samples);

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint8_t m_header[4] = {};
    int m_nHeaderBytes = 0;
    int m_nLength = 0;
    int m_nBitRate = 0;
    int m_nSampleRate = 0;
    int m_nSamples = 0;
};
