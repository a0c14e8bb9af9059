#include "common/httpreply.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/waitguard.h"
#include "platform/fdwait.h"
#include "platform/tcpsocket.h"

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

}  // namespace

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
    const platform::WaitGuard guard("ReadHTTPReply");
    char buffer[4096];
    while (static_cast<int>(reply->size()) < maxBytes) {
        guard.Check();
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
