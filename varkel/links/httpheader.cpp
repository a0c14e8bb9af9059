#include "varkel/links/httpheader.h"

namespace {

const std::vector<std::string> kFieldOrder = {"User-Agent", "Accept",        "Host",           "Referer",
                                              "Pragma",     "Cache-Control", "Cookie",         "Content-Type",
                                              "Authorization", "Content-Length", "Expires"};

}  // namespace

std::string CHTTPHeader::CreateString() const {
    const std::string length = contentLength >= 0 ? std::to_string(contentLength) : body.empty() ? "" : std::to_string(body.size());
    const auto value = [&](const std::string& name) -> const std::string& {
        static const std::string none;
        if (name == "User-Agent") return userAgent;
        if (name == "Accept") return accept;
        if (name == "Host") return host;
        if (name == "Referer") return referer;
        if (name == "Pragma") return pragma;
        if (name == "Cache-Control") return cacheControl;
        if (name == "Cookie") return cookie;
        if (name == "Content-Type") return contentType;
        if (name == "Authorization") return authorization;
        if (name == "Content-Length") return length;
        if (name == "Expires") return expires;
        return none;
    };
    std::string text = request + " HTTP/1.0\r\n";
    for (const std::string& name : order.empty() ? kFieldOrder : order)
        if (const std::string& v = value(name); !v.empty()) text += name + ": " + v + "\r\n";
    return text + "\r\n" + body;
}
