#include "drivers/korbixdrv/memoryproc.h"

#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/korbixmsg.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"
#include "varkel/system/system.h"

namespace {

constexpr int kLine = 16;

bool ShutDown(CKorbixI* bus) {
    CBridge* bridge = bus->CommThread();
    return bridge && bridge->ShutDownFlag();
}

}  // namespace

void CKorbixMemoryProc::Progress(int percent, const CQMString& text, int flag) {
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(percent, text, flag);
}

CQMString CKorbixMemoryProc::Numbered(const char* format, int k) {
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, k + 1);
    return text;
}

void CKorbixMemoryProc::PushAddress(std::vector<std::uint8_t>& bytes, std::uint32_t address) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
}

void CKorbixMemoryProc::SealLines(std::uint8_t* bytes, int length) {
    for (int line = 0; line + kLine <= length; line += kLine) {
        std::uint8_t sum = 0;
        for (int i = 0; i < kLine - 1; ++i) sum = static_cast<std::uint8_t>(sum + bytes[line + i]);
        bytes[line + kLine - 1] = static_cast<std::uint8_t>(-sum);
    }
}

bool CKorbixMemoryProc::SendCommand(CKorbixI* bus, std::uint8_t command, std::uint8_t destination, CKorbixMsg& message,
                                    const char* trace, const std::uint8_t* extra, int extraLength) {
    if (ShutDown(bus)) return false;
    m_pTracer->Trace("%s", trace);
    message.Init(bus->MessageTypes().command);
    message.Push(destination);
    message.Push(command);
    if (extra && extraLength > 0) {
        message.Append(extra, extraLength);
        message.SetLengthByte(static_cast<std::uint8_t>(message.Count()));
    }
    if (bus->SendMessage(message, m_peer.sendFlag)) return true;
    m_pTracer->Trace("Send Failed");
    return false;
}

bool CKorbixMemoryProc::SendLongFrame(CKorbixI* bus, std::uint8_t command, std::uint8_t destination, const char* trace,
                                      const std::uint8_t* data, int length) {
    if (ShutDown(bus)) return false;
    m_pTracer->Trace("%s", trace);
    std::vector<std::uint8_t> frame{bus->MessageTypes().longCommand, destination, command};
    frame.insert(frame.end(), data, data + length);
    std::uint8_t sum = 0;
    for (std::uint8_t byte : frame) sum = static_cast<std::uint8_t>(sum + byte);
    frame.push_back(static_cast<std::uint8_t>(-sum));
    return bus->SendRawByte(0xA4) && bus->SendEscaped(frame.data(), static_cast<int>(frame.size()));
}

bool CKorbixMemoryProc::WaitReply(CKorbixI* bus, CKorbixMsg& message, std::uint8_t expected, int position, std::uint32_t timeoutMs) {
    const bool answered = WaitOnce(bus, message, expected, position, timeoutMs);
    if (m_peer.traceEveryWait) m_pTracer->Trace(". type %02X  %02X", message.Type(), message.Count() > position ? message.Get(position) : 0);
    return answered;
}

bool CKorbixMemoryProc::WaitOnce(CKorbixI* bus, CKorbixMsg& message, std::uint8_t expected, int position, std::uint32_t timeoutMs) {
    CQMTimer timer;
    int busy = 0;
    const char* failure = nullptr;
    while (!failure) {
        if (timer.Elapsed() > timeoutMs) {
            failure = "Watchdog timedout";
            break;
        }
        if (!bus->ReadMessage(message, kReceiveMs)) {
            failure = "Failed No Response";
            break;
        }
        if (message.Type() == bus->MessageTypes().pause) m_pTracer->Trace("pI->E2H_KORBIX_PAUSE_RTKN()");
        if (message.Type() != bus->MessageTypes().reply || message.Count() <= position) continue;
        const std::uint8_t unit = message.Get(1);
        if (unit < m_peer.firstDestination || unit >= m_peer.firstDestination + m_peer.destinations) continue;
        const std::uint8_t status = message.Get(position);
        if (status == expected) {
            m_pTracer->Trace("Success");
            return true;
        }
        if (status == kRefused) failure = "Failed NACK";
        else if (status == kMemoryError) failure = "Failed MEM ERROR";
        else if (status == kBusy && ++busy > m_peer.busyTolerated) return false;
    }
    m_pTracer->Trace("%s", failure);
    return false;
}
