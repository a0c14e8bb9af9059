#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "drivers/displayframe/serialdisplay.h"
#include "drivers/displayframe/timedcommand.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/pacedqueue.h"

// How a timed display frames and traces its exchange: its receive buffer's size, the byte a
// reply starts with (none: -1) and ends with, and the names its send and receive traces give it.
struct CTimedFraming {
    int bufferSize;
    int start;
    std::uint8_t end;
    const char* sendTrace;
    const char* receiveTrace;
};

// A serial display whose commands each carry their own reply time-out and hold-off, and whose
// replies go to a parser that knows which query the reply answers. The queue and the send state
// are touched only under the queue's lock, which is the component's critical section.
class CTimedDisplay : public CSerialDisplay {
public:
    static constexpr int kMaxBuffer = 128;
    using Queue = CPacedQueue<CTimedCommand>;

    CTimedDisplay(CSystemComponentDef* def, const CDisplayFamily& family, const CTimedFraming& framing);
    ~CTimedDisplay() override;

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    // One reply frame, its end character included: traced, the wait ended, then parsed with the
    // query that was pending.
    int ProcessMessage(const std::uint8_t* frame, int length);

    int QueuedCommands() { return m_queue.Count(); }
    int PendingKind();

    // A record of the text (cut to what the record holds) with its kind, time-out and hold-off.
    static std::unique_ptr<CTimedCommand> MakeCommand(std::string_view text, int kind = 0,
                                                      int timeoutMs = CTimedCommand::kDefaultTimeoutMs, int holdOffMs = 0);

protected:
    void QueueCommand(std::unique_ptr<CTimedCommand> command);
    // Whether the queue is empty or its last command is a plain one; under the queue's lock.
    bool LastQueuedIsPlain() { return m_queue.IsEmpty() || m_nLastQueuedKind == 0; }
    Queue& Commands() { return m_queue; }
    // A reply parser's trace, written whether tracing is on or not.
    void Report(const char* text);
    // The reply's text without its end character, with the query it answers (0: none pending).
    virtual int ParseReply(int kind, const char* text, int length) = 0;

private:
    const CTimedFraming m_framing;
    Queue m_queue;
    int m_nPendingKind = 0;
    int m_nLastQueuedKind = 0;
    CByteBuffer<kMaxBuffer> m_buffer;
};
