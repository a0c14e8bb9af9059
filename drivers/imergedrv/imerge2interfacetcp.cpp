// The series-2 link's thread: connect, subscribe, frame what arrives, and between arrivals send a
// command, run a procedure or load a query; the replies those wait for are read here.
#include <algorithm>

#include "common/qmtime.h"
#include "drivers/imergedrv/imerge2interface.h"
#include "platform/tcpsocket.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/qmtimer.h"

namespace {
constexpr int kConnectTries = 5;
constexpr std::uint32_t kConnectRetryMs = 1000;
}  // namespace

CImerge2InterfaceTCP::CImerge2InterfaceTCP(CDeviceInterfaceDef* def)
    : CImerge2Interface(def), m_framer(*this, [this](const char* message, int length) { AddIncoming(message, length); }) {}

int CImerge2InterfaceTCP::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return 0;
    m_framer.Clear();
    m_nSocket = -1;
    while (!bridge->ShutDownFlag()) {
        if (m_nSocket < 0) {
            FlushCommands();
            m_bPower = 0;
            if (bridge->TCPPort() == 0) bridge->SetTCPPort(kDefaultPort);
            m_nSocket = bridge->ConnectTCP();
            if (m_nSocket >= 0) {
                Trace("Imerge Connected OK");
                QueueCommand(std::make_unique<CImergeCommand>(0, "$PING$<RESET>"));
                ConfigureImergeUpdates();
            }
        }
        if (m_nSocket >= 0 && !PumpSocket(m_nSocket)) {
            m_framer.Clear();
            platform::SocketClose(m_nSocket);
            m_nSocket = -1;
            bridge->LostConnection();
        }
        QMSleep(kPauseMs);
    }
    if (m_nSocket >= 0) platform::SocketClose(m_nSocket);
    m_nSocket = -1;
    return 0;
}

int CImerge2InterfaceTCP::PumpSocket(int socket) {
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    CBridge* comm = CommThread();
    if (waiting > 0) {
        char buffer[CImergeStreamFramer::kSize];
        const std::size_t room = std::min(m_framer.Room(static_cast<std::size_t>(waiting)), sizeof buffer);
        const int got = platform::SocketRecv(socket, buffer, static_cast<int>(room));
        if (got > 0) {
            if (comm) {
                comm->AddNReceives(1);
                comm->AddNBytesReceived(got);
            }
            m_framer.Take(buffer, static_cast<std::size_t>(got));
        }
        return 1;
    }
    char peek;
    const int peeked = platform::SocketPeek(socket, &peek, 1);
    if (peeked == 0) return 0;
    if (peeked == 1) return 1;
    return LinkPass(socket);
}

int CImerge2InterfaceTCP::HandlePeerSendData(int, const std::uint8_t*, int) {
    // Outside peers are never relayed onto the server's socket.
    return 0;
}

int CImerge2InterfaceTCP::SendCommand(int socket, CImergeCommand* request) {
    if (socket < 0 || !request) return 0;
    Trace("SEND: %s", request->Text());
    if (CBridge* comm = CommThread()) {
        comm->AddNSends(1);
        comm->AddNBytesSent(request->Length());
    }
    return platform::SocketSend(socket, request->Text(), request->Length()) == request->Length() ? 1 : 0;
}

int CImerge2InterfaceTCP::WaitData(int socket, char& byte) {
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return -1;
    if (waiting == 0) {
        char peek;
        if (platform::SocketPeek(socket, &peek, 1) == 0) return -1;
        QMSleep(kByteWaitMs);
        return 0;
    }
    return platform::SocketRecv(socket, &byte, 1) == 1 ? 1 : -1;
}

int CImerge2InterfaceTCP::ReadResponse(int socket, CImergeCommand* request, CImergeCommand* reply) {
    if (socket < 0 || !request) return 0;
    CImergeLineReader reader(*this);
    CQMTimer quiet;
    CNetworkBridge* bridge = NetworkBridge();
    std::string line;
    while (quiet.Elapsed() < kReplyWaitMs) {
        if (bridge && bridge->ShutDownFlag()) return 0;
        char byte = 0;
        const int got = WaitData(socket, byte);
        if (got < 0) return 0;
        if (got == 0 || !reader.Add(byte, line)) continue;
        quiet.Restart();
        if (const int answer = HandleReplyLine(line, request, reply)) return answer > 0 ? 1 : 0;
    }
    Trace("ERROR: Timeout waiting for response");
    return 0;
}

int CImerge2InterfaceTCP::HandleReplyLine(const std::string& line, CImergeCommand* request, CImergeCommand* reply) {
    Trace("RECV: %s", line.c_str());
    const char* text = line.c_str();
    const ImergeHeader header = ReadHeader(text);
    const int kind = header.kind;
    int pos = header.pos;
    if (header.letter != request->Letter()) {
        AddIncoming(text, static_cast<int>(line.size()));
        return 0;
    }
    const char* accepted = nullptr;
    if (kind == kReplyError) {
        Trace("> ACK ERROR");
    } else {
        if (request->Forward()) AddIncoming(text, static_cast<int>(line.size()));
        if (request->ExpectedKind() > 0) {
            if (kind == request->ExpectedKind()) {
                int tag = 0;
                if (request->ExpectedTag() <= 0)
                    accepted = "> ACK type";
                else if (NextTag(text, pos, tag) && tag == request->ExpectedTag())
                    accepted = "> ACK type, param";
            }
        } else if (kind == kReplyOk || kind == kReplyAck) {
            accepted = "> ACK";
        }
        if (!accepted) return 0;
        Trace(accepted);
    }
    Trace(" ");
    if (reply) reply->SetReply(text, static_cast<int>(line.size()));
    return accepted ? 1 : -1;
}

int CImerge2InterfaceTCP::RunOnExtraConnection(CImergeProc* proc) {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge || !proc) return 0;
    int socket = -1;
    for (int attempt = 0; attempt < kConnectTries && socket < 0; ++attempt) {
        socket = platform::TcpConnect(bridge->Address(), bridge->TCPPort(), CNetworkBridge::kConnectTimeoutMs);
        if (socket < 0) QMSleep(kConnectRetryMs);
    }
    proc->DoProc(this, socket);
    if (socket >= 0) platform::SocketClose(socket);
    return 1;
}
