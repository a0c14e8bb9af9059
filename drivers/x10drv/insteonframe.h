#pragma once
#include <cstdint>

// Cuts the PowerLinc's byte stream into frames. Every frame starts with 0x02 and its second
// byte tells its length; bytes in front of a 0x02 are dropped, a run of 0x15 (the PowerLinc's
// refusals) as a whole. A frame is handed on without its 0x02.
class CInsteonFrameAssembler {
public:
    static constexpr int kBufferSize = 2048;
    // Bytes this long after the previous ones start afresh: an incomplete frame is stale.
    static constexpr std::uint32_t kStaleMs = 1500;

    // Appends what arrived at tick now; too much for the buffer reports (as source and line
    // name it) and empties it.
    void Append(const std::uint8_t* bytes, int n, std::uint32_t now, const char* source = "insteon", int line = 1129);
    // The next complete frame into frame (room bytes): its length, 0 when none is complete, -1
    // (the frame dropped) when it does not fit.
    int Next(std::uint8_t* frame, int room);
    // Whether a complete frame is held.
    bool HasFrame();
    int NBuffered() const { return m_nCount; }
    void Clear() { m_nCount = 0; }

    // The length of the frame at bytes (counted from its 0x02), 0 while not yet known.
    static int FrameLength(const std::uint8_t* bytes, int n);

private:
    // Drops what cannot start a frame; the length of the frame in front once it is complete.
    int CompleteLength();
    void Drop(int n);

    std::uint8_t m_buffer[kBufferSize] = {};
    int m_nCount = 0;
    std::uint32_t m_nLastArrival = 0;
};
