// The header of a provider's web answer, as the services' stream threads read it.
#include <charconv>
#include <cstring>
#include <string_view>

#include "drivers/netaudiodrv/internetaudioservice.h"

int CInternetAudioService::ParseHTTPResponseHeader(const char* response, int* headerLength, int* contentLength) {
    if (!response) return 0;
    const std::string_view text(response);
    const std::size_t blank = text.find("\r\n\r\n");
    if (blank == std::string_view::npos) return 0;
    // Only the header counts: a body may hold anything.
    const std::string_view header = text.substr(0, blank + 2);
    if (header.find("200 OK") == std::string_view::npos) {
        // An answer that opens with its blank line has no status line.
        const std::size_t lineEnd = header.find("\r\n");
        if (lineEnd == 0) throw CQMString("Bad response received.");
        CQMString line;
        line.CopyFrom(response, response + lineEnd);
        throw line;
    }
    constexpr std::string_view kTag = "Content-Length: ";
    const std::size_t tag = header.find(kTag);
    if (tag == std::string_view::npos) throw CQMString("Content-Length tag not found.");
    const char* value = response + tag + kTag.size();
    const char* valueEnd = response + header.find("\r\n", tag);
    while (value < valueEnd && (*value == ' ' || *value == '\t')) ++value;
    while (valueEnd > value && (valueEnd[-1] == ' ' || valueEnd[-1] == '\t')) --valueEnd;
    int length = 0;
    const auto [end, error] = std::from_chars(value, valueEnd, length);
    if (error != std::errc() || end != valueEnd || length < 0) throw CQMString("Bad Content-Length value.");
    if (headerLength) *headerLength = static_cast<int>(blank + 4);
    if (contentLength) *contentLength = length;
    return 1;
}
