// The attribute and key readers of a web reply's line: the first three lines of the input are
// the attribute name and the two markers, the rest is the line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "varkel/runtime/markupattributes.h"

namespace {

std::string NextLine(const std::string& input, std::size_t& at) {
    const std::size_t lf = input.find('\n', at);
    const std::string line = input.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
    at = lf == std::string::npos ? input.size() : lf + 1;
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    const std::string name = NextLine(input, at);
    const std::string start = NextLine(input, at);
    const std::string end = NextLine(input, at);
    const CQMString line(input.substr(at).c_str());
    FindParam(line, name.c_str());
    FindStringBetweenKeyLeft(line, start.c_str(), end.c_str());
    FindStringBetweenKeyRight(line, start.c_str(), end.c_str());
    return 0;
}
