#pragma once
#include <cstdint>
#include <functional>

// Cuts the second-generation receiver's byte stream into "~" messages ending at CR. Bytes before
// a "~" are dropped; an unfinished message waits for the next chunk.
class CSunfire401FrameCutter {
public:
    static constexpr int kBufferSize = 256;
    // One message from its "~" through the zero byte that stands in its CR's place.
    using MessageSink = std::function<void(char* message, int length)>;

    explicit CSunfire401FrameCutter(MessageSink sink) : m_sink(std::move(sink)) {}

    // A chunk as it came off the line; 0 when it was refused as too long (assertion report).
    int Take(const std::uint8_t* bytes, int n);
    int Buffered() const { return m_nBuffered; }
    void Clear() { m_nBuffered = 0; }

private:
    MessageSink m_sink;
    std::uint8_t m_buffer[kBufferSize];
    int m_nBuffered = 0;
};
