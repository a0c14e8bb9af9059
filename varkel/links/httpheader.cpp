#include "varkel/links/httpheader.h"

namespace {
void AddLine(std::string& text, const char* name, const std::string& value) {
    if (!value.empty()) text += std::string(name) + ": " + value + "\r\n";
}
}  // namespace

std::string CHTTPHeader::CreateString() const {
    std::string text = request + " HTTP/1.0\r\n";
    AddLine(text, "User-Agent", userAgent);
    AddLine(text, "Accept", accept);
    AddLine(text, "Host", host);
    AddLine(text, "Referer", referer);
    AddLine(text, "Pragma", pragma);
    AddLine(text, "Cache-Control", cacheControl);
    AddLine(text, "Cookie", cookie);
    AddLine(text, "Content-Type", contentType);
    AddLine(text, "Authorization", authorization);
    if (contentLength >= 0) text += "Content-Length: " + std::to_string(contentLength) + "\r\n";
    else if (!body.empty()) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    AddLine(text, "Expires", expires);
    return text + "\r\n" + body;
}
