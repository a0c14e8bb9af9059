#pragma once
#include <functional>
#include <string>

#include "varkel/links/bytebuffer.h"

// One message of the device, "*NN:CC:payload" (its CR LF cut off): the unit and code are two
// decimal digits each, read up to the first non-digit; a state digit sits in the payload.
class CXperinetMessage {
public:
    explicit CXperinetMessage(std::string text) : m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }
    // Both -1 when the message is too short to hold them.
    int Unit() const { return Number(1); }
    int Code() const { return Number(4); }
    std::string Payload() const { return m_text.size() > 7 ? m_text.substr(7) : std::string(); }
    // The byte at that offset, or 0 when the message is too short for it.
    char Digit(std::size_t offset) const { return offset < m_text.size() ? m_text[offset] : 0; }

private:
    int Number(std::size_t at) const;

    std::string m_text;
};

// The receive buffer of the link: every message starts at a "*" and ends with CR LF; bytes before
// the first "*" are noise, and a message without its end waits for more bytes.
class CXperinetFrames {
public:
    static constexpr int kSize = 2048;
    using Sink = std::function<void(const CXperinetMessage&)>;

    CByteBuffer<kSize>& Buffer() { return m_buffer; }
    bool Overruns(int more) const { return m_buffer.Size() + more > kSize; }
    // Hands every complete message to the sink, in order, and keeps what follows the last.
    void Split(const Sink& sink);

private:
    CByteBuffer<kSize> m_buffer;
};
