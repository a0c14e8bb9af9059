// The XiVA3 link's thread: connect and subscribe, frame what arrives and route it, and between
// arrivals send a command, run a procedure or load a list; the replies those wait for are read
// here, under the socket lock that direct exchanges of other threads take too.
#include <algorithm>
#include <cstring>
#include <utility>

#include "common/qmbytewait.h"
#include "common/qmtime.h"
#include "drivers/imergedrv/imergemsinterface.h"
#include "platform/tcpsocket.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "imergeXiVA3i";
constexpr std::uint32_t kByteWaitMs = 10;
// The shortest text a reply line can be.
constexpr std::size_t kMinLine = 7;
}  // namespace

CImergeMSInterfaceTCP::CImergeMSInterfaceTCP(CDeviceInterfaceDef* def)
    : CImergeMSInterface(def),
      m_framer(*this, [this](const char* message, int length) { Dispatch(message, length); }, CImergeStreamFramer::kXiVA3) {}

int CImergeMSInterfaceTCP::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return 0;
    m_framer.Clear();
    m_nSocket = -1;
    while (!bridge->ShutDownFlag()) {
        if (m_nSocket < 0) {
            FlushCommands();
            if (bridge->TCPPort() == 0) bridge->SetTCPPort(kDefaultPort);
            const int socket = bridge->ConnectTCP();
            if (socket >= 0) {
                std::lock_guard<std::recursive_mutex> lock(m_socketLock);
                m_nSocket = socket;
                RestartReceiveTimer();
                Trace("Imerge Connected OK");
                QueueCommand(std::make_unique<CImergeCommand>(0, "$PING$<RESET>"));
                ConfigureImergeUpdates();
            }
        }
        if (m_nSocket >= 0) {
            std::lock_guard<std::recursive_mutex> lock(m_socketLock);
            if (!Pass(m_nSocket) || std::exchange(m_bSilent, false)) {
                m_framer.Clear();
                platform::SocketClose(m_nSocket);
                m_nSocket = -1;
                bridge->LostConnection();
            }
        }
        QMSleep(kPauseMs);
    }
    std::lock_guard<std::recursive_mutex> lock(m_socketLock);
    if (m_nSocket >= 0) platform::SocketClose(m_nSocket);
    m_nSocket = -1;
    return 0;
}

int CImergeMSInterfaceTCP::Pass(int socket) {
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    CNetworkBridge* bridge = NetworkBridge();
    if (waiting > 0) {
        auto seen = [&](const char* bytes, int n) {
            bridge->SendPublicSocket(bytes, n);
            RestartReceiveTimer();
        };
        if (m_framer.Receive(socket, static_cast<std::size_t>(waiting), bridge, seen) > 0) return 1;
    } else {
        if (!bridge->ProcessUserCodes() || !bridge->ServicePublicConnections()) return 0;
        char peek;
        const int peeked = platform::SocketPeek(socket, &peek, 1);
        if (peeked == 0) return 0;
        if (peeked == 1) return 1;
    }
    return LinkPass(socket);
}

void CImergeMSInterfaceTCP::OnInterfaceIdle() {
    ServiceIdle();
    KeepAlive();
}

int CImergeMSInterfaceTCP::RunDirect(const std::function<int(int)>& exchange) {
    std::lock_guard<std::recursive_mutex> lock(m_socketLock);
    const int socket = m_nSocket;
    return socket < 0 ? 0 : exchange(socket);
}

int CImergeMSInterfaceTCP::SendCommand(int socket, CImergeCommand* request) {
    if (socket < 0 || !request) return 0;
    if (TraceOn()) {
        Trace(" %d", static_cast<int>(m_sinceSend.Elapsed()));
        Trace("SEND: %s", request->Text());
    }
    m_sinceSend.Restart();
    if (CBridge* comm = CommThread()) {
        comm->AddNSends(1);
        comm->AddNBytesSent(request->Length());
    }
    return platform::SocketSend(socket, request->Text(), request->Length()) == request->Length() ? 1 : 0;
}

