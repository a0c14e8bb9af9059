/*
 * Sends queued commands and pairs each reply with the query that is waiting for it. ProcessCommand
 * records the kind of the command it writes; ProcessIncomingData cuts the received bytes into
 * frames; ProcessMessage ends the wait, takes the recorded kind and passes it to ParseReply with
 * the text. HasCommand notices a time-out and forgets the kind. The queue's lock guards the queue
 * and both kinds, but not the receive buffer.
 */
#include "drivers/displayframe/timeddisplay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr const char* kSource = "timeddisplay";
}  // namespace

// The clamp keeps the configured size within m_buffer's 128 bytes, which the overflow checks in
// ProcessIncomingData rely on.
CTimedDisplay::CTimedDisplay(CSystemComponentDef* def, const CDisplayFamily& family, const CTimedFraming& framing)
    : CSerialDisplay(def, family),
      m_framing{std::clamp(framing.bufferSize, 2, kMaxBuffer), framing.start, framing.end, framing.sendTrace, framing.receiveTrace},
      m_queue(*this, "Command timed out") {}

CTimedDisplay::~CTimedDisplay() { m_queue.Clear(); }

std::unique_ptr<CTimedCommand> CTimedDisplay::MakeCommand(std::string_view text, int kind, int timeoutMs, int holdOffMs) {
    auto command = std::make_unique<CTimedCommand>();
    // Text beyond 16 characters is cut. A full record has no terminating zero, so readers must go
    // by length.
    command->length = static_cast<int>(std::min(text.size(), command->text.size()));
    std::copy_n(text.begin(), command->length, command->text.begin());
    command->kind = kind;
    command->m_nReplyTimeout = timeoutMs;
    command->m_nGap = holdOffMs;
    return command;
}

void CTimedDisplay::QueueCommand(std::unique_ptr<CTimedCommand> command) {
    if (!command) return;
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // Read before the move empties the pointer, and set under the same lock as the Add so that
    // LastQueuedIsPlain sees both change together.
    m_nLastQueuedKind = command->kind;
    m_queue.Add(std::move(command));
}

int CTimedDisplay::PendingKind() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    return m_nPendingKind;
}

int CTimedDisplay::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    const Queue::SendState state = m_queue.PollSendState();
    if (state == Queue::kHolding) return 0;
    // A reply after the time-out answers nothing.
    if (state == Queue::kTimedOut) m_nPendingKind = 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

int CTimedDisplay::ProcessCommand() {
    std::unique_ptr<CTimedCommand> command;
    int result = 1;
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        // Without a line the command is dropped: nobody would answer it.
        const bool line = CommThread() != nullptr;
        command = m_queue.TakeToSend(line);
        if (!command) return 0;
        if (line) {
            const std::string text(command->text.data(), static_cast<std::size_t>(command->length));
            Trace(m_framing.sendTrace, text.c_str());
            // Set before the write and under the lock, so that even an immediate reply finds the
            // kind of its query.
            m_nPendingKind = command->kind;
            result = Write(command->text.data(), command->length);
        }
    }
    return result;
}

int CTimedDisplay::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    const int size = m_framing.bufferSize;
    // A chunk that could not fit even an empty buffer is refused whole, and the bytes already held
    // stay.
    if (n >= size) {
        AssertWrap(kSource, __LINE__);
        return 0;
    }
    // On overflow the older bytes go and the new chunk is kept: with size 128, 100 held and 28
    // arriving make 128, so the 100 are dropped.
    if (m_buffer.Size() + n >= size) {
        AssertWrap(kSource, __LINE__);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, n);
    while (m_buffer.Size() > 0) {
        if (m_framing.start >= 0) {
            const std::uint8_t* start = std::find(m_buffer.Data(), m_buffer.Data() + m_buffer.Size(),
                                                  static_cast<std::uint8_t>(m_framing.start));
            m_buffer.DropFront(static_cast<int>(start - m_buffer.Data()));
            if (m_buffer.Size() == 0) break;
        }
        // The search skips the first byte, so a start byte equal to the end byte does not close
        // its own frame.
        const std::uint8_t* end = std::find(m_buffer.Data() + 1, m_buffer.Data() + m_buffer.Size(), m_framing.end);
        if (end == m_buffer.Data() + m_buffer.Size()) break;
        const int length = static_cast<int>(end - m_buffer.Data()) + 1;
        ProcessMessage(m_buffer.Data(), length);
        // Dropped only after ProcessMessage, because the frame it was given points into this
        // buffer.
        m_buffer.DropFront(length);
    }
    return 1;
}

int CTimedDisplay::ProcessMessage(const std::uint8_t* frame, int length) {
    if (!frame || length <= 0) return 0;
    // The end character becomes the text's end.
    const std::string text(reinterpret_cast<const char*>(frame), static_cast<std::size_t>(length - 1));
    Trace(m_framing.receiveTrace, text.c_str());
    int kind = 0;
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        Trace(" CTS");
        m_queue.EndWait();
        // Taking the kind clears it, so a second frame after one query is parsed with kind 0. The
        // lock taken here is released before the parser runs.
        kind = std::exchange(m_nPendingKind, 0);
    }
    return ParseReply(kind, text.c_str(), length);
}

void CTimedDisplay::Report(const char* text) { CTraceServer::Instance().Write(ProducerName(), CQMString(text)); }
