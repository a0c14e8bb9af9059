/*
 * Keeps the TCP connection to the media server and does all reading and writing on it from one
 * loop. Run connects, then calls Step over and over; each Step either takes in waiting bytes or,
 * when the socket is quiet, loads one list or else runs one job and sends one document. Other
 * threads only add to the queues, which the link's own lock guards, and the socket is used with
 * that lock released. A 0 from Step means the connection is finished: Run closes it and connects
 * again.
 */
#include "drivers/russounddrv/sms3interface.h"

#include <algorithm>
#include <cstdlib>

#include "common/qmtime.h"
#include "drivers/russounddrv/sms3stream.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/networkbridge.h"

namespace {
constexpr const char* kSource = "sms3i";
constexpr std::uint32_t kReplyPollMs = 20;
}  // namespace

CSMS3Interface::CSMS3Interface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, 4096, 5000),
      m_receiver(*this, [this](const std::string& document) { HandleDocument(document); }) {}

CSMS3Interface::~CSMS3Interface() = default;

// The cast passes over clients of other classes; null means that no stream here has the id.
CSMS3Stream* CSMS3Interface::StreamById(int id) {
    for (int i = 0, n = NClients(); i < n; ++i) {
        auto* stream = dynamic_cast<CSMS3Stream*>(Client(i));
        if (stream && stream->DeviceNetID() == id) return stream;
    }
    return nullptr;
}

// Every connection, and every loss of one, asks for the totals again once the idle loop runs.
void CSMS3Interface::Connected(int connected) {
    {
        // The lock covers just the flag and is released before the base class is told.
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_bStartUp = 1;
    }
    CDeviceNetwork::Connected(connected);
}

int CSMS3Interface::CanAccept(int typeId) { return typeId == kStreamType ? 1 : 0; }

void CSMS3Interface::AddJob(std::unique_ptr<CSMS3Job> job) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_jobs.push_back(std::move(job));
}

void CSMS3Interface::GetAlbumArt(CSMS3Stream* stream, const std::string& file, int requestId, const std::string& first,
                                 const std::string& second, const std::string& path) {
    Trace("HandleGetAlbumArt");
    AddJob(std::make_unique<CSMS3GetAlbumArt>(stream, file, requestId, first, second, path));
}

void CSMS3Interface::PostPage(std::unique_ptr<CXMLPage> page) {
    if (!page) return;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_outgoing.push_back(std::move(page));
}

int CSMS3Interface::IsBusy() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // A single waiting document does not count as busy, two do. Jobs still waiting in m_jobs are
    // not looked at, only the one running.
    return m_pCurrent || m_pCurrentQuery || m_outgoing.size() > 1 || !m_pending.empty() ? 1 : 0;
}

int CSMS3Interface::TrackTotal() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_nTrackTotal;
}

int CSMS3Interface::PlaylistTotal() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_nPlaylistTotal;
}

int CSMS3Interface::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return 0;
    int socket = -1;
    m_linkTimer.Restart();
    while (!bridge->ShutDownFlag()) {
        // A failed connect leaves the socket negative, so the next attempt follows after the 50 ms
        // pause.
        if (socket < 0) {
            if (bridge->TCPPort() == 0) bridge->SetTCPPort(kDefaultPort);
            socket = bridge->ConnectTCP();
            if (socket >= 0) m_linkTimer.Restart();
        } else if (m_linkTimer.Elapsed() > kSilenceMs) {
            Trace(". SMS3 silent, closing the connection");
            CloseSocket(socket);
        }
        if (socket >= 0 && !Step(socket)) CloseSocket(socket);
        QMSleep(kPauseMs);
    }
    // At shutdown the socket is closed directly, so LostConnection is not reported for a link that
    // stops on purpose.
    if (socket >= 0) platform::SocketClose(socket);
    return 0;
}

// The socket is passed by reference so that Run sees -1 and connects again. Clearing the receiver
// keeps the start of a document cut off by the loss from being joined to the first bytes of the
// next connection.
void CSMS3Interface::CloseSocket(int& socket) {
    platform::SocketClose(socket);
    socket = -1;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_receiver.Clear();
    }
    if (CNetworkBridge* bridge = NetworkBridge()) bridge->LostConnection();
}

