/*
 * Runs the tuner's serial line: commands from the core are queued as frames, the comm side sends
 * them one by one, and incoming bytes are gathered until whole frames can be cut out. An
 * acknowledgement releases the frame in flight, and other frames go to ProcessMessage, which may
 * queue further commands. Start-up is such a chain, with the power-on command's response leading
 * to the queries that follow. The queue's lock covers sending, receiving and the tuner state they
 * share.
 */
#include "drivers/satraddrv/siriustuner.h"

#include <algorithm>

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr const char* kSource = "siriusTuner";
constexpr int kOverflowLine = 230;
constexpr int kMinFrame = SiriusFrame::kHeader + 1;
constexpr std::uint8_t kAckFlag = 0x80;
}  // namespace

CSiriusTuner::CSiriusTuner(CSystemComponentDef* def)
    : CAudioTuner(def), CDeviceInterface(230, 30000, def->TypeName()), m_queue(*this, "Command timed out") {
    SetDefaultSerial(0, 57600, 0, 0, 8, 1);
    m_nBand = kBandSatellite;
    m_nBaseSetting = 1;
}

CSiriusTuner::~CSiriusTuner() { ClearQueue(); }

int CSiriusTuner::ReadData(CQMFile* file, int version) {
    return CAudioTuner::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CSiriusTuner::WriteData(CQMFile* file, int version) {
    return CAudioTuner::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

// The frame takes its sequence number here, at queueing and not at sending, so numbers dropped by
// ClearQueue leave gaps.
void CSiriusTuner::QueueCommand(std::uint16_t code, std::initializer_list<std::uint8_t> params, int gapMs) {
    m_queue.Add(std::make_unique<SiriusFrame>(m_address, code, params, gapMs));
}

void CSiriusTuner::ClearTexts() {
    m_strStation = "";
    m_strArtist = "";
    m_strTitle = "";
}

void CSiriusTuner::RequestRequery() {
    // The comm thread arrives with this lock already held by ProcessIncomingData, so the lock has
    // to allow the same thread to take it again.
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_requeryTimer.Restart();
    m_bRequery = true;
}

void CSiriusTuner::OnComponentIdle() {
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        // Each failure restarts the timer, so the query goes out once, more than 2000 ms after the
        // last failed request.
        if (m_bRequery && m_requeryTimer.Elapsed() > kRequeryMs) {
            QueueCommand(kGetCurrentChannel);
            m_bRequery = false;
        }
    }
    CAudioTuner::OnComponentIdle();
}

int CSiriusTuner::TunerOn() {
    // Only queues the command; the monitors and the current channel are asked for when its
    // response arrives.
    QueuePowerOn();
    CAudioTuner::TunerOn();
    return 1;
}

int CSiriusTuner::TunerOff() {
    QueueCommand(kSetPowerMode, {0});
    CAudioTuner::TunerOff();
    return 1;
}

int CSiriusTuner::TuneTo(int value, int, CAudioZone*) {
    // The frame carries the channel in one byte: another number would tune a wrong channel.
    if (!m_bOn || value < 0 || value > kMaxChannel) return 0;
    // The comm thread writes the same tuner state from the module's frames.
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // The old channel's texts go first, so they don't stand beside the new number while the
    // response is on its way.
    ClearTexts();
    QueueCommand(kSetChannel, {static_cast<std::uint8_t>(value), 0, 0, 0});
    // The number is set before the module confirms it. A refusal leads to OnChannelError, whose
    // re-query brings back the channel the module is really on.
    SetStatus(kStatusSirius, value);
    return 1;
}

void CSiriusTuner::Connected(int connected) {
    if (!connected) return;
    Trace("Sirius Connected...");
    // Frames left from before the connection are dropped, so power-on is the first to go out and
    // the start-up chain begins anew.
    ClearQueue();
    QueuePowerOn();
}

int CSiriusTuner::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // The state is polled before the queue is tested for frames, so the poll runs on each call,
    // even with nothing queued.
    return m_queue.PollSendState() != CPacedQueue<SiriusFrame>::kHolding && !m_queue.IsEmpty() ? 1 : 0;
}

int CSiriusTuner::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    std::unique_ptr<SiriusFrame> frame = m_queue.Take();
    if (!frame) return 1;
    const auto gap = static_cast<std::uint32_t>(frame->m_nGap);
    // Without a comm thread the frame is dropped unsent, with no reply to wait for, but its gap is
    // still noted.
    if (!CommThread()) {
        m_queue.NoteSent(gap, 0);
        return 1;
    }
    // The acknowledgement names the frame by its address (low byte) and sequence (high byte).
    const int key = frame->m_bytes[2] | frame->m_bytes[3] << 8;
    // Noted before the write and under the lock, so the acknowledgement finds its key in place.
    // Address 0 and sequence 5 give 0x0500.
    m_queue.NoteSent(gap, static_cast<std::uint32_t>(frame->m_nReplyTimeout), key);
    Trace("send SSP MSG:  %s", NarrowText(CTraceServer::HEXString(frame->m_bytes, frame->m_nLength)).c_str());
    return Write(frame->m_bytes, frame->m_nLength);
}

int CSiriusTuner::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (n <= 0) return 1;
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_buffer.AppendNewest(bytes, n)) AssertWrap(kSource, kOverflowLine);
    while (m_buffer.Size() >= kMinFrame) {
        const std::uint8_t* data = m_buffer.Data();
        const int start = static_cast<int>(std::find(data, data + m_buffer.Size(), SiriusFrame::kStart) - data);
        // Without a start byte only the last byte stays.
        m_buffer.DropFront(start == m_buffer.Size() ? start - 1 : start);
        // Byte 5 is read only once seven bytes are there. A payload length of 2 needs 9 bytes in
        // all; until then the partial frame waits for the next call.
        if (m_buffer.Size() < kMinFrame || m_buffer.Size() < kMinFrame + m_buffer[5]) break;
        const int length = kMinFrame + m_buffer[5];
        if (m_buffer[4] & kAckFlag) {
            if (m_queue.Release(m_buffer[2] | m_buffer[3] << 8)) Trace("> ACK");
        } else {
            ProcessMessage(m_buffer.Data(), length);
        }
        // Dropped only after handling, since ProcessMessage reads the frame in place in the
        // buffer.
        m_buffer.DropFront(length);
    }
    return 1;
}
