#pragma once
#include <cstddef>
#include <functional>
#include <string>

class CTraceProducer;

// The series-2 link's receive buffer: bytes read from the server cut into messages, each from
// its '#' up to its CR (the LF left off). Bytes before a '#' are dropped; a read that would
// overfill the buffer, and a leftover that no message end follows soon, are dropped with a report.
class CImergeStreamFramer {
public:
    static constexpr std::size_t kSize = 2000;
    static constexpr std::size_t kMaxLeftover = 1900;
    using Sink = std::function<void(const char* message, int length)>;

    CImergeStreamFramer(CTraceProducer& trace, Sink sink) : m_trace(trace), m_sink(std::move(sink)) {}

    // Room for the waiting bytes: the buffer is emptied first when they would not fit.
    std::size_t Room(std::size_t waiting);
    void Take(const char* bytes, std::size_t n);
    void Clear() { m_buffer.clear(); }
    std::size_t Held() const { return m_buffer.size(); }

private:
    void Split();

    CTraceProducer& m_trace;
    Sink m_sink;
    std::string m_buffer;
};

// A reply line gathered byte by byte while the link waits for an answer, up to its CR LF. A line
// longer than the buffer is dropped up to its end with a report.
class CImergeLineReader {
public:
    static constexpr std::size_t kSize = 4096;

    explicit CImergeLineReader(CTraceProducer& trace) : m_trace(trace) {}

    // True when the byte ended a line, which line then holds without its CR LF.
    bool Add(char byte, std::string& line);

private:
    CTraceProducer& m_trace;
    std::string m_line;
    bool m_bDiscarding = false;
};
