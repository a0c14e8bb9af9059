#include "tessel/osversion.h"

namespace {

constexpr std::string_view kSdkVersionMarker = "Quillmont SDK Version";

// Its leading digits; none gives 0. A number past 32 bits keeps its low bits.
std::uint32_t PartValue(std::string_view part) {
    std::uint32_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::uint32_t PackOsVersion(std::string_view text) {
    std::uint32_t parts[4] = {};
    for (std::uint32_t& part : parts) {
        std::size_t split = text.find('.');
        if (split == std::string_view::npos) split = text.find('_');
        if (split == std::string_view::npos) {
            part = PartValue(text);
            continue;
        }
        part = PartValue(text.substr(0, split));
        text.remove_prefix(split + 1);
    }
    return parts[0] << 26 | parts[1] << 20 | parts[2] << 4 | (parts[3] & 0xF);
}

VersionFile ReadVersionFile(std::string_view text) {
    VersionFile file;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsLineEnd(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && !IsLineEnd(text[end])) ++end;
        if (end == at) break;
        const std::string_view line = text.substr(at, end - at);
        file.lines.emplace_back(line);
        const std::size_t colon = line.find(':');
        if (line.find(kSdkVersionMarker) != std::string_view::npos && colon != std::string_view::npos) {
            std::string_view version = line.substr(colon + 1);
            while (!version.empty() && (version.front() == ' ' || version.front() == '\t')) version.remove_prefix(1);
            file.installed = version;
        }
        at = end;
    }
    return file;
}
