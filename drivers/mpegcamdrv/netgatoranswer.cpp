/*
 * Builds the server's request texts and reads an image answer out of the bytes received. The
 * functions keep no state, so ReadImageAnswer can be run again on a longer buffer and judges it
 * afresh from the first byte.
 */
#include "drivers/mpegcamdrv/netgatoranswer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace netgator {
namespace {

int Find(std::string_view text, std::string_view what) {
    const std::size_t at = text.find(what);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

// Input 1 is the exception: 1 gives 0, 2 gives 2, and 0 or 5 gives -1.
int InputCode(int number) {
    if (number == 1) return 0;
    return number >= 2 && number <= kInputs ? number : -1;
}

std::string SelectRequest(const std::string& server, int code) {
    // The body is built first because the header states its size: "videosource=0" gives 13.
    const std::string body = "videosource=" + std::to_string(code);
    return "POST /goform/HdwParams HTTP/1.1\r\nAccept: */*\r\nReferer: http://" + server +
           "/admin/stream.asp\r\nContent-Type: application/x-www-form-urlencoded\r\nAccept-Encoding: gzip, deflate\r\n"
           "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; windows NT 5.1; .NET CLR 1.0.3705)\r\nHost: " +
           server + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: Keep-Alive\r\n\r\n" + body;
}

std::string ImageRequest(int code, bool viewers) {
    return "GET /images/i" + std::to_string(code) + "r" + (viewers ? "0" : "2") + "q15.jpg HTTP/1.0\r\n\r\n";
}

std::string StreamRequest(int code, int resolution) {
    // Mode 1 differs from mode 0 only in the r value, and mode 2 from mode 1 only in the b value.
    return "GET /video/i" + std::to_string(code) + "r" + (resolution != 0 ? "1" : "2") + "b" + (resolution == 2 ? "2097152" : "64536") +
           "l1f3p5.mpg HTTP/1.0\r\n\r\n";
}

ImageAnswer ReadImageAnswer(const std::uint8_t* bytes, int n) {
    ImageAnswer answer;
    if (!bytes || n <= 0) return answer;
    const std::string_view text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
    const int end = Find(text, "\r\n\r\n");
    if (end < 0) return answer;
    answer.headerEnd = true;
    const std::string_view header = text.substr(0, static_cast<std::size_t>(end));
    if (const int at = Find(header, "length:"); at >= 0) {
        std::size_t i = static_cast<std::size_t>(at) + 7;
        while (i < header.size() && header[i] == ' ') ++i;
        // Reading stops once the value passes kAnswerBytes, so a long run of digits cannot
        // overflow. Such a length, or one without digits, stays -1 and the answer never counts as
        // complete.
        long long length = 0;
        bool digits = false;
        for (; i < header.size() && header[i] >= '0' && header[i] <= '9' && length <= kAnswerBytes; ++i, digits = true)
            length = length * 10 + (header[i] - '0');
        if (digits && length <= kAnswerBytes) answer.contentLength = static_cast<int>(length);
    }
    const int body = end + 4;
    // With the blank line at 150 the body starts at 154, so a length of 2000 is complete from 2154
    // bytes on.
    answer.complete = answer.contentLength >= 0 && n - body >= answer.contentLength;
    answer.noVideo = Find(text, "novideo.gif") >= 0;
    constexpr char kJfif[] = "\xFF\xD8\xFF\xE0";
    // The search runs in the body alone, so its position is shifted back to count from the
    // answer's start.
    if (const int at = Find(text.substr(static_cast<std::size_t>(body)), std::string_view(kJfif, 4)); at >= 0 && n - (body + at) >= 5)
        answer.jpeg = body + at;
    return answer;
}

}  // namespace netgator