int CImergeMSInterfaceTCP::ReadResponse(int socket, CImergeCommand* request, CImergeCommand* reply) {
    if (socket < 0 || !request) return 0;
    const std::uint32_t limit = std::max<std::uint32_t>(static_cast<std::uint32_t>(std::max(request->Timeout(), 0)), kMinReplyWaitMs);
    CNetworkBridge* bridge = NetworkBridge();
    std::string buffer;
    CQMTimer timer;
    while (timer.Elapsed() < limit) {
        if (bridge && bridge->ShutDownFlag()) return 0;
        const int waiting = platform::SocketBytesWaiting(socket);
        if (waiting < 0) return 0;
        if (waiting > 0) {
            if (buffer.size() + static_cast<std::size_t>(waiting) > kResponseSize) {
                Trace("Error: Response Buffer Overrun");
                AssertWrap(kSource, 1729);
                return 0;
            }
            char chunk[kResponseSize];
            const int got = platform::SocketRecv(socket, chunk, waiting);
            if (got < 0) return 0;
            if (got > 0) {
                buffer.append(chunk, static_cast<std::size_t>(got));
                RestartReceiveTimer();
            }
        } else {
            char peek;
            if (platform::SocketPeek(socket, &peek, 1) == 0) return 0;
            QMWaitBytes(socket, kByteWaitMs);
        }
        while (buffer.size() >= kMinLine) {
            const std::size_t end = buffer.find("\r\n");
            if (end == std::string::npos) break;
            const std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 2);
            // Only the request's own dialogue gives it more time: the zones' reports every few
            // seconds would keep an unanswered request waiting for ever.
            if (std::strcmp(ReadHeader(line.c_str()).destination, request->Sender()) == 0) timer.Restart();
            if (const int answer = HandleReplyLine(line.c_str(), static_cast<int>(line.size()), request, reply, line)) {
                // What came after the answer in the same read is the server's next messages.
                if (!buffer.empty()) m_framer.Take(buffer.data(), buffer.size());
                return answer > 0 ? 1 : 0;
            }
        }
    }
    if (TraceOn()) Trace(" %d / %d", static_cast<int>(m_sinceSend.Elapsed()), static_cast<int>(limit));
    Trace("ERROR: Timeout waiting for response");
    if (std::strstr(request->Text(), "$PING$")) m_bSilent = true;
    return 0;
}

int CImergeMSInterfaceTCP::HandleReplyLine(const char* line, int length, CImergeCommand* request, CImergeCommand* reply,
                                           const std::string& buffer) {
    if (TraceOn()) {
        Trace(" %d", static_cast<int>(m_sinceSend.Elapsed()));
        Trace("RECV: %s", line);
    }
    const ImergeHeader header = ReadHeader(line);
    const char* accepted = nullptr;
    bool refused = false;
    if (header.kind == kReplyError && header.letter == request->Letter()) {
        Trace("> ACK ERROR");
        refused = true;
    } else if (request->ExpectedKind() == kReplyUpdate) {
        if (header.kind == kReplyUpdate && std::strcmp(header.destination, request->Sender()) == 0) {
            int pos = header.pos;
            int tag = 0;
            NextTag(line, pos, tag);
            if (tag == kTagError) {
                Trace("> ACK type ERROR");
                refused = true;
            } else if (request->ExpectedTag() <= 0 || tag == request->ExpectedTag()) {
                accepted = request->ExpectedTag() > 0 ? "> ACK type, param" : "> ACK type";
            }
        }
    } else if ((header.kind == kReplyAck || header.kind == kReplyOk) && header.letter == request->Letter()) {
        accepted = "> ACK";
    }
    if (!accepted && !refused) {
        // Play-state and queue reports met on the way still reach the zone players (the server's
        // own to the movie players as zone 20, as the dispatcher routes them).
        if (std::strncmp(header.destination, "audio", 5) == 0)
            ToPlayers(CImergeMSPlayer::Kind::kAudio, header.zone, header.kind, header.letter, line, length + 1);
        else if (std::strcmp(header.destination, "video") == 0)
            ToPlayers(CImergeMSPlayer::Kind::kMovie, header.zone ? header.zone : 20, header.kind, header.letter, line, length + 1);
        return 0;
    }
    if (accepted) Trace(accepted);
    Trace(" ");
    if (reply) reply->SetReply(buffer.data(), static_cast<int>(buffer.size()));
    return accepted ? 1 : -1;
}
