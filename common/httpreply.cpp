#include "common/httpreply.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/clock.h"
#include "platform/waitguard.h"
#include "platform/fdwait.h"
#include "platform/tcpsocket.h"

namespace {

constexpr std::uint32_t kSliceMs = 5;

// The value of the header block's field (its name in lower case with the colon), or nothing.
std::optional<std::string> FieldValue(std::string_view head, std::string_view field) {
    for (std::size_t at = 0; at < head.size();) {
        const std::size_t end = std::min(head.find('\n', at), head.size());
        std::string name(head.substr(at, std::min(field.size(), end - at)));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == field) return std::string(head.substr(at + field.size(), end - at - field.size()));
        at = end + 1;
    }
    return std::nullopt;
}

// The Content-Length the header block names, or -1 when it names none.
long ContentLength(std::string_view head) {
    const std::optional<std::string> value = FieldValue(head, "content-length:");
    if (!value) return -1;
    char* stop = nullptr;
    const long length = std::strtol(value->c_str(), &stop, 10);
    return stop != value->c_str() && length >= 0 ? length : -1;
}

// A chunk's size line: hex digits, then an extension after ";" or blanks; -1 when it is none.
long ChunkSize(std::string_view line) {
    long size = 0;
    std::size_t digits = 0;
    for (; digits < line.size() && std::isxdigit(static_cast<unsigned char>(line[digits])); ++digits) {
        // More digits than any size a reply may have: damage.
        if (digits == 8) return -1;
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[digits])));
        size = size * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
    }
    if (digits == 0) return -1;
    const std::string_view rest = line.substr(digits);
    return rest.empty() || rest[0] == ';' || rest[0] == ' ' || rest[0] == '\t' ? size : -1;
}

}  // namespace

bool IsChunkedReply(std::string_view head) {
    const std::optional<std::string> value = FieldValue(head, "transfer-encoding:");
    if (!value) return false;
    std::string lower(*value);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("chunked") != std::string::npos;
}

bool JoinChunks(std::string_view body, std::string* joined, std::size_t* used) {
    std::string data;
    for (std::size_t at = 0;;) {
        const std::size_t lineEnd = body.find("\r\n", at);
        if (lineEnd == std::string_view::npos) return false;
        const long size = ChunkSize(body.substr(at, lineEnd - at));
        if (size < 0) return false;
        if (size == 0) {
            // The trailer's fields, if any, end at a blank line.
            const std::size_t end = body.find("\r\n\r\n", lineEnd);
            if (end == std::string_view::npos) return false;
            if (joined) *joined = std::move(data);
            if (used) *used = end + 4;
            return true;
        }
        const std::size_t start = lineEnd + 2;
        if (body.size() - start < static_cast<std::size_t>(size) + 2 ||
            body.substr(start + static_cast<std::size_t>(size), 2) != "\r\n")
            return false;
        data.append(body.substr(start, static_cast<std::size_t>(size)));
        at = start + static_cast<std::size_t>(size) + 2;
    }
}

bool HTTPFindEOF(std::string_view reply, const char* endText) {
    if (endText && *endText && reply.find(endText) != std::string_view::npos) return true;
    const std::size_t headEnd = reply.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return false;
    if (IsChunkedReply(reply.substr(0, headEnd + 2))) return JoinChunks(reply.substr(headEnd + 4), nullptr, nullptr);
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
