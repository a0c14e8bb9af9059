#include "varkel/links/networkexchangeloop.h"

#include <algorithm>

#include "platform/tcpsocket.h"
#include "varkel/links/commwake.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/qmtimer.h"

int CNetworkExchangeLoop::Run() {
    CQMTimer idle;
    bool first = true;
    while (!ShutDownFlag()) {
        const std::uint32_t poll = PollInterval();
        if (!first && poll > 0 && !HasCommand() && idle.Elapsed() < poll) {
            CCommWake::LoopPause(std::min(kPassMs, poll - idle.Elapsed()));
            continue;
        }
        first = false;
        idle.Restart();
        RunExchange();
    }
    return 0;
}

int CNetworkExchangeLoop::RunExchange() {
    const int socket = ConnectAsync();
    if (socket < 0) return 0;
    const bool command = HasCommand() != 0;
    std::string reply;
    const bool done = (command ? ProcessCommand(socket) : ProcessStatusQuery(socket)) &&
                      ReadHTTPReply(socket, ReplyEndText(), kReplyMs, kMaxReplyBytes, &reply,
                                    [this] { return ShutDownFlag() != 0; });
    platform::SocketClose(socket);
    Connected(0);
    CNetworkBridge* bridge = NetworkBridge();
    if (!done || reply.empty()) {
        if (bridge) bridge->AddNReceiveErrors();
        SetLinkState(CGeneralCommThread::kLinkError);
        return 0;
    }
    if (bridge) {
        bridge->AddNReceives();
        bridge->AddNBytesReceived(static_cast<int>(reply.size()));
    }
    SetLinkState(CGeneralCommThread::kClosed);
    const int length = static_cast<int>(reply.size());
    if (command) ProcessCommandResponse(reply.c_str(), length);
    else ProcessStatusResponse(reply.c_str(), length);
    return 1;
}
