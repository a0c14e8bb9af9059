/*
 * Gathers stream bytes in a buffer of fixed size and cuts whole MP3 frames off its front. Add
 * appends; Next finishes the frame already begun or scans for the sync word of a new one, and
 * RemoveFront drops what a frame took. A frame whose end has not arrived stays begun between
 * calls. Nothing here locks, so one thread at a time may use an object.
 */
#include "drivers/netaudiodrv/stream/mp3framefinder.h"

#include <algorithm>
#include <cstring>

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceproducer.h"

namespace {
constexpr int kFirstFrameBytes = 2000;
constexpr int kMostErrors = 10;
constexpr int kCleanFramesToKeepMode = 1000;
}  // namespace

CMP3FrameFinder::CMP3FrameFinder(const Rules& rules, CTraceProducer& tracer, LostSync lostSync)
    : m_rules(rules), m_tracer(tracer), m_lostSync(std::move(lostSync)), m_bytes(static_cast<std::size_t>(rules.bufferBytes)) {}

void CMP3FrameFinder::Reset() {
    m_nHeld = 0;
    m_pFrame.reset();
    m_nLastFrameLength = 0;
    m_nClean = 0;
    m_nErrors = 0;
    m_bParseMode = false;
}

void CMP3FrameFinder::Add(const std::uint8_t* data, int count) {
    if (count <= 0) return;
    // Without room the held bytes are given up, and a chunk larger than the whole buffer is cut to
    // its first bufferBytes, so the copy stays inside m_bytes.
    if (count > m_rules.bufferBytes - m_nHeld) {
        AssertWrap(m_rules.assertFile, __LINE__);
        m_nHeld = 0;
        count = std::min(count, m_rules.bufferBytes);
    }
    std::memcpy(m_bytes.data() + m_nHeld, data, static_cast<std::size_t>(count));
    m_nHeld += count;
}

void CMP3FrameFinder::RemoveFront(int count) {
    std::memmove(m_bytes.data(), m_bytes.data() + count, static_cast<std::size_t>(m_nHeld - count));
    m_nHeld -= count;
}

std::unique_ptr<CMP3Frame> CMP3FrameFinder::Next() {
    // With holdLastFrameMore and a last frame of 417 bytes, 2417 must be held before a frame is
    // looked for.
    if (m_nHeld < kFirstFrameBytes + (m_rules.holdLastFrameMore ? m_nLastFrameLength : 0)) return nullptr;
    for (int from = 0;;) {
        if (m_pFrame) {
            // The frame takes only the bytes it still lacks.
            RemoveFront(m_pFrame->AddData(m_bytes.data(), m_nHeld));
            if (!m_pFrame->IsComplete()) return nullptr;
            m_nLastFrameLength = m_pFrame->FrameLength();
            // The move leaves m_pFrame null, so the next call scans for a new frame.
            return std::move(m_pFrame);
        }
        int sync = -1;
        // The bound keeps five bytes from i on inside the held ones, enough for the header parsed
        // below. 0xFF 0xFB passes, 0xFF 0x1B does not.
        for (int i = from; i <= m_nHeld - 5 && sync < 0; ++i)
            if (m_bytes[static_cast<std::size_t>(i)] == 0xFF && (m_bytes[static_cast<std::size_t>(i) + 1] & 0xE0) == 0xE0) sync = i;
        if (sync < 0) return nullptr;
        if (sync == 0) {
            ++m_nClean;
        } else {
            if (++m_nErrors > kMostErrors && m_nClean < kCleanFramesToKeepMode) {
                m_nErrors = m_nClean = 0;
                m_bParseMode = !m_bParseMode;
                m_tracer.Trace("Too Many Errors, changing split");
            }
            m_lostSync(sync);
        }
        int bitRate = 0, sampleRate = 0, samples = 0;
        if (CMP3Frame::ParseHeader(m_bytes.data() + sync, &bitRate, &sampleRate, &samples) > 4) {
            m_pFrame = std::make_unique<CMP3Frame>();
            m_pFrame->AddData(m_bytes.data() + sync, 4);
            RemoveFront(sync + 4);
            from = 0;
            continue;
        }
        m_tracer.Trace("Invalid Frame\r\n");
        m_lostSync(0);
        if (m_rules.dropFalseSync) {
            RemoveFront(sync + 1);
            from = 0;
        } else {
            from = sync + 1;
        }
    }
}
