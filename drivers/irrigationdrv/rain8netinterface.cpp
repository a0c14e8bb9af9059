/*
 * Sends queued messages over the shared line one at a time and hands each answer to the unit it
 * names. Queue fills m_send, HasCommand holds it back while an answer is awaited or the gap still
 * runs, and ProcessCommand writes the front message. Received ends the wait, or OnInterfaceIdle
 * does once the time is up. m_lock covers the queue, the wait and the timers.
 */
#include "drivers/irrigationdrv/rain8netinterface.h"

#include "drivers/irrigationdrv/rain8net.h"
#include "varkel/links/commwake.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "rain8netinterface";
// The numbers the core's network takes (their meaning is the core's).
constexpr int kNetworkParam1 = 128;
constexpr int kNetworkParam2 = 5000;

}  // namespace

CRain8netInterface::CRain8netInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, kNetworkParam1, kNetworkParam2) {
    SetDefaultSerial(0, 4800, 0, 0, 8, 1);
}

int CRain8netInterface::CanAccept(int typeId) { return typeId == CRain8net::kType ? 1 : 0; }

CRain8net* CRain8netInterface::Unit(int address) {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* unit = dynamic_cast<CRain8net*>(Client(i)); unit && unit->DeviceNetID() == address) return unit;
    return nullptr;
}

void CRain8netInterface::Queue(const Rain8netFrame& frame) {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        m_send.push_back(frame);
    }
    // Called after the lock is released, so a thread woken here need not wait for this one.
    CCommWake::CommandQueued();
}

int CRain8netInterface::ProcessStatusQuery() {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        // A status round is added only to an empty queue, so rounds never pile up in front of zone
        // commands.
        if (!m_send.empty()) return 1;
    }
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* unit = dynamic_cast<CRain8net*>(Client(i))) Queue(Rain8netFrame::Command(unit->DeviceNetID(), Rain8netFrame::kStatus));
    return 1;
}

int CRain8netInterface::HasCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    // -1 means that no answer is awaited; address 0 would count as a wait.
    if (m_nAwaited >= 0 || m_gapTimer.Elapsed() < kGapMs) return 0;
    return m_send.empty() ? 0 : 1;
}

int CRain8netInterface::ProcessCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (m_send.empty()) return 1;
    const Rain8netFrame frame = m_send.front();
    m_send.pop_front();
    const int written = Write(frame.bytes.data(), Rain8netFrame::kSize);
    m_lastSent = frame;
    if (TraceOn()) Trace("SEND:%02X-%02X-%02X", frame.bytes[0], frame.bytes[1], frame.bytes[2]);
    m_nAwaited = frame.Unit();
    m_responseTimer.Restart();
    m_gapTimer.Restart();
    return written;
}

void CRain8netInterface::OnInterfaceIdle() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (m_nAwaited < 0 || m_responseTimer.Elapsed() <= kAnswerTimeoutMs) return;
    if (CRain8net* unit = Unit(m_nAwaited)) unit->SetStatusWord(CRain8net::kNoAnswer);
    m_nAwaited = -1;
}

int CRain8netInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (!m_cutter.Append(bytes, n)) AssertWrap(kSource, __LINE__);
    bool bad = false;
    while (const std::optional<Rain8netFrame> frame = m_cutter.Next(&bad)) Received(*frame);
    if (bad) {
        Trace("ERROR");
        AssertWrap(kSource, __LINE__);
    }
    return 1;
}

void CRain8netInterface::Received(const Rain8netFrame& frame) {
    if (TraceOn()) Trace("RECV:%02X-%02X-%02X", frame.bytes[0], frame.bytes[1], frame.bytes[2]);
    CRain8net* unit = Unit(frame.Unit());
    if (!unit) AssertWrap(kSource, __LINE__);
    else if (m_lastSent.Command() == Rain8netFrame::kStatus) unit->SetStatusWord(CRain8net::kAnswer + frame.Command());
    m_nAwaited = -1;
    // The gap counts from the answer as well as from the send.
    m_gapTimer.Restart();
}
