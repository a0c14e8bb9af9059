#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// One fetch of an http or https address through libcurl: at most so many redirects (to http or
// https alone), the body refused once it passes its cap, the fetch ended after its time on the
// process clock (which a test moves on) and in real time, or when stop says so; asked in HTTP/1.0
// where the peer expects it (a media server's picture server).
struct CURLFetch {
    std::string body;
    long status = 0;
    bool tooLong = false;
    bool timedOut = false;
    std::string error;  // libcurl's text; empty when the transfer ran to its end
};
CURLFetch FetchURL(const std::string& url, std::size_t maxBytes, std::uint32_t timeoutMs, long maxRedirects,
                   const std::function<bool()>& stop = {}, bool http10 = false);
