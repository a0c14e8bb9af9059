/*
 * Splits a download's URL into host and path and builds the GET request from the two. The URL is
 * checked before it is split, as both parts go into the request unchanged.
 */
#include "drivers/netaudiodrv/stream/downloadurl.h"

#include <algorithm>

#include "common/safeurl.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr std::string_view kScheme = "http://";

}  // namespace

DownloadURL SplitDownloadURL(const CQMString& url) {
    const std::string text = NarrowText(url);
    if (!IsSafeURL(text))
        throw CQMString("Download URL holds a space or a control character.");
    if (text.compare(0, kScheme.size(), kScheme) != 0) throw CQMString("Download URL does not start with http://.");
    const std::string rest = text.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    DownloadURL split{rest.substr(0, slash), slash == std::string::npos ? std::string() : rest.substr(slash + 1)};
    if (split.host.empty() || split.host.front() == ':') throw CQMString("Download URL names no host.");
    return split;
}

std::string DownloadRequest(const DownloadURL& url) {
    // The slash that the split dropped is put back here.
    return "GET /" + url.path + " HTTP/1.1\r\nConnection: Keep-Alive\r\nHost: " + url.host + "\r\n\r\n";
}
