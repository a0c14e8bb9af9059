#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "drivers/playerdrv/decoder.h"
#include "drivers/playerdrv/mp3frameheader.h"

struct mpg123_handle_struct;

// MPEG-1 and MPEG-2 Layer III. The input buffer feeds a window of up to 5760 bytes (the frame
// decoder's ring), refilled 1440 bytes at a time; frames are found, unpacked and checked there by
// our own code, and each checked frame goes whole to libmpg123 (feed mode), which keeps the bit
// reservoir and does the arithmetic. The output is always 16-bit stereo.
//
// What libmpg123 reports for a frame, traced as the frame step it stands for:
//   the frame's bytes refused by mpg123_feed          "Error In CopyMainData"
//   MPG123_ERR, lost sync (out of sync, resync fail)   "Error In UnpackSideInfo"
//   MPG123_ERR, any other decoding error               "Error in HuffmanDecode"
//   a new output format that is not 16-bit stereo     "Error in SynthPQMF"
//   more than 2304 samples out of one frame           "Error in sample check"
class CMP3Decoder : public CDecoder {
public:
    static constexpr int kRingBytes = 5760;
    static constexpr int kRefillBytes = 1440;
    static constexpr int kReserveBytes = 12000;
    static constexpr int kStartBytes = 24000;
    static constexpr int kMaxFailures = 20;
    static constexpr int kOutputSamples = 2304;

    CMP3Decoder(CQMPlayer& player, int streamParam);
    ~CMP3Decoder() override;

    int CanDecode(int type, int param) override;
    void Feed(const std::uint8_t* data, int size) override;
    int Decode(int final) override;

    int PendingRate() const { return m_nPendingRate; }

private:
    int StartOutput(int rate, int channels, int reinitialise);
    int PreRead();
    bool Probe(int* rate, int* channels);
    int DecodeFrame(int final);
    // One frame through the ring and the library: the samples it produced, or -1.
    int FrameStep(int final);
    int FindSync();
    bool SameStream(std::uint32_t word) const;
    bool ValidHeaderAt(std::size_t at, CMP3FrameHeader* header) const;
    void SkipCandidate();
    int DecodeWithLibrary(int frameLength);
    int ReadIntoRing(int count);
    bool AllocateFrameDecoder();
    void FreeFrameDecoder();
    void ResetFrameState();
    void Fail(const char* text);

    int m_nPendingRate = 0;
    int m_nPendingChannels = 0;
    mpg123_handle_struct* m_pFrameDecoder = nullptr;
    std::vector<std::uint8_t> m_ring;  // read from the input, not yet decoded
    std::uint32_t m_nReference = 0;    // the stream's first header; 0 for none
    bool m_bNeedData = false;
    bool m_bRefill = false;
    std::array<std::uint8_t, kOutputSamples * 2> m_output{};
};
