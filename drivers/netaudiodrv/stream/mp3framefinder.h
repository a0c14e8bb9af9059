#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "varkel/audio/mp3frame.h"

class CTraceProducer;

// Takes whole MP3 frames out of a stream's audio bytes: a frame begins at a sync word with a
// valid header, and bytes before one are skipped. More than ten skips before a thousand frames
// came in place toggle the parse mode. The processors differ in a few rules, given as Rules.
class CMP3FrameFinder {
public:
    struct Rules {
        int bufferBytes;
        // Named by the assertion of a buffer that overflows.
        const char* assertFile;
        // After the first frame, frames wait for the last one's length beyond the first 2000 bytes.
        bool holdLastFrameMore;
        // An invalid header drops its sync byte and the scan begins again; otherwise the scan goes
        // on past it and the bytes stay.
        bool dropFalseSync;
    };
    // Told of every lost sync: the bytes skipped before a frame, or 0 for an invalid header.
    using LostSync = std::function<void(int skipped)>;

    CMP3FrameFinder(const Rules& rules, CTraceProducer& tracer, LostSync lostSync);

    void Add(const std::uint8_t* data, int count);
    // The next complete frame, or null.
    std::unique_ptr<CMP3Frame> Next();
    // Drops the bytes, the frame begun and the counts.
    void Reset();
    int CleanFrames() const { return m_nClean; }
    bool ParseMode() const { return m_bParseMode; }

private:
    void RemoveFront(int count);

    const Rules m_rules;
    CTraceProducer& m_tracer;
    const LostSync m_lostSync;
    std::vector<std::uint8_t> m_bytes;
    int m_nHeld = 0;
    std::unique_ptr<CMP3Frame> m_pFrame;
    int m_nLastFrameLength = 0;
    int m_nClean = 0;
    int m_nErrors = 0;
    bool m_bParseMode = false;
};
