#include "varkel/links/httpheader.h"

std::string CHTTPHeader::CreateString() const {
    std::string text = request + " HTTP/1.0\r\n";
    if (!referer.empty()) text += "Referer: " + referer + "\r\n";
    if (!contentType.empty()) text += "Content-Type: " + contentType + "\r\n";
    if (!cacheControl.empty()) text += "Cache-Control: " + cacheControl + "\r\n";
    if (!authorization.empty()) text += "Authorization: " + authorization + "\r\n";
    if (!body.empty()) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "\r\n" + body;
}
