#pragma once
#include <string>

// An HTTP request as the cameras' drivers fill it in: the request field holds the method and
// path ("GET /path"), the others a header's value each (empty: no such line), and the body goes
// after the header block with its length.
class CHTTPHeader {
public:
    std::string request;
    std::string referer;
    std::string contentType;
    std::string cacheControl;
    std::string authorization;
    std::string body;

    // The request text: "<request> HTTP/1.0", the Referer, Content-Type, Cache-Control,
    // Authorization and Content-Length lines that apply, the blank line and the body.
    std::string CreateString() const;
};
