/*
 * Queues outgoing items for the link and cuts what comes back into lines. AddCommand() and
 * AddFrame() fill the queue under the lock, HasCommand() says whether anything waits, and
 * ProcessCommand() writes one item per call through NextItem(). Replies gather in a buffer until a
 * CR completes a line, which then goes to each test zone controller on the link. Calls are
 * recorded in the call log, where tests look for them.
 */
#include "testlink.h"

#include "testzonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/traceserver.h"

CTestLink::CTestLink(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 512, 1000) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    Settings().Declare("webPort", "80", CSettingTable::Kind::Port);
    Settings().Declare("adminPassword", "");
}

void CTestLink::SetConfigDropList(int value) { CCallLog::Record("TestLink.SetConfigDropList(%d)", value); }

void CTestLink::AddCommand(const std::string& text) {
    CQMCriticalLock lock(*this, "testlink", __LINE__);
    m_queue.push_back({text + "\r", false});
}

void CTestLink::AddFrame(const std::vector<unsigned char>& bytes) {
    CQMCriticalLock lock(*this, "testlink", __LINE__);
    m_queue.push_back({std::string(bytes.begin(), bytes.end()), true});
}

int CTestLink::CanAccept(int typeId) { return typeId == CTestZoneCtlr::kType; }

void CTestLink::Connecting() { CCallLog::Record("TestLink.Connecting()"); }
void CTestLink::ConnectionError() { CCallLog::Record("TestLink.ConnectionError()"); }

void CTestLink::Connected(int connected) {
    CCallLog::Record("TestLink.Connected(%d)", connected);
    CDeviceNetwork::Connected(connected);
}

int CTestLink::HasCommand() {
    // Remembers which thread asks for commands, so that ProcessIncomingData() can record whether
    // data arrives on the same one.
    m_commThread = std::this_thread::get_id();
    CQMCriticalLock lock(*this, "testlink", __LINE__);
    return m_queue.empty() ? 0 : 1;
}

bool CTestLink::NextItem(std::string* bytes) {
    CQMCriticalLock lock(*this, "testlink", __LINE__);
    if (m_queue.empty()) return false;
    CItem item = m_queue.front();
    m_queue.pop_front();
    if (item.binary) {
        CQMString hex = CTraceServer::HEXString(item.bytes.data(), static_cast<int>(item.bytes.size()));
        Trace("SEND: %s", static_cast<const char*>(hex));
    } else {
        // Leaves the closing CR out of the trace. AddCommand() always appends one, so the length
        // is at least 1 here.
        Trace("SEND: %s", item.bytes.substr(0, item.bytes.size() - 1).c_str());
    }
    *bytes = item.bytes;
    return true;
}

int CTestLink::ProcessCommand() {
    std::string bytes;
    // An empty queue is no failure, so it returns 1 without writing.
    if (!NextItem(&bytes)) return 1;
    return Write(bytes.data(), static_cast<int>(bytes.size()));
}

int CTestLink::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    const bool onCommThread = std::this_thread::get_id() == m_commThread;
    m_received.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
    // One read may hold several lines or part of one: "ON\rOF" handles "ON" and keeps "OF" for the
    // next call.
    for (std::size_t end; (end = m_received.find('\r')) != std::string::npos;) {
        std::string line = m_received.substr(0, end);
        m_received.erase(0, end + 1);
        Trace("RECV: %s", line.c_str());
        CCallLog::Record("TestLink.Received(%s, comm thread %d)", line.c_str(), onCommThread ? 1 : 0);
        for (int i = 0; i < NClients(); ++i)
            if (auto* controller = dynamic_cast<CTestZoneCtlr*>(Client(i))) controller->ProcessReply(line);
    }
    return 1;
}
