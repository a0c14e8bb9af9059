#pragma once
#include <cstdint>
#include <functional>

// Cuts the Marantz byte stream into frames: from an "@" through the next CR. Bytes before an "@"
// are noise and dropped; an unfinished frame waits for the next chunk.
class CMarantzFrameCutter {
public:
    static constexpr int kBufferSize = 512;
    // One frame from its "@" through its CR, in the cutter's buffer, which the receiver may write.
    using FrameSink = std::function<void(char* frame, int length)>;

    // The assertion reports of the port that owns the cutter: its source name and the lines of a
    // refused chunk and of an overflow.
    struct CReports {
        const char* source;
        int refusedLine;
        int overflowLine;
    };
    static constexpr CReports kLinkReports = {"marantzi", 286, 292};

    explicit CMarantzFrameCutter(FrameSink sink, CReports reports = kLinkReports)
        : m_sink(std::move(sink)), m_reports(reports) {}

    // A chunk as it came off the line; 0 when it was refused as too long (assertion report).
    int Take(const std::uint8_t* bytes, int n);
    int Buffered() const { return m_nBuffered; }

private:
    int CutFrames();

    FrameSink m_sink;
    CReports m_reports;
    std::uint8_t m_buffer[kBufferSize];
    int m_nBuffered = 0;
};
