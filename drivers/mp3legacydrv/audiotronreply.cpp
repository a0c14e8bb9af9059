#include "drivers/mp3legacydrv/audiotronreply.h"

#include <strings.h>

#include <iterator>

namespace AudioTronReply {

namespace {
constexpr const char* kBlank = " \t\r";
}

std::vector<std::string> SplitReplyLines(const char* data, int length) {
    std::vector<std::string> lines;
    if (!data) return lines;
    int start = 0;
    for (int i = 0; i < length; ++i) {
        if (data[i] != '\n' && data[i] != '\0') continue;
        if (i > start) lines.emplace_back(data + start, static_cast<std::size_t>(i - start));
        start = i + 1;
    }
    return lines;
}

std::string GetReplyValue(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0 || equals != key.size() ||
            strncasecmp(line.c_str(), key.c_str(), equals) != 0)
            continue;
        // The CR of a CR LF line end is no part of the value either.
        const std::size_t first = line.find_first_not_of(kBlank, equals + 1);
        if (first == std::string::npos) return "";
        return line.substr(first, line.find_last_not_of(kBlank) + 1 - first);
    }
    return "";
}

int ParseDeviceState(const std::string& text) {
    static const char* const kStates[] = {"inactive",  "opening", "closing", "closed", "buffering", "buffered",
                                          "playing",   "paused",  "stopped", "unknown", "stopping"};
    for (int code = 0; code < static_cast<int>(std::size(kStates)); ++code)
        if (strcasecmp(text.c_str(), kStates[code]) == 0) return code;
    return kUnknown;
}

}  // namespace AudioTronReply
