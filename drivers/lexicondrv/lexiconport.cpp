// The port side of CLexicon: one packet in flight, commands before status queries, and the
// receiver's FE-framed packets cut from the line.
#include <algorithm>

#include "drivers/lexicondrv/lexicon.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr const char* kSource = "lexicon";
constexpr std::uint8_t kStart = 0xFE;
}  // namespace

void CLexicon::Connected(int state) {
    CDeviceInterface::Connected(state);
    if (!state) return;
    Trace("Lexicon Connected ...");
    // Flags are asked for first, then status, then text: OnZoneStatus switches a zone on only
    // after the flags have reported power.
    for (std::uint8_t query : {0x92, 0x90, 0x94}) QueueCommand(CLexiconCommand::Short(query));
}

int CLexicon::HasCommand() {
    return m_queue.ReadyToSend();
}

int CLexicon::ProcessCommand() {
    const bool line = CommThread() != nullptr;
    std::unique_ptr<CLexiconCommand> command = m_queue.TakeToSend(line);
    if (!command || !line) return 1;
    if (TraceOn()) Trace("\nTx: %s", static_cast<const char*>(CTraceServer::HEXString(command->m_data, command->m_nCount)));
    return Write(command->m_data, command->m_nCount);
}

int CLexicon::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (m_buffer.AppendNewest(bytes, count)) AssertWrap(kSource, 761);
    while (m_buffer.Size() > 0) {
        const std::uint8_t* data = m_buffer.Data();
        const int start = static_cast<int>(std::find(data, data + m_buffer.Size(), kStart) - data);
        // Bytes ahead of the start byte are dropped; with no start byte at all, find returns the
        // end and the whole buffer goes.
        m_buffer.DropFront(start);
        // FE, type, count n, then n bytes.
        if (m_buffer.Size() < 4 || m_buffer.Size() < 3 + m_buffer[2]) break;
        // A status packet FE 04 06 is 3 + 6 = 9 bytes long. Until all of them have arrived, the
        // loop leaves them in the buffer for the next call.
        const int length = 3 + m_buffer[2];
        if (TraceOn()) Trace("Rx: %s", static_cast<const char*>(CTraceServer::HEXString(m_buffer.Data(), length)));
        ProcessMessage(m_buffer.Data(), length);
        // Any complete packet ends the wait for a reply, including one the receiver sent unasked.
        m_queue.EndWait();
        // The handler reads straight from the buffer, so the packet may be removed only after it
        // returns.
        m_buffer.DropFront(length);
        if (m_buffer.Size() <= 3) break;
    }
    return 1;
}
