#pragma once
#include <cstdint>
#include <functional>

// Cuts the first-generation receiver's byte stream into "*" messages. A message ends at the next
// "*", or, when none follows yet, once it holds as many bytes as its kind needs (8 for volume
// reports, 11 for tuner reports, 6 for the others). Bytes before a "*" are dropped.
class CSunfireFrameCutter {
public:
    static constexpr int kBufferSize = 128;
    // One message from its "*", zero-terminated in the cutter's buffer; length counts the bytes
    // before the next "*", or the buffered bytes and the zero byte after them.
    using MessageSink = std::function<void(char* message, int length)>;

    explicit CSunfireFrameCutter(MessageSink sink) : m_sink(std::move(sink)) {}

    // A chunk as it came off the line; 0 when it was refused as too long (assertion report).
    int Take(const std::uint8_t* bytes, int n);
    int Buffered() const { return m_nBuffered; }
    void Clear() { m_nBuffered = 0; }

private:
    // The bytes a message of the kind its first characters name needs, when no "*" ends it.
    int KindLength() const;
    void Remove(int n);

    MessageSink m_sink;
    std::uint8_t m_buffer[kBufferSize];
    int m_nBuffered = 0;
};
