// A web server's reply as the media drivers read it: where it ends, its chunked body joined, and
// its lines walked from a cursor by text and one by one. The first line of the input is the end text and the searched
// text; the rest is the reply.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "varkel/links/httpexchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t lf = input.find('\n');
    const std::string key = input.substr(0, lf);
    const std::string reply = lf == std::string::npos ? std::string() : input.substr(lf + 1);
    HTTPFindEOF(reply, key.c_str());
    const std::size_t headEnd = reply.find("\r\n\r\n");
    const std::string_view body = std::string_view(reply).substr(headEnd == std::string::npos ? 0 : headEnd + 4);
    std::string joined;
    std::size_t used = 0;
    if (JoinChunks(body, &joined, &used) && (used > body.size() || joined.size() > body.size())) __builtin_trap();
    const CHTMLPage page(reply);
    CQMString line;
    int position = 0;
    while (page.FindNextLineContaining(key.c_str(), line, position) && page.GetNextLine(line, position)) {
    }
    for (position = 0; page.GetNextLine(line, position);) {
    }
    return 0;
}