int CSMS3Interface::Step(int socket) {
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    // Input goes first: while bytes wait, no list, job or document is started, so what has already
    // arrived is not mistaken for part of a later reply.
    if (waiting > 0) {
        char buffer[4096];
        const std::size_t room = m_receiver.Room(static_cast<std::size_t>(waiting));
        // One pass reads at most 4096 bytes, or less if the receiver has less room; 10000 waiting
        // bytes need at least three passes.
        const int got = platform::SocketRecv(socket, buffer, static_cast<int>(std::min(room, sizeof buffer)));
        if (got > 0) {
            if (CBridge* comm = CommThread()) {
                comm->AddNReceives(1);
                comm->AddNBytesReceived(got);
            }
            m_linkTimer.Restart();
            m_receiver.Take(buffer, static_cast<std::size_t>(got));
        }
        return 1;
    }
    // Zero waiting bytes can also mean that the server has closed. A peek of 0 tells that, 1 means
    // a byte came in just now and is left for the next pass, and a negative result means an open
    // but quiet socket, free for work.
    char peek;
    const int n = platform::SocketPeek(socket, &peek, 1);
    if (n == 0) return 0;
    if (n == 1) return 1;
    // A waiting list takes the whole pass, so jobs and documents go out only once m_pending is
    // empty.
    if (const int ran = RunNextQuery(socket); ran >= 0) return ran;
    RunNextJob(socket);
    return SendNextPage(socket);
}

// -1 when no list waits, else 0 when the list failed (which ends the connection) and 1 otherwise.
int CSMS3Interface::RunNextQuery(int socket) {
    std::shared_ptr<CSMS3Query> query;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_pending.empty()) return -1;
        // The list moves from waiting to current under one lock, so IsBusy has no moment in which
        // it sees neither. DoProc then runs unlocked, because it may wait for the server for many
        // seconds.
        query = m_pending.front();
        m_pending.erase(m_pending.begin());
        m_pCurrentQuery = query;
    }
    query->DoProc(*this, socket);
    if (query->State() == CSMS3Query::kLoading) AssertWrap(kSource, 1709);
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // Failed lists go here too: FinishQueries, on the idle pass, decides between delivery, another
    // try and removal.
    m_finished.push_back(query);
    m_pCurrentQuery.reset();
    return query->State() == CSMS3Query::kFailed ? 0 : 1;
}

std::shared_ptr<CSMS3Query> CSMS3Interface::FindQuery(int type, int p1, int p2) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (const auto& query : m_cache)
        if (query->IsType(type, p1, p2)) return query;
    return nullptr;
}

void CSMS3Interface::ClientGone(const CServerClient* client) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (const auto& query : m_cache) query->RemoveClient(client);
    // The list being loaded need not be in the cache, so it is asked separately.
    if (m_pCurrentQuery) m_pCurrentQuery->RemoveClient(client);
}

std::shared_ptr<CSMS3Query> CSMS3Interface::ParentQuery(int type, int p1, int p2, int socket) {
    std::shared_ptr<CSMS3Query> query = FindQuery(type, p1, p2);
    if (query && (query->State() == CSMS3Query::kLoaded || query->State() == CSMS3Query::kSendable)) return query;
    const bool cached = query != nullptr;
    // A new list enters the cache only after it has loaded, so a failure leaves no trace of it. A
    // cached one that is not ready is loaded again in place and keeps its entry, even if that
    // fails.
    if (!cached) query = std::make_shared<CSMS3Query>(type, p1, p2);
    if (!query->DoProc(*this, socket)) return nullptr;
    if (!cached) {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_cache.push_back(query);
    }
    return query;
}

void CSMS3Interface::AddProgress(const std::shared_ptr<CSMS3Query>& query) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // A list is noted once however often it reports before the next idle pass, which reads the
    // percentage as it stands then.
    if (std::find(m_progress.begin(), m_progress.end(), query) == m_progress.end()) m_progress.push_back(query);
}

void CSMS3Interface::RunNextJob(int socket) {
    std::unique_ptr<CSMS3Job> job;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_jobs.empty()) return;
        job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // The local job owns the object and m_pCurrent only points to it. The pointer is cleared
        // before the job is destroyed at the end of the function, so it does not outlive its
        // object.
        m_pCurrent = job.get();
    }
    // The job's result is not used; a broken socket shows up in the following Step.
    job->DoProc(*this, socket);
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_pCurrent = nullptr;
}

