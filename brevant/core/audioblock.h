#pragma once
#include <cstdint>

#include "platform/wavetypes.h"

class CAudioStream;

// One buffer of PCM audio of a stream, with the header the wave device plays or records it by.
class CAudioBlock {
public:
    // Bits of m_nState, set by the stream.
    static constexpr std::uint32_t kPlaybackStarted = 0x1;
    static constexpr std::uint32_t kLevelReported = 0x2;

    explicit CAudioBlock(CAudioStream* owner) : m_pOwner(owner) {}
    CAudioBlock(const CAudioBlock&) = delete;
    CAudioBlock& operator=(const CAudioBlock&) = delete;
    virtual ~CAudioBlock();

    // Makes room for n bytes: a larger buffer (a multiple of 64, more than n) replaces the old one
    // without its contents, a smaller length reuses it. The header is cleared and describes the
    // buffer. 0 when the buffer cannot grow; the block is then as it was.
    int Resize(std::uint32_t bytes);
    // Copies the bytes in; 0 when the buffer cannot grow. With an 8 or 16-bit format the level is
    // measured from the samples.
    int SetData(const platform::WAVEFORMATEX* format, const void* data, std::uint32_t bytes);
    // Frees the buffer; the header is left as it is.
    void Free();
    // Scales the 16-bit samples in place, held to -32000..32000.
    void Amplify(int factor);

    platform::WAVEHDR* GetHeader() { return &m_header; }
    char* GetData() const { return m_pData; }
    std::uint32_t GetLength() const { return m_nLength; }
    std::uint32_t GetCapacity() const { return m_nCapacity; }
    CAudioStream* GetOwner() const { return m_pOwner; }

    int m_nLevel = 0;  // 0..100
    std::uint32_t m_nState = 0;

private:
    void MeasureLevel(const platform::WAVEFORMATEX& format);

    CAudioStream* m_pOwner;
    platform::WAVEHDR m_header;
    char* m_pData = nullptr;
    std::uint32_t m_nCapacity = 0;
    std::uint32_t m_nLength = 0;
};
