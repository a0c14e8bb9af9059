#include "varkel/links/httpexchange.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/tcpsocket.h"
#include "varkel/runtime/narrowtext.h"

namespace {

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
