#include "common/connectstatus.h"
#include "common/networkutilities.h"
#include "common/qmserver.h"
#include "common/relayrequest.h"
#include "common/servicehost.h"
#include "common/servicelink.h"
#include "common/tickdifference.h"

// The relay server: puts a remote client through to its controller and hands it a challenge.

namespace {
// The controller port this connection asks the relay for.
constexpr std::uint16_t kRelayedControllerPort = 443;
constexpr std::uint32_t kChallengeTimeoutMs = 10000;
constexpr std::uint32_t kChallengePollMs = 25;
constexpr int kChallengeSize = 32;
}  // namespace

platform::SocketHandle CQMServer::ConnectRelay(CConnectStatus* status, const CQMString& systemName,
                                               CQMString& challenge) {
    Status(status, CQMString("Connecting to Relay Server..."));
    platform::SocketHandle socket = m_pServiceLink->OpenServiceLink(RelayServerPort());
    if (socket == platform::kNoSocket) {
        Status(status, CQMString("ERROR: Cannot connect to RelayServer"));
        return platform::kNoSocket;
    }
    Status(status, CQMString("Connected to RelayServer, Getting Challenge"));
    QMT_RELAY_REQUEST request = MakeRelayRequest(systemName, kRelayedControllerPort);
    if (platform::SendOnSocket(socket, &request, sizeof request) != static_cast<int>(sizeof request)) {
        Status(status, CQMString("ERROR: Can't send connection message"));
        CloseSocket(socket);
        return platform::kNoSocket;
    }
    Status(status, CQMString("Waiting for response from relay server..."));
    if (!WaitForRelayChallenge(socket, challenge, status)) {
        Status(status, CQMString("ERROR: Could not connect to system via Relay Server"));
        CloseSocket(socket);
        return platform::kNoSocket;
    }
    return socket;
}

// The relay's answer is exactly 32 bytes: a zero-terminated challenge text.
int CQMServer::WaitForRelayChallenge(platform::SocketHandle socket, CQMString& challenge, CConnectStatus* status) {
    std::uint32_t start = platform::TickCount();
    while (TicksSince(start) < kChallengeTimeoutMs) {
        if (status && !status->KeepGoing()) return 0;
        int available = platform::SocketReadableCount(socket);
        if (available < 0) return 0;
        if (available >= kChallengeSize) {
            char text[kChallengeSize];
            if (platform::ReceiveOnSocket(socket, text, kChallengeSize) != kChallengeSize) return 0;
            text[kChallengeSize - 1] = '\0';
            challenge = CQMString(text);
            return 1;
        }
        platform::Sleep(kChallengePollMs);
    }
    return 0;
}
