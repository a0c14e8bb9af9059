#include "varkel/links/httpexchange.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/fdwait.h"
#include "platform/tcpsocket.h"
#include "platform/waitguard.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr std::uint32_t kSliceMs = 5;
constexpr int kPeekBytes = 4096;

// The host and port of "a.b.c.d[:p]"; false for an empty host or a bad port.
bool SplitAddress(const std::string& address, int defaultPort, std::string& host, int& port) {
    const std::size_t colon = address.find(':');
    host = address.substr(0, colon);
    port = defaultPort;
    if (colon != std::string::npos) {
        char* stop = nullptr;
        const long given = std::strtol(address.c_str() + colon + 1, &stop, 10);
        if (*stop != '\0') return false;
        port = static_cast<int>(given);
    }
    return !host.empty() && port > 0 && port < 65536;
}

// The reply with a chunked body joined; any other as it came.
std::string Joined(std::string reply) {
    const std::size_t headEnd = reply.find("\r\n\r\n");
    std::string data;
    if (headEnd == std::string::npos || !IsChunkedReply(std::string_view(reply).substr(0, headEnd + 2)) ||
        !JoinChunks(std::string_view(reply).substr(headEnd + 4), &data, nullptr))
        return reply;
    reply.resize(headEnd + 4);
    return reply + data;
}

constexpr std::uint32_t kConnectSliceMs = 10;

}  // namespace

CHTTPSettings& HTTPSettings() {
    static CHTTPSettings settings;
    return settings;
}

CHTMLPage* DoHTTPExchange(const CQMString& address, const char* request, const char* endText, int value, int port) {
    std::string host;
    int hostPort = 0;
    if (!request || !SplitAddress(NarrowText(address), port, host, hostPort)) return nullptr;
    const CHTTPSettings settings = HTTPSettings();
    const int socket = platform::TcpConnect(host, hostPort, settings.connectMs);
    if (socket < 0) return nullptr;
    const int length = static_cast<int>(std::strlen(request)) + 1;
    std::string reply;
    if (platform::SocketSend(socket, request, length) == length) {
        const std::uint32_t wait = static_cast<std::uint32_t>(value > 0 ? value : 1) * settings.replyMsPerUnit;
        ReadHTTPReply(socket, endText, wait, settings.maxPageBytes, &reply);
    }
    platform::SocketClose(socket);
    return reply.empty() ? nullptr : new CHTMLPage(Joined(std::move(reply)));
}

bool AsyncConnect(int socket, const platform::SocketAddress& address, const std::atomic<bool>* stop, std::uint32_t ms) {
    if (socket < 0 || (stop && stop->load()) || !platform::SetSocketNonBlocking(socket, true)) return false;
    if (!platform::ConnectSocket(socket, address)) {
        if (platform::LastSocketError() != platform::kSocketInProgress) return false;
        bool ready = false;
        for (std::uint32_t waited = 0; !ready && waited < ms; waited += kConnectSliceMs) {
            if (stop && stop->load()) return false;
            const std::uint32_t slice = std::min(kConnectSliceMs, ms - waited);
            const int result = platform::WaitForSocket(socket, platform::SocketReady::Writable, std::int64_t{slice} * 1000);
            if (result < 0) return false;
            ready = result > 0;
        }
        if (!ready || platform::SocketPendingError(socket) != 0) return false;
    }
    platform::SetSocketNoDelay(socket, true);
    return true;
}

CHTMLPage* DoHTTPExchangeSocket(int socket, const char* request, const char* endText, int value) {
    if (!request || !endText || !*endText || socket < 0) return nullptr;
    const int length = static_cast<int>(std::strlen(request));
    if (platform::SocketSend(socket, request, length) != length) return nullptr;
    const std::string end(endText);
    const std::uint32_t wait = static_cast<std::uint32_t>(value > 0 ? value : 1) * HTTPSettings().replyMsPerUnit;
    const int most = HTTPSettings().maxPageBytes;
    const platform::WaitGuard guard("DoHTTPExchangeSocket");
    std::string reply;
    std::uint32_t lastByte = platform::TickCount();
    char peeked[kPeekBytes];
    while (static_cast<int>(reply.size()) < most) {
        guard.Check();
        if (platform::TickCount() - lastByte >= wait) return nullptr;
        if (!platform::WaitReadableReal(socket, kSliceMs)) continue;
        const int n = platform::SocketPeek(socket, peeked, kPeekBytes);
        if (n == 0) return nullptr;
        if (n < 0) {
            if (platform::SocketBytesWaiting(socket) < 0) return nullptr;
            continue;
        }
        // Only the bytes through the end text are taken off the socket.
        const std::size_t from = reply.size() >= end.size() ? reply.size() - end.size() + 1 : 0;
        std::string held = reply + std::string(peeked, static_cast<std::size_t>(n));
        const std::size_t found = held.find(end, from);
        const int take = found == std::string::npos ? n : static_cast<int>(found + end.size() - reply.size());
        const int got = platform::SocketRecv(socket, peeked, take);
        if (got <= 0) return nullptr;
        reply.append(peeked, static_cast<std::size_t>(got));
        lastByte = platform::TickCount();
        if (found != std::string::npos && got == take) return new CHTMLPage(std::move(reply));
    }
    return nullptr;
}
