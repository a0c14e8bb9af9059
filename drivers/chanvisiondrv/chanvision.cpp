/*
 * Queues source selections as fixed-width text and sends them over the serial line one at a time.
 * SetActiveSource only fills the queue; HasCommand says when the next message may go, and
 * ProcessCommand writes it and starts a wait. ProcessIncomingData ends that wait once eight bytes
 * have gathered, whatever they say; otherwise it runs out. The constructor creates the zones and
 * sources, so Install only numbers and names them.
 */
#include "drivers/chanvisiondrv/chanvision.h"

#include <cstdio>
#include <memory>

#include "varkel/runtime/assertwrap.h"
#include "varkel/house/idserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "chanvision";

CQMString Numbered(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return CQMString(text);
}

}  // namespace

CChannelVision::CChannelVision(CSystemComponentDef* def)
    : CAudioZoneCtlr(def),
      CDeviceInterface(256, 5000, def->TypeName()),
      m_queue(*this, "WARNING: Response Timeout") {
    for (int i = 0; i < kOutputs; ++i) AddZone(new CAudioZone(this));
    for (int i = 0; i < kInputs; ++i) AddSource(new CAudioSource());
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CChannelVision::~CChannelVision() { m_queue.Clear(); }

// Client data is read first and the controller's own data after it, in the order WriteData uses; a
// failure in the first skips the second.
int CChannelVision::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int CChannelVision::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CChannelVision::Install() {
    for (int i = 0; i < NZones(); ++i) {
        Zone(i)->SetID(CIDServer::NewID());
        Zone(i)->SetLogicalID(i + 1);
        Zone(i)->SetName(Numbered("Output %d", i + 1));
    }
    for (int j = 0; j < MaxSources(); ++j) {
        Source(j)->SetID(CIDServer::NewID());
        Source(j)->SetConfigName(Numbered("Input %d", j + 1));
        Source(j)->SetInputName(Numbered("Input %d", j + 1));
    }
    CAudioZoneCtlr::Install();
}

CQMString CChannelVision::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

// The unit reports nothing back: no state is registered.
int CChannelVision::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int output = ZoneIndex(zone);
    const int input = SourceIndex(source);
    // The bounds keep both numbers to two digits, so the text is exactly eight characters: zone
    // index 3 with source index 5 gives SBI06O04.
    if (output < 0 || output >= kOutputs || input < 0 || input >= kInputs) return 0;
    char text[16];
    std::snprintf(text, sizeof text, "SBI%02dO%02d", input + 1, output + 1);
    m_queue.Add(std::make_unique<std::string>(text));
    return 1;
}

// A missing answer is traced and waited for no longer.
int CChannelVision::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // The poll runs before the emptiness test, so an expired wait is noticed even with nothing
    // more queued.
    return m_queue.PollSendState() != CPacedQueue<std::string>::kHolding && !m_queue.IsEmpty() ? 1 : 0;
}

int CChannelVision::ProcessCommand() {
    std::unique_ptr<std::string> message = m_queue.Take();
    if (!message) return 1;
    const int written = Write(message->data(), static_cast<int>(message->size()));
    Trace("Sending: %s", message->c_str());
    m_queue.NoteSent(0, kResponseTimeoutMs);
    return written;
}

int CChannelVision::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    // Half an answer left from before a quiet spell must go first, or it would shift every later
    // eight-byte cut.
    if (m_receiveTimer.Elapsed() > kStaleInputMs) m_buffer.Clear();
    if (m_buffer.Size() + count > kBufferSize) {
        AssertWrap(kSource, 248);
        m_buffer.Clear();
        if (count > kBufferSize) count = kBufferSize;
    }
    m_receiveTimer.Restart();
    m_buffer.Append(bytes, count);
    // At most seven bytes stay behind for the next call.
    while (m_buffer.Size() >= kAnswerSize) {
        m_queue.EndWait();
        Trace("RECV: %s", m_buffer.Text(0, kAnswerSize).c_str());
        m_buffer.DropFront(kAnswerSize);
    }
    return 1;
}
