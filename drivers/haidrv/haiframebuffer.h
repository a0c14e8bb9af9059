#pragma once
#include <cstdint>
#include <functional>

#include "varkel/runtime/qmtimer.h"

// The receive side of the Omni line: bytes gathered up to 1024, cut into frames at 0x5A, each
// frame's CRC checked. Noise before a start byte, a frame with a bad CRC and a frame whose rest
// stalls are dropped and the buffer resynchronises on the next 0x5A.
class CHAIFrameBuffer {
public:
    static constexpr int kCapacity = 1024;
    static constexpr std::uint32_t kInTransitMs = 750;

    // A whole frame (L + 4 bytes) with its length L.
    using FrameHandler = std::function<void(const std::uint8_t* frame, int length)>;
    // Why bytes were dropped, for the link's trace.
    using DropHandler = std::function<void(const char* why)>;

    CHAIFrameBuffer(FrameHandler onFrame, DropHandler onDrop);

    // Takes received bytes (none: parses what is held) and hands on every whole frame.
    void Receive(const std::uint8_t* bytes, int n);
    // When a frame has waited for its rest longer than kInTransitMs: drops it up to the next
    // 0x5A, parses what is left and returns true.
    bool DropStalled();
    void Clear();

    int Size() const { return m_nCount; }
    bool Partial() const { return m_bPartial; }

private:
    void Parse();
    void Remove(int n);
    // Drops the first byte and everything before the next start byte.
    void DropToNextStart();

    FrameHandler m_onFrame;
    DropHandler m_onDrop;
    std::uint8_t m_buffer[kCapacity] = {};
    int m_nCount = 0;
    bool m_bPartial = false;
    CQMTimer m_partialTimer;
};
