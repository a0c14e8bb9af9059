#include "drivers/displayframe/replywaitdisplay.h"

#include <algorithm>

#include "drivers/displayframe/receivebuffer.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr const char* kSource = "replywaitdisplay";
}  // namespace

CReplyWaitDisplay::CReplyWaitDisplay(CSystemComponentDef* def, const CDisplayFamily& family, std::uint32_t replyWaitMs)
    : CSerialDisplay(def, family), m_queue(*this, "Error Waiting for Response"), m_nReplyWaitMs(replyWaitMs) {}

CReplyWaitDisplay::~CReplyWaitDisplay() { m_queue.Clear(); }

int CReplyWaitDisplay::HasCommand() {
    if (m_queue.PollSendState() == Queue::kHolding) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

int CReplyWaitDisplay::ProcessCommand() {
    if (m_queue.IsEmpty()) {
        AssertWrap(kSource, __LINE__);
        return 0;
    }
    // Without a line the command waits for one.
    if (!CommThread()) return 0;
    std::unique_ptr<CDisplayCommand> command = m_queue.Take();
    if (!command) return 0;
    const std::string wire = WireBytes(*command);
    const int written = Write(wire.data(), static_cast<int>(wire.size()));
    TraceSent(wire);
    m_queue.NoteSent(0, m_nReplyWaitMs);
    return written;
}

std::string CReplyWaitDisplay::WireBytes(const CDisplayCommand& command) const {
    return std::string(reinterpret_cast<const char*>(command.bytes.data()), static_cast<std::size_t>(std::clamp(command.count, 0, 16)));
}

void CReplyWaitDisplay::TraceSent(const std::string& wire) {
    Trace("SENDING: %s", NarrowText(CTraceServer::HEXString(wire.data(), static_cast<int>(wire.size()))).c_str());
}

void CReplyWaitDisplay::TraceReply(const std::uint8_t* reply, int n) {
    Trace("RECV: %s", NarrowText(CTraceServer::HEXString(reply, n)).c_str());
}

int CReplyWaitDisplay::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    TakeChunk(m_buffer, bytes, n, kSource, __LINE__);
    while (m_buffer.Size() > 0) {
        const CReplyCut cut = CutReply(m_buffer.Data(), m_buffer.Size());
        m_buffer.DropFront(cut.start);
        if (cut.length <= 0) break;
        TraceReply(m_buffer.Data(), cut.length);
        m_queue.Release();
        m_buffer.DropFront(cut.length);
    }
    return 1;
}

CReplyWaitDisplay::CReplyCut CReplyWaitDisplay::CutSTXReply(const std::uint8_t* bytes, int n) {
    int start = 0;
    while (start < n && bytes[start] != kSTX) ++start;
    for (int end = start + 1; end < n; ++end)
        if (bytes[end] == kETX) return {start, end - start + 1};
    return {start, 0};
}
