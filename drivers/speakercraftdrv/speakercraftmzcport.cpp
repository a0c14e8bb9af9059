// The line side of CSpeakerCraftMZC: the paced queue in the two flow-control modes, and the
// receive framing.
#include <algorithm>

#include "drivers/speakercraftdrv/speakercraftmzc.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr const char* kSource = "speakercraft";
constexpr int kOverflowLine = 987;
constexpr std::uint8_t kPeripheralCommand = 0x90;
constexpr int kAcknowledge = 0x95;
constexpr int kPeripheralReply = 0x94;
}  // namespace

void CSpeakerCraftMZC::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (connected) m_queue.Clear();
}

int CSpeakerCraftMZC::ReadyCheck() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_bResting && m_restTimer.Elapsed() < kPresetListPauseMs) return 0;
    m_bResting = 0;
    return m_queue.ReadyToSend();
}

// The head frame goes once, answered or not.
int CSpeakerCraftMZC::Send() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    std::unique_ptr<MZCFrame> frame = m_queue.Take();
    if (!frame) return 1;
    const bool open = PortOpen() != 0;
    const int awaited = frame->Type() == kPeripheralCommand ? kPeripheralReply : kAcknowledge;
    m_queue.NoteSent(static_cast<std::uint32_t>(frame->m_nGap), open ? static_cast<std::uint32_t>(frame->m_nReplyTimeout) : 0,
                     awaited);
    if (!open) return 1;
    if (TraceOn())
        CDeviceInterface::Trace("send MZC MSG: %s", NarrowText(CTraceServer::HEXString(frame->bytes.data(), frame->length)).c_str());
    return Write(frame->bytes.data(), frame->length);
}

int CSpeakerCraftMZC::HasCommand() {
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        if (m_bBusy) {
            if (m_busyTimer.Elapsed() < kBusyMs) return 0;
            CDeviceInterface::Trace("Busy State Timeout");
            m_bBusy = 0;
        }
    }
    // Without the RSA frames go only on the controller's ready byte.
    if (m_nRSA == kRSANotPresent) return 0;
    return ReadyCheck();
}

int CSpeakerCraftMZC::ProcessCommand() { return m_nRSA == kRSANotPresent ? 1 : Send(); }

int CSpeakerCraftMZC::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    TakeBytes(bytes, std::min(count, kBufferBytes));
    return 1;
}

// The buffer is the comm thread's alone; frames are handled without the queue's lock, so that
// the tuners and peripherals may take their own locks and queue frames.
void CSpeakerCraftMZC::TakeBytes(const std::uint8_t* bytes, int count) {
    if (m_buffer.Size() + count >= kBufferBytes) {
        AssertWrap(kSource, kOverflowLine);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    for (;;) {
        int start = 0;
        while (start < m_buffer.Size() && m_buffer[start] != MZCFrame::kReady && m_buffer[start] != MZCFrame::kStart)
            ++start;
        m_buffer.DropFront(start);
        if (m_buffer.Size() == 0) return;
        if (m_buffer[0] == MZCFrame::kReady) {
            if (m_nRSA == kRSANotPresent && ReadyCheck()) Send();
            m_buffer.DropFront(1);
            continue;
        }
        const int length = MZCFrame::ReceivedLength(m_buffer.Data(), m_buffer.Size());
        if (length == 0) return;
        // A length the buffer can never hold, or one that ends before the type byte, is no frame:
        // the start byte goes and the search goes on.
        if (length >= kBufferBytes || length < 3) {
            m_buffer.DropFront(1);
            continue;
        }
        if (length > m_buffer.Size()) return;
        ProcessMessage(m_buffer.Data(), length);
        m_buffer.DropFront(length);
    }
}
