// The port side of CPrimare: one request at a time on the line, and the replies cut from it.
#include "drivers/primaredrv/primare.h"

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr const char* kSource = "primare";
constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kDle = 0x10;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kWrite = 'W';
constexpr std::uint8_t kRead = 'R';

// Where the first DLE ETX pair starts, or -1.
int FindFrameEnd(const std::uint8_t* bytes, int n) {
    for (int i = 0; i + 1 < n; ++i)
        if (bytes[i] == kDle && bytes[i + 1] == kEtx) return i;
    return -1;
}

}  // namespace

void CPrimare::TraceBytes(const char* format, const std::uint8_t* bytes, int n) {
    if (!TraceOn()) return;
    CQMString hex = CTraceServer::HEXString(bytes, n);
    Trace(format, static_cast<const char*>(hex));
}

// Only the value byte is escaped: a DLE value goes twice, so that it ends no frame.
int CPrimare::BuildFrame(const PrimareCommand& record, std::uint8_t* buffer) {
    int n = 0;
    buffer[n++] = kStx;
    buffer[n++] = record.bWrite ? kWrite : kRead;
    buffer[n++] = record.nRegister;
    if (record.bWrite) {
        buffer[n++] = record.nValue;
        if (record.nValue == kDle) buffer[n++] = kDle;
    }
    buffer[n++] = kDle;
    buffer[n++] = kEtx;
    return n;
}

// An awaited reply holds the line until it comes or 500 ms pass.
int CPrimare::HasCommand() {
    if (m_queue.PollSendState() != CPacedQueue<PrimareCommand>::kReady) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

// Volume writes await no reply, so a slider's steps follow one another.
int CPrimare::ProcessCommand() {
    std::unique_ptr<PrimareCommand> record;
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        record = m_queue.Take();
        if (!record) return 1;
        if (!record->bWrite) m_bPollQueued = false;
    }
    std::uint8_t frame[kMaxFrame];
    const int n = BuildFrame(*record, frame);
    TraceBytes("TX: %s", frame, n);
    const int result = Write(frame, n);
    const bool volume = record->bWrite && record->nRegister == kVolume;
    m_queue.NoteSent(0, volume ? 0 : kReplyTimeoutMs);
    return result;
}

int CPrimare::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (count >= kBufferSize) {
        AssertWrap(kSource, 394);
        return 0;
    }
    if (m_buffer.Size() + count >= kBufferSize) {
        AssertWrap(kSource, 400);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    for (int end = FindFrameEnd(m_buffer.Data(), m_buffer.Size()); end >= 0;
         end = FindFrameEnd(m_buffer.Data(), m_buffer.Size())) {
        const int length = end + 2;
        m_queue.Release();
        TraceBytes("RX: %s", m_buffer.Data(), length);
        // A frame that ends before its value byte carries no reply.
        if (length >= 3) {
            std::lock_guard<std::mutex> lock(m_receivedLock);
            m_received.push_back({0, m_buffer[1], m_buffer[2]});
        }
        m_buffer.DropFront(length);
    }
    return 1;
}
