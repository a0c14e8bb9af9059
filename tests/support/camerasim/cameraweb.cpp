/*
 * Takes a camera request's fields and picture sizes apart, builds empty replies and reads the
 * clock that paces streams; the functions share no state.
 */
#include "tests/support/camerasim/cameraweb.h"

#include <algorithm>
#include <chrono>

namespace qmtest {

std::uint64_t SteadyMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

std::string QueryField(const std::string& query, const std::string& name) {
    std::size_t at = 0;
    while (at < query.size()) {
        // The last field has no "&" after it: find gives npos, min turns that into the query's
        // size, and the next start lies past the end, which stops the loop.
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string field = query.substr(at, end - at);
        // Matching the "=" as well keeps "size" from taking the value of "sizes=1"; the value is
        // returned undecoded.
        if (field.rfind(name + "=", 0) == 0) return field.substr(name.size() + 1);
        at = end + 1;
    }
    return "";
}

bool StreamSize(const std::string& text, int* width, int* height) {
    if (text == "160x120") *width = 160, *height = 120;
    else if (text == "320x240") *width = 320, *height = 240;
    else if (text == "640x480") *width = 640, *height = 480;
    else return false;
    return true;
}

FakeHttpServer::Reply StatusReply(const char* status) {
    FakeHttpServer::Reply reply;
    reply.bytes = std::string("HTTP/1.0 ") + status + "\r\nContent-Length: 0\r\n\r\n";
    reply.close = true;
    return reply;
}

}  // namespace qmtest
