// The port side of CParasound7100: one command in flight, and the replies cut at FF.
#include <algorithm>

#include "drivers/parasounddrv/parasound7100.h"
#include "drivers/parasounddrv/parasoundline.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr const char* kSource = "parasound7100";
constexpr std::uint8_t kEnd = 0xFF;
// The shortest frame that is interpreted: code, value and the closing FF.
constexpr int kMinFrame = 3;
}  // namespace

void CParasound7100::Connected(int state) {
    CDeviceInterface::Connected(state);
    if (!state) return;
    // Commands left from before the connection are dropped first, so the status query is not
    // queued behind them.
    m_queue.Clear();
    Queue(CParasoundCommand::StatusQuery());
}

int CParasound7100::HasCommand() { return m_queue.ReadyToSend(); }

int CParasound7100::ProcessCommand() {
    return parasound::SendNext(m_queue, *this, "send Parasound MSG: %s", [](const CParasoundCommand& command) {
        return std::string(static_cast<const char*>(CTraceServer::HEXString(command.m_data, command.m_nCount)));
    });
}

int CParasound7100::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (!parasound::TakeDelivery(m_buffer, bytes, count, kSource, 613, 619)) return 0;
    while (m_buffer.Size() > 0) {
        const std::uint8_t* data = m_buffer.Data();
        const std::uint8_t* end = std::find(data, data + m_buffer.Size(), kEnd);
        if (end == data + m_buffer.Size()) break;
        // The length includes the FF. With E1 28 FF E2 01 in the buffer, the first frame is 3
        // bytes and sets the main volume to 40 - 6 = 34 %; E2 01 then waits for its FF in a later
        // delivery.
        const int length = static_cast<int>(end - data) + 1;
        // A shorter frame still answers the command in flight.
        if (length >= kMinFrame) ProcessMessage(data, length);
        m_queue.EndWait();
        // Dropped only after ProcessMessage has run, because data points into the buffer.
        m_buffer.DropFront(length);
        if (m_buffer.Size() < kMinFrame) break;
    }
    return 1;
}
