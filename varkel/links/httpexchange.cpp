#include "varkel/links/httpexchange.h"

#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/fdwait.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr std::uint32_t kSliceMs = 5;

// The Content-Length the header block names, or -1 when it names none.
long ContentLength(std::string_view head) {
    constexpr std::string_view kField = "content-length:";
    for (std::size_t at = 0; at < head.size();) {
        const std::size_t end = std::min(head.find('\n', at), head.size());
        std::string name(head.substr(at, std::min(kField.size(), end - at)));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == kField) {
            const std::string value(head.substr(at + kField.size(), end - at - kField.size()));
            char* stop = nullptr;
            const long length = std::strtol(value.c_str(), &stop, 10);
            return stop != value.c_str() && length >= 0 ? length : -1;
        }
        at = end + 1;
    }
    return -1;
}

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

}  // namespace

CHTTPSettings& HTTPSettings() {
    static CHTTPSettings settings;
    return settings;
}

bool HTTPFindEOF(std::string_view reply, const char* endText) {
    if (endText && *endText && reply.find(endText) != std::string_view::npos) return true;
    const std::size_t headEnd = reply.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return false;
    const long length = ContentLength(reply.substr(0, headEnd + 2));
    return length >= 0 && reply.size() - (headEnd + 4) >= static_cast<std::size_t>(length);
}

bool ReadHTTPReply(int socket, const char* endText, std::uint32_t waitMs, int maxBytes, std::string* reply,
                   const std::function<bool()>& stop) {
    std::uint32_t lastByte = platform::TickCount();
    char buffer[4096];
    while (static_cast<int>(reply->size()) < maxBytes) {
        if (HTTPFindEOF(*reply, endText)) return true;
        if ((stop && stop()) || platform::TickCount() - lastByte >= waitMs) return false;
        if (!platform::WaitReadableReal(socket, kSliceMs)) continue;
        const int room = std::min<int>(static_cast<int>(sizeof buffer), maxBytes - static_cast<int>(reply->size()));
        const int n = platform::SocketRecv(socket, buffer, room);
        if (n == 0) return true;
        if (n < 0) {
            if (platform::SocketBytesWaiting(socket) < 0) return false;
            continue;
        }
        reply->append(buffer, static_cast<std::size_t>(n));
        lastByte = platform::TickCount();
    }
    return true;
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
    return reply.empty() ? nullptr : new CHTMLPage(std::move(reply));
}
