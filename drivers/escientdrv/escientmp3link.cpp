// The music server's link thread: it connects, greets the server, loads its group lists and then
// runs one command, query or artwork fetch per step, handing the server's own lines to the
// component between them.
#include <algorithm>
#include <cstring>

#include "common/qmtime.h"
#include "drivers/escientdrv/escientcommands.h"
#include "drivers/escientdrv/escientmp3.h"
#include "platform/socket.h"
#include "platform/tcpsocket.h"

namespace {

constexpr std::uint32_t kConnectMs = 2000;
constexpr int kGreetClass = 70;
constexpr int kGreetCode = 2;
constexpr int kGreetField = 10;

}  // namespace

int CEscientMP3::ThreadProcedure() {
    int socket = -1;
    bool greeted = false;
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
            greeted = false;
            m_nLineLength = 0;
            for (CQueryGroupsProc* groups : {&m_musicGroups, &m_allTrackGroups, &m_radioGroups}) groups->SetLoaded(0);
        }
        // The greeting goes before anything else of the connection.
        const int step = greeted ? LinkStep(socket) : Greet(socket);
        greeted = step != 0;
        if (step == 0) {
            Trace("the connection to the server ended");
            platform::ShutdownSocketReceive(socket);
            platform::SocketClose(socket);
            socket = -1;
            SetConnectionState(kLinkError);
            QMSleep(kReconnectMs);
        } else if (step == 1) {
            QMSleep(kIdleMs);
        }
    }
    if (socket >= 0) platform::SocketClose(socket);
    return 0;
}

int CEscientMP3::Greet(int socket) {
    auto greet = std::make_unique<CEscientCommand>(kGreetClass, kGreetCode);
    greet->AddNumber2(kGreetField);
    return CExecCommandProc(std::move(greet)).DoProc(socket, this, nullptr) ? 2 : 0;
}

int CEscientMP3::LinkStep(int socket) {
    const int read = ReadLines(socket);
    if (read >= 0) return read;
    if (ShutDownFlag()) return 0;
    LoadGroupLists(socket);
    return RunQueued(socket);
}

// What the server sent, line by line to ProcessMessage: 2 when something was read, 0 when the
// connection is gone, -1 when nothing waits.
int CEscientMP3::ReadLines(int socket) {
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    if (waiting == 0) {
        char peek;
        return platform::SocketPeek(socket, &peek, 1) == 0 ? 0 : -1;
    }
    if (m_nLineLength >= kLineBuffer) {
        // A line longer than the buffer never ends in it: dropped, so that the link reads on.
        Trace("WARNING: Recv Buffer Full");
        m_nLineLength = 0;
    }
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

// The group lists in their order, each loaded once per connection; a failed load waits
// kGroupRetryMs before the next try.
void CEscientMP3::LoadGroupLists(int socket) {
    for (CQueryGroupsProc* groups : {&m_musicGroups, &m_allTrackGroups, &m_radioGroups}) {
        if (groups->Loaded()) continue;
        if (m_bGroupFailed && m_groupRetry.Elapsed() < kGroupRetryMs) break;
        if (groups->DoProc(socket, this, nullptr)) {
            groups->SetLoaded(1);
            m_bGroupFailed = false;
            continue;
        }
        Trace("the groups of type %d could not be loaded", groups->GroupType());
        m_bGroupFailed = true;
        m_groupRetry.Restart();
        break;
    }
}

int CEscientMP3::RunQueued(int socket) {
    std::unique_ptr<CEscientProc> command;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (!m_commandQueue.empty()) {
            command = std::move(m_commandQueue.front());
            m_commandQueue.pop_front();
        }
    }
    if (command) return command->DoProc(socket, this, nullptr) ? 2 : 0;
    std::shared_ptr<CQueryDBProc> query;
    if (m_musicGroups.Loaded() && m_allTrackGroups.Loaded()) {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        if (!m_pendingQueries.empty()) {
            query = m_pendingQueries.front();
            m_pendingQueries.pop_front();
            m_runningQuery = query;
        }
    }
    if (query) {
        query->DoProc(socket, this, nullptr);
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        m_runningQuery.reset();
        m_finishedQueries.push_back(query);
        return query->State() == CQueryDBProc::kFailed ? 0 : 2;
    }
    if (RunRadioLoad(socket)) return 2;
    std::unique_ptr<CEscientProc> art;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (!m_artQueue.empty()) {
            art = std::move(m_artQueue.front());
            m_artQueue.pop_front();
        }
    }
    if (!art) return 1;
    return art->DoProc(socket, this, nullptr) ? 2 : 0;
}

// One waiting radio group's stations; a failed load is dropped and leaves the link as it is.
bool CEscientMP3::RunRadioLoad(int socket) {
    std::unique_ptr<CEscientProc> load;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (m_radioLoads.empty()) return false;
        load = std::move(m_radioLoads.front());
        m_radioLoads.pop_front();
    }
    if (!load->DoProc(socket, this, nullptr)) return true;
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_finishedRadioLoads.push_back(std::move(load));
    return true;
}
