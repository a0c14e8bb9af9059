#include "varkel/links/httpheader.h"

#include <algorithm>
#include <iterator>

namespace {

// Each header line's name and the field that holds its value, in the fields' order; Content-Length
// has no field of its own.
struct Line {
    const char* name;
    std::string CHTTPHeader::*field;
};
const Line kLines[] = {{"User-Agent", &CHTTPHeader::userAgent}, {"Accept", &CHTTPHeader::accept},
                       {"Host", &CHTTPHeader::host},            {"Referer", &CHTTPHeader::referer},
                       {"Pragma", &CHTTPHeader::pragma},        {"Cache-Control", &CHTTPHeader::cacheControl},
                       {"Cookie", &CHTTPHeader::cookie},        {"Content-Type", &CHTTPHeader::contentType},
                       {"Authorization", &CHTTPHeader::authorization}, {"Content-Length", nullptr},
                       {"Expires", &CHTTPHeader::expires},      {"Cookie2", &CHTTPHeader::cookieVersion},
                       {"X-Player-MAC", &CHTTPHeader::playerMAC}, {"Icy-MetaData", &CHTTPHeader::metadata},
                       {"Connection", &CHTTPHeader::connection}};

}  // namespace

std::string CHTTPHeader::CreateString() const {
    const std::string length = contentLength >= 0 ? std::to_string(contentLength) : body.empty() ? "" : std::to_string(body.size());
    const auto value = [&](const Line& line) -> const std::string& { return line.field ? this->*line.field : length; };
    std::string text = request + " HTTP/1.0\r\n";
    const auto add = [&](const Line& line) {
        if (const std::string& v = value(line); !v.empty()) text += std::string(line.name) + ": " + v + "\r\n";
    };
    if (order.empty()) {
        std::for_each(std::begin(kLines), std::end(kLines), add);
    } else {
        for (const std::string& name : order) {
            const auto line = std::find_if(std::begin(kLines), std::end(kLines), [&](const Line& l) { return name == l.name; });
            if (line != std::end(kLines)) add(*line);
        }
    }
    return text + extraLines + "\r\n" + body;
}
