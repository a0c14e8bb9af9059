#pragma once
#include <cstdint>
#include <functional>

// The VideoReQuest control frames, both ways: 0xFC 0xA0, unit, kind, 0, 0, payload length
// (big-endian), 0, payload.

// One frame for the server, with the pause that must pass after it before the next may go.
class CVideoRequestCommand {
public:
    static constexpr int kSize = 128;
    static constexpr int kKey = 1;
    static constexpr int kDigit = 3;
    static constexpr int kKeyUnit = 0x0A;
    static constexpr int kStartUnit = 0x05;

    // A key frame: kind 1 (the key), 2 (the key and the first extra byte) or 3 (the key and the
    // four extra bytes); any other kind makes an empty frame.
    CVideoRequestCommand(int unit, int kind, int value, int key, const std::uint8_t extra[4]);
    // The start frame (unit 5; any other gives an empty frame).
    explicit CVideoRequestCommand(int start);
    static CVideoRequestCommand Key(int key);
    static CVideoRequestCommand Digit(int digit);

    void SetDelay(int ms) { delay = ms; }

    std::uint8_t bytes[kSize] = {};
    int length = 0;
    int delay = 0;
};

// The payload's non-zero bytes, as many as the payload length names and the frame holds, cut to
// capacity - 1 and ended with a zero byte; nothing for a frame shorter than 9 bytes.
void FrameText(const std::uint8_t* frame, int length, char* text, int capacity);

// What the control connection received and has not consumed yet.
class CVideoRequestBuffer {
public:
    static constexpr int kSize = 2048;
    static constexpr int kHeader = 9;
    using FrameSink = std::function<void(const std::uint8_t* frame, int length)>;

    int Count() const { return m_nCount; }
    int Room() const { return kSize - m_nCount; }
    void Clear() { m_nCount = 0; }
    // The free room, for a read straight into it; Added after it with the count read.
    std::uint8_t* FreeSpace() { return m_buffer + m_nCount; }
    void Added(int n);
    // Hands every complete frame to the sink, in order: bytes before the first 0xFC 0xA0 pair
    // are dropped, and all of them when there is none; a frame not yet whole stays.
    void Parse(const FrameSink& sink);

private:
    std::uint8_t m_buffer[kSize] = {};
    int m_nCount = 0;
};
