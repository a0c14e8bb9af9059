#include "varkel/links/serialbridge.h"

#include <algorithm>

#include "platform/clock.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/idlewake.h"
#include "varkel/system/system.h"

CSerialBridge::CSerialBridge(int bridgeId, int interfaceType, CDeviceInterface* link,
                             const CHouseSerial& port)
    : CBridge(bridgeId, interfaceType, link), m_house(port) {}

CSerialBridge::~CSerialBridge() {
    Stop();
    ClosePort();
}

platform::SerialSettings CSerialBridge::Settings() const {
    platform::SerialSettings s = DeviceInterface()->SerialSettings();
    if (m_house.baud) s.baud = *m_house.baud;
    if (m_house.flow) s.flow = *m_house.flow;
    if (m_house.parity) s.parity = *m_house.parity;
    if (m_house.dataBits) s.dataBits = *m_house.dataBits;
    if (m_house.stopBits) s.stopBits = *m_house.stopBits;
    return s;
}

bool CSerialBridge::OpenPort() {
    std::unique_lock<std::recursive_mutex> lock(m_portLock);
    if (m_port.IsOpen()) return true;
    if (m_bTried && m_reopen.Elapsed() < kReopenMs) return false;
    m_bTried = true;
    m_reopen.Restart();
    AddNConnectionAttempts();
    CDeviceInterface* link = DeviceInterface();
    link->Connecting();
    std::string error;
    const bool opened = m_port.Open(m_house.device, Settings(), &error);
    lock.unlock();
    if (!opened) {
        AddNConnectionFailures();
        CSystem::Report("link %d: %s", BridgeID(), error.c_str());
        link->ConnectionError();
        return false;
    }
    m_statusQuery.Restart();
    link->Connected(1);
    return true;
}

void CSerialBridge::ClosePort() {
    std::lock_guard<std::recursive_mutex> lock(m_portLock);
    m_port.Close();
}

int CSerialBridge::PortOpen() const {
    std::lock_guard<std::recursive_mutex> lock(m_portLock);
    return m_port.IsOpen() ? 1 : 0;
}

int CSerialBridge::Write(const void* bytes, int n) {
    std::lock_guard<std::recursive_mutex> lock(m_portLock);
    if (m_port.Write(bytes, n) != n) {
        AddNSendErrors();
        return 0;
    }
    AddNSends();
    AddNBytesSent(n);
    return 1;
}

int CSerialBridge::Read(void* buffer, int n, std::uint32_t timeoutMs) {
    std::lock_guard<std::recursive_mutex> lock(m_portLock);
    return m_port.Read(buffer, n, timeoutMs);
}

int CSerialBridge::GetCTS(int* cts) {
    std::lock_guard<std::recursive_mutex> lock(m_portLock);
    bool high = false;
    if (!cts || !m_port.GetCts(&high)) return 0;
    *cts = high ? 1 : 0;
    return 1;
}

int CSerialBridge::SetOutputLine(int on) {
    std::lock_guard<std::recursive_mutex> lock(m_portLock);
    return m_port.SetRts(on != 0) ? 1 : 0;
}

bool CSerialBridge::CommPass() {
    if (!OpenPort()) return false;
    std::uint8_t buffer[4096];
    int n;
    {
        std::lock_guard<std::recursive_mutex> lock(m_portLock);
        n = m_port.ReadAvailable(buffer, sizeof buffer);
    }
    CDeviceInterface* link = DeviceInterface();
    if (n < 0) {
        CSystem::Report("link %d: the serial line failed", BridgeID());
        ClosePort();
        link->ConnectionError();
        link->Connected(0);
        return false;
    }
    if (n > 0) {
        AddNReceives();
        AddNBytesReceived(n);
        link->ProcessIncomingData(buffer, n);
        CIdleWake::Signal();  // a reply its driver takes in the idle pass
    }
    if (m_statusQuery.Elapsed() >= link->StatusQueryPeriod()) {
        m_statusQuery.Restart();
        link->ProcessStatusQuery();
    }
    // A pass counts as busy only when bytes went out: a port that sends from its idle pass
    // answers HasCommand while its own queue waits, and must not keep the thread spinning.
    const int sends = GetStatistics().nSends;
    SendPushedCommands();
    if (link->HasCommand()) link->ProcessCommand();
    return n > 0 || GetStatistics().nSends != sends;
}

void CSerialBridge::Start() {
    m_bStop = false;
    m_thread = std::thread([this] { RunThread(); });
}

void CSerialBridge::RunThread() {
    CCommWake::SetCurrent(&CommWake());
    while (!m_bStop) {
        CommWake().Clear();
        if (CommPass()) {
            m_nWaitMs = kBusyWaitMs;
            continue;
        }
        if (!PortOpen()) {
            platform::Sleep(50);
            continue;
        }
        // A wake that brings this link nothing (a command queued for another link wakes every one)
        // leaves its waits as they were: only bytes moved make the link busy again.
        if (!m_port.WaitInput(WaitMs(), CommWake().Fd())) m_nWaitMs = std::min(2 * m_nWaitMs, kQuietWaitMs);
    }
    CCommWake::SetCurrent(nullptr);
}

std::uint32_t CSerialBridge::WaitMs() const {
    const std::uint32_t period = DeviceInterface()->StatusQueryPeriod(), since = m_statusQuery.Elapsed();
    return since >= period ? 0 : std::min(period - since, m_nWaitMs);
}

void CSerialBridge::Stop() {
    m_bStop = true;
    CommWake().Signal();
    if (m_thread.joinable()) m_thread.join();
}
