#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The bytes as hex pairs, each followed by a blank, as the traces show records and frames.
std::string HexBytes(const std::uint8_t* bytes, int n);

// The control port's receive buffer: the server's frames end with 0xFF 0xFA or 0xFF 0xFB (both
// part of the frame); a frame without its end waits for more bytes, as long as it fits.
class CRequestFrames {
public:
    static constexpr int kSize = 1024;
    using FrameSink = std::function<void(const std::uint8_t* frame, int length)>;

    // A buffer of that many bytes, at most kSize.
    explicit CRequestFrames(int size = kSize) : m_nSize(size > 0 && size < kSize ? size : kSize) {}

    int Count() const { return m_nCount; }
    int Room() const { return m_nSize - m_nCount; }
    // Whether that many more bytes would overflow what is buffered.
    bool Overruns(int more) const { return more > Room(); }
    void Clear() { m_nCount = 0; }
    // Takes up to the free room of the bytes, then hands every complete frame to the sink, in
    // order, and keeps the rest. The count of bytes taken.
    int Take(const std::uint8_t* bytes, int n, const FrameSink& sink);
    // The buffer itself, for a read straight into its free room; Split after it.
    std::uint8_t* FreeSpace() { return m_buffer + m_nCount; }
    void Split(int added, const FrameSink& sink);

private:
    int m_nSize;
    std::uint8_t m_buffer[kSize] = {};
    int m_nCount = 0;
};
