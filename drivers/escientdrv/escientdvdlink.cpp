// The movie server's link thread: it connects, hands the server's lines to the component, and
// per step either sends the oldest command and waits for its response, or runs one scan or
// picture fetch.
#include <algorithm>
#include <cstring>

#include "common/qmtime.h"
#include "drivers/escientdrv/escientdvd.h"
#include "platform/socket.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr std::uint32_t kConnectMs = 2000;
constexpr int kStatusClass = 2;
constexpr int kPlayStatusCode = 4;
constexpr int kLibraryCode = 7;
constexpr int kAckClass = 1;
constexpr int kAck = 1;
constexpr int kGroupClass = 20;
constexpr int kDiscNameBytes = 512;

}  // namespace

int CEscientDVD::ThreadProcedure() {
    int socket = -1;
    while (!ShutDownFlag()) {
        if (socket < 0) {
            AddNConnectionAttempts();
            socket = platform::TcpConnect(Host(), Port(), kConnectMs);
            if (socket < 0) {
                AddNConnectionFailures();
                SetConnectionState(kConnectFailed);
                QMSleep(kReconnectMs);
                continue;
            }
            Trace("connected to %s port %d", Host().c_str(), Port());
            SetConnectionState(kConnected);
            m_nLineLength = 0;
            // A command sent on the old connection is sent again on this one.
            std::lock_guard<std::mutex> lock(m_queueLock);
            m_bAwaitingResponse = false;
        }
        const int step = LinkStep(socket);
        if (step == 0) {
            Trace("the connection to the server ended");
            platform::ShutdownSocketReceive(socket);
            platform::SocketClose(socket);
            socket = -1;
            SetConnectionState(kConnectFailed);
            QMSleep(kReconnectMs);
        } else if (step == 1) {
            QMSleep(kIdleMs);
        }
    }
    if (socket >= 0) platform::SocketClose(socket);
    return 0;
}

int CEscientDVD::LinkStep(int socket) {
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    if (m_nLineLength > kLineBuffer - 1) {
        Trace("WARNING: Recv Buffer Full");
        AssertWrap("escient", 800);
        m_nLineLength = 0;
    }
    if (waiting > 0) return ReadLines(socket, waiting);
    char peek;
    if (platform::SocketPeek(socket, &peek, 1) == 0) return 0;  // the server closed
    if (ShutDownFlag()) return 0;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (m_bAwaitingResponse) {
            if (m_responseTimer.Elapsed() < kResponseMs) return 1;
            if (!m_commandQueue.empty()) m_commandQueue.pop_front();
            m_bAwaitingResponse = false;
            Trace("Timeout Waiting for Response");
            return 1;
        }
    }
    return RunNext(socket);
}

int CEscientDVD::ReadLines(int socket, int waiting) {
    const int got = platform::SocketRecv(socket, m_lineBuffer + m_nLineLength, std::min(waiting, kLineBuffer - m_nLineLength));
    if (got <= 0) return 2;
    AddNReceives();
    AddNBytesReceived(got);
    m_nLineLength += got;
    int start = 0;
    for (int i = 0; i < m_nLineLength; ++i) {
        if (m_lineBuffer[i] != '\r') continue;
        m_lineBuffer[i] = '\0';
        ProcessMessage(m_lineBuffer + start, i - start);
        start = i + 1;
    }
    m_nLineLength -= start;
    std::memmove(m_lineBuffer, m_lineBuffer + start, static_cast<std::size_t>(m_nLineLength));
    return 2;
}

// A queued procedure first; else the oldest command is sent, and stays queued until its response.
int CEscientDVD::RunNext(int socket) {
    std::unique_ptr<CEscientProc> proc;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (!m_procedures.empty()) {
            proc = std::move(m_procedures.front());
            m_procedures.pop_front();
        }
    }
    if (proc) {
        if (!proc->DoProc(socket, nullptr, this)) return 0;
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_completions.push_back(std::move(proc));
        return 2;
    }
    std::lock_guard<std::mutex> lock(m_queueLock);
    if (m_commandQueue.empty()) return 1;
    if (!m_sender.DoProc(socket, nullptr, this) || !m_sender.Send(*m_commandQueue.front())) return 0;
    m_responseTimer.Restart();
    m_bAwaitingResponse = true;
    return 2;
}

int CEscientDVD::ProcessMessage(const char* line, int length) {
    if (TraceOn()) Trace("RECV: %.*s", length, line);
    const CEscientParser parsed(line, length);
    if (!parsed.IsEscient()) return 0;
    ParseStatus(parsed);
    std::lock_guard<std::mutex> lock(m_queueLock);
    if (!m_bAwaitingResponse) return 1;
    if (m_commandQueue.empty()) {
        m_bAwaitingResponse = false;
        return 1;
    }
    // A group command's reply follows its acknowledgement.
    if (m_commandQueue.front()->MessageClass() == kGroupClass && parsed.MessageClass() == kAckClass &&
        parsed.MessageCode() == kAck)
        return 0;
    m_commandQueue.pop_front();
    m_bAwaitingResponse = false;
    return 1;
}

void CEscientDVD::ParseStatus(const CEscientParser& line) {
    if (line.MessageClass() != kStatusClass) return;
    if (line.MessageCode() == kLibraryCode) return Reset();
    if (line.MessageCode() != kPlayStatusCode) return;
    std::lock_guard<std::recursive_mutex> lock(m_genreLock);
    switch (line.FieldNumber(0)) {
        case 1: m_nPlayMode = kPlayModePlay; break;
        case 2: m_nPlayMode = kPlayModeStop; break;
        case 3: m_nPlayMode = kPlayModePause; break;
        default: break;
    }
    m_bStatusChanged = true;
    const std::string disc = line.FieldText(3, kDiscNameBytes).value_or("");
    if (!disc.empty()) m_currentDisc = disc;
}
