#pragma once
#include <string>

#include "common/qmstring.h"

// A download's address: "http://", the host (with ":port" when it names one), "/", the path.
struct DownloadURL {
    std::string host;
    std::string path;
};

// Throws the error text (CQMString) of a URL that is not of that form, or that holds a space or a
// control character, which would change the request it is sent in.
DownloadURL SplitDownloadURL(const CQMString& url);

// "GET /<path> HTTP/1.1" with the keep-alive and host lines and the blank line.
std::string DownloadRequest(const DownloadURL& url);
