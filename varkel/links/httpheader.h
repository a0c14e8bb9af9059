#pragma once
#include <string>
#include <vector>

// An HTTP request as the cameras' drivers fill it in: the request field holds the method and
// path ("GET /path"), the others a header's value each (empty: no such line), and the body goes
// after the header block with its length.
class CHTTPHeader {
public:
    std::string request;
    std::string userAgent;
    std::string accept;
    std::string host;
    std::string referer;
    std::string pragma;
    std::string cacheControl;
    std::string cookie;
    std::string contentType;
    std::string authorization;
    std::string expires;
    // The cookie's version ("Cookie2"), the player's MAC address, whether stream metadata is
    // wanted ("Icy-MetaData") and the connection's fate.
    std::string cookieVersion;
    std::string playerMAC;
    std::string metadata;
    std::string connection;
    // Whole header lines of the caller's own, each ending in CR LF, after the others.
    std::string extraLines;
    std::string body;
    // The Content-Length named when it is not the body's (a stream that stays open); -1: the body's.
    int contentLength = -1;
    // The header lines' names in the order a device's requests give them; empty: the order of the
    // fields above (Content-Length after Authorization).
    std::vector<std::string> order;

    // The request text: "<request> HTTP/1.0", the header lines that apply in their order, the
    // blank line and the body.
    std::string CreateString() const;
};
