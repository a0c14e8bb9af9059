#pragma once
#include <cstddef>
#include <functional>
#include <string>

class CTraceProducer;

// The bytes the media server sent, cut into documents: each ends at the byte 17 hex; NUL, CR and
// LF bytes around it are dropped. The buffer holds 100000 bytes; more than that empties it.
class CSMS3Receiver {
public:
    static constexpr std::size_t kBufferSize = 100000;
    static constexpr char kEnd = 0x17;
    using Handler = std::function<void(const std::string& document)>;

    CSMS3Receiver(CTraceProducer& trace, Handler handler);

    // Bytes that fit after an overrun check: the most Take accepts now.
    std::size_t Room(std::size_t waiting);
    // Appends up to Room bytes and hands every complete document to the handler.
    void Take(const char* bytes, std::size_t n);
    void Clear() { m_buffer.clear(); }
    std::size_t Size() const { return m_buffer.size(); }

private:
    CTraceProducer& m_trace;
    Handler m_handler;
    std::string m_buffer;
};
