#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CBridge;
class CTraceProducer;

// A link's receive buffer: bytes read from the server cut into messages, each from its '#' up to
// its CR (the LF left off). Bytes before a '#' are dropped; a read that would overfill the buffer,
// and a leftover that no message end follows soon, are dropped with a report.
class CImergeStreamFramer {
public:
    // Each generation's buffer: its size, the leftover it keeps, where a message's CR LF may
    // first stand, and the reports of the two overruns (an overrun line of 0: traced only).
    struct Limits {
        std::size_t size;
        std::size_t maxLeftover;
        std::size_t firstEnd;
        const char* source;
        int overrunLine;
        int leftoverLine;
    };
    static constexpr Limits kSeries1{1024, 972, 2, "imergeXiVA1i", 0, 389};
    static constexpr Limits kSeries2{2000, 1900, 2, "imerge2interface", 2480, 2497};
    static constexpr Limits kXiVA3{4096, 3891, 1, "imergeXiVA3i", 1593, 1675};
    using Sink = std::function<void(const char* message, int length)>;

    CImergeStreamFramer(CTraceProducer& trace, Sink sink, const Limits& limits = kSeries2)
        : m_trace(trace), m_sink(std::move(sink)), m_limits(limits) {}
    const Limits& Bounds() const { return m_limits; }

    // Room for the waiting bytes: the buffer is emptied first when they would not fit.
    std::size_t Room(std::size_t waiting);
    void Take(const char* bytes, std::size_t n);
    // Receives from the socket what the buffer has room for (the waiting bytes emptying it first
    // when they would not fit), counts it on the comm thread, shows it to seen and frames it: the
    // count received, 0 or less when nothing came.
    int Receive(int socket, std::size_t waiting, CBridge* comm, const Sink& seen = {});
    void Clear() { m_buffer.clear(); }
    std::size_t Held() const { return m_buffer.size(); }

private:
    void Split();

    CTraceProducer& m_trace;
    Sink m_sink;
    const Limits m_limits;
    std::string m_buffer;
    std::vector<char> m_received;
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
