#include "varkel/audio/getcdart.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "common/memoryfile.h"
#include "platform/rootfolder.h"
#include "platform/tcpsocket.h"
#include "platform/utf8.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/httpexchange.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr std::uint32_t kConnectMs = 5000;

struct CUrl {
    std::string host;
    int port = 80;
    std::string path;
};

// "http://host[:port]/path"; false for anything else, and for line breaks, which would end the
// request line early.
bool ParseUrl(const std::string& url, CUrl& parts) {
    constexpr std::string_view kScheme = "http://";
    if (url.compare(0, kScheme.size(), kScheme) != 0 || url.find_first_of("\r\n") != std::string::npos) return false;
    const std::size_t slash = url.find('/', kScheme.size());
    const std::string authority = url.substr(kScheme.size(), slash == std::string::npos ? slash : slash - kScheme.size());
    parts.path = slash == std::string::npos ? "/" : url.substr(slash);
    const std::size_t colon = authority.find(':');
    parts.host = authority.substr(0, colon);
    if (colon != std::string::npos) parts.port = std::atoi(authority.c_str() + colon + 1);
    return !parts.host.empty() && parts.port > 0 && parts.port < 65536;
}

// The body of a "200" reply that came whole (as long as its Content-Length says, when it says).
bool PictureOf(const std::string& reply, std::string& body) {
    const std::size_t end = reply.find("\r\n\r\n");
    if (end == std::string::npos || reply.compare(0, 5, "HTTP/") != 0) return false;
    const std::size_t space = reply.find(' ');
    if (space == std::string::npos || space > end || reply.compare(space + 1, 3, "200") != 0) return false;
    body = reply.substr(end + 4);
    const std::string head = reply.substr(0, end);
    for (std::size_t at = 0; (at = head.find("\r\n", at)) != std::string::npos;) {
        at += 2;
        constexpr std::string_view kLength = "content-length:";
        std::string name = head.substr(at, kLength.size());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == kLength && std::strtoul(head.c_str() + at + kLength.size(), nullptr, 10) != body.size())
            return false;
    }
    return !body.empty();
}

bool WriteFile(const std::string& file, const std::string& body) {
    const std::filesystem::path target = platform::MapPath(platform::FromUtf8(file));
    std::filesystem::path temporary = target;
    temporary += ".part";
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

// The picture at the address, fetched whole.
bool FetchPicture(const std::string& url, std::string& body, CTraceProducer* trace, CGeneralCommThread* thread) {
    CUrl parts;
    if (!ParseUrl(url, parts)) {
        if (trace) trace->Trace(". refused picture address");
        return false;
    }
    const int socket = platform::TcpConnect(parts.host, parts.port, kConnectMs);
    if (socket < 0) return false;
    const std::string request = "GET " + parts.path + " HTTP/1.0\r\nHost: " + parts.host + "\r\n\r\n";
    std::string reply;
    const bool ok = platform::SocketSend(socket, request.data(), static_cast<int>(request.size())) ==
                        static_cast<int>(request.size()) &&
                    ReadHTTPReply(socket, nullptr, CGetCDArt::kWaitMs, static_cast<int>(CGetCDArt::kMaxPicture) + 1, &reply,
                                  [thread] { return thread && thread->ShutDownFlag(); }) &&
                    reply.size() <= CGetCDArt::kMaxPicture && PictureOf(reply, body);
    platform::SocketClose(socket);
    return ok;
}

}  // namespace

int CGetCDArt::GetCoverArt(const std::string& url, const std::string& file, CTraceProducer* trace,
                           CGeneralCommThread* thread) {
    std::string body;
    return FetchPicture(url, body, trace, thread) && WriteFile(file, body) ? 1 : 0;
}

int CGetCDArt::GetCoverArtFile(const std::string& url, CMemoryFile& file, CGeneralCommThread* thread, CTraceProducer* trace) {
    std::string body;
    if (!FetchPicture(url, body, trace, thread)) return 0;
    return file.Write(body.data(), static_cast<int>(body.size())) ? 1 : 0;
}

std::string CGetCDArt::URLEncode(const std::string& text, int spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else if (c == ' ' && spaceAsPlus) {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}
