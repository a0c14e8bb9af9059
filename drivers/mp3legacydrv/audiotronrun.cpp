// The AudioTron's thread: one short connection per request (a command when one waits, else the
// status query), with the stream fed in every pass of every wait.
#include <algorithm>
#include <string_view>

#include "common/httpreply.h"
#include "common/qmtime.h"
#include "drivers/mp3legacydrv/audiotron.h"
#include "platform/socket.h"

namespace {

constexpr std::uint32_t kFeedPauseMs = 10;
constexpr std::uint32_t kConnectPassMs = 50;
constexpr std::uint32_t kReplyPassMs = 1;

void CloseLink(int socket) {
    platform::ShutdownSocketBoth(socket);
    platform::CloseSocketHandle(socket);
}

}  // namespace

void CAudioTron::FeedOrPause() {
    if (!FeedStream()) QMSleep(kFeedPauseMs);
}

bool CAudioTron::IdleWait() {
    CQMTimer idle;
    const std::uint32_t poll = PollInterval();
    while (poll > 0 && !HasCommand() && idle.Elapsed() < poll) {
        if (ShutDownFlag()) return false;
        FeedOrPause();
    }
    return !ShutDownFlag();
}

int CAudioTron::Run() {
    std::vector<char> buffer(kReplyBytes + 1);
    while (IdleWait()) RunCycle(buffer);
    return 0;
}

void CAudioTron::RunCycle(std::vector<char>& buffer) {
    Connecting(1);
    Connected(0);
    AddNConnectionAttempts(1);
    platform::SocketAddress address;
    const int socket = GetSOCKADDR_IN(&address) ? platform::OpenStreamSocket() : -1;
    const auto failed = [this] {
        SetLinkState(kConnectFailed);
        Connected(0);
        Connecting(0);
        ConnectionError(1);
        AddNConnectionFailures(1);
    };
    if (socket < 0) {
        failed();
        // An address that does not resolve is tried again after a pause, not in a spin.
        QMSleep(kConnectPassMs);
        return;
    }
    platform::SetSocketNonBlocking(socket, true);
    platform::ConnectSocket(socket, address);
    CQMTimer timer;
    for (;;) {
        if (!FeedStream()) QMSleep(kFeedPauseMs);
        QMSleep(kConnectPassMs);
        // A refused connection is writable too; only one without a pending error is up.
        if (ReadyToSend(socket)) {
            if (platform::SocketPendingError(socket) == 0) break;
            failed();
            CloseLink(socket);
            return;
        }
        if (ShutDownFlag() || timer.Elapsed() > kWaitMs) {
            failed();
            CloseLink(socket);
            return;
        }
    }
    SetLinkState(kConnected);
    ConnectionError(0);
    Connecting(0);
    Connected(1);

    const bool command = HasCommand() != 0;
    bool sent;
    if (command) {
        sent = ProcessCommand(socket) != 0;
        SetBusy(1);
    } else {
        sent = ProcessStatusQuery(socket) != 0;
    }
    bool complete = false;
    bool abandoned = false;
    int filled = 0;
    timer.Restart();
    while (sent && !complete) {
        const int waiting = platform::SocketReadableCount(socket);
        if (waiting < 0) break;
        if (waiting > kReplyBytes - filled) {
            // A reply longer than the buffer is no status and no answer: dropped with its link.
            platform::ReceiveWaiting(socket, buffer.data(), std::min(waiting, kReplyBytes), false);
            Trace("Reply of more than %d bytes dropped", kReplyBytes);
            SetBusy(0);
            abandoned = true;
            break;
        }
        if (waiting > 0) {
            AddNReceives(1);
            const int n = platform::ReceiveWaiting(socket, buffer.data() + filled, waiting, false);
            if (n <= 0) {
                AddNReceiveErrors(1);
                break;
            }
            AddNBytesReceived(n);
            filled += n;
            complete = HTTPFindEOF(std::string_view(buffer.data(), static_cast<std::size_t>(filled)), nullptr);
        } else {
            char peek;
            if (platform::ReceiveWaiting(socket, &peek, 1, true) == 0) complete = true;
        }
        if (complete) break;
        if (!FeedStream()) QMSleep(kFeedPauseMs);
        if (ShutDownFlag()) break;
        QMSleep(kReplyPassMs);
        if (timer.Elapsed() > kWaitMs) break;
    }
    if (abandoned) {
        SetLinkState(kLinkError);
        CloseLink(socket);
        Connected(0);
        return;
    }
    buffer[static_cast<std::size_t>(filled)] = '\0';
    CloseLink(socket);
    Connected(0);
    SetLinkState(kClosed);
    if (command) SetBusy(0);
    if (!complete) {
        if (command && !ShutDownFlag()) RequeueCommand();
        return;
    }
    if (!command) ProcessStatusResponse(buffer.data(), filled);
    QMSleep(kReplyPassMs);
}