int CSMS3Interface::SendNextPage(int socket) {
    std::unique_ptr<CXMLPage> page;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_outgoing.empty()) return 1;
        // The document leaves the queue before it is sent, so one whose sending fails is not
        // repeated on the next connection.
        page = std::move(m_outgoing.front());
        m_outgoing.pop_front();
    }
    Trace(" ");
    CBridge* comm = CommThread();
    int count = 0;
    if (!page->Send(this, socket, count)) {
        if (comm) comm->AddNSendErrors(1);
        return 0;
    }
    // Without the end byte the server could not tell where this document stops and the next
    // begins.
    if (platform::SocketSend(socket, &CSMS3Receiver::kEnd, 1) != 1) return 0;
    if (comm) {
        comm->AddNSends(1);
        comm->AddNBytesSent(count);
    }
    return 1;
}

// Status documents go to their streams at once, on this thread; the rest waits for the idle loop.

void CSMS3Interface::TraceLines(const char* format, const std::string& text) {
    if (!TraceOn()) return;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Trace(format, text.substr(start, end - start).c_str());
        // Runs of line breaks are skipped as one, so two lines with an empty one between them give
        // two trace entries.
        start = text.find_first_not_of("\r\n", end);
        if (start == std::string::npos) break;
    }
}

void CSMS3Interface::HandleDocument(const std::string& text) {
    TraceLines("XMLIN: %s", text);
    auto page = std::make_unique<CXMLPage>(text.data(), static_cast<int>(text.size()));
    // A document with QueryData answers a request and holds no stream status. In the others, each
    // child of MediaServerStatus that names a known stream goes to that stream; children without
    // an id or with an unknown one are passed over.
    if (!page->FindElement("QueryData")) {
        for (int e = 0; e < page->Count(); ++e) {
            const CXMLData* status = page->Element(e);
            if (!XMLNameEquals(status->Name(), "MediaServerStatus")) continue;
            for (int c = 0; c < status->Count(); ++c) {
                const CXMLData* stream = status->Child(c);
                std::string id;
                if (!stream->GetText("Stream", id)) continue;
                if (CSMS3Stream* target = StreamById(XMLNumber(id))) target->ProcessStatusXML(*stream);
            }
        }
    }
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // Status documents are queued as well; TakeReceived later discards what is not a "whatsnext"
    // reply.
    m_received.push_back(std::move(page));
}

std::unique_ptr<CXMLPage> CSMS3Interface::Ask(int socket, const CXMLPage& page, std::string_view type) {
    int count = 0;
    if (!page.Send(this, socket, count)) return nullptr;
    if (platform::SocketSend(socket, &CSMS3Receiver::kEnd, 1) != 1) return nullptr;
    return WaitReply(socket, type);
}

// The reply is read a byte at a time, so that what the server sends after it stays on the socket.
// Documents of another type, status documents among them, are dropped meanwhile; a document that
// does not fit the buffer ends the wait, and so does the link's stopping.
std::unique_ptr<CXMLPage> CSMS3Interface::WaitReply(int socket, std::string_view type) {
    std::string buffer;
    CQMTimer quiet;
    CNetworkBridge* bridge = NetworkBridge();
    while (!bridge || !bridge->ShutDownFlag()) {
        const int waiting = platform::SocketBytesWaiting(socket);
        if (waiting < 0) return nullptr;
        if (waiting == 0) {
            char peek;
            if (platform::SocketPeek(socket, &peek, 1) == 0) return nullptr;
            // The 30 seconds count from the last byte received, not from the request, so a long
            // reply that keeps arriving is not cut off.
            if (quiet.Elapsed() > kReplyWaitMs) {
                Trace(". no reply to %.*s", static_cast<int>(type.size()), type.data());
                return nullptr;
            }
            QMSleep(kReplyPollMs);
            continue;
        }
        char byte;
        if (platform::SocketRecv(socket, &byte, 1) != 1) return nullptr;
        quiet.Restart();
        // Replies read here bypass Step, so the link timer must be restarted here as well, or Run
        // could take a long load for silence.
        m_linkTimer.Restart();
        if (byte != CSMS3Receiver::kEnd) {
            // A document of exactly kBufferSize bytes still passes, since its end byte is not
            // stored; one byte more gives up.
            if (buffer.size() >= CSMS3Receiver::kBufferSize) {
                Trace("Error: reply larger than %d bytes", static_cast<int>(CSMS3Receiver::kBufferSize));
                return nullptr;
            }
            buffer += byte;
            continue;
        }
        TraceLines("XMLIN: %s", buffer);
        auto reply = std::make_unique<CXMLPage>(buffer.data(), static_cast<int>(buffer.size()));
        buffer.clear();
        std::string replyType;
        // After a document of another type the loop goes on with an empty buffer and the timer
        // running from its last byte.
        if (reply->GetText("Type", replyType) && XMLNameEquals(replyType, type)) return reply;
    }
    return nullptr;
}
