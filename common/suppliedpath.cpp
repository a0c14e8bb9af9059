#include "common/suppliedpath.h"

#include <algorithm>
#include <system_error>

#include "platform/rootfolder.h"
#include "platform/utf8.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::optional<std::string> ReduceSuppliedPath(std::string_view path) {
    if (path.empty() || IsSeparator(path.front())) return std::nullopt;
    std::string reduced;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t end = i;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::string_view part = path.substr(i, end - i);
        i = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." || part.size() > 255) return std::nullopt;
        for (const unsigned char c : part)
            if (c < 0x20 || c == ':') return std::nullopt;
        if (!reduced.empty()) reduced += '\\';
        reduced += part;
    }
    if (reduced.empty()) return std::nullopt;
    return reduced;
}

bool IsPlainFileName(std::string_view name) {
    const std::optional<std::string> reduced = ReduceSuppliedPath(name);
    return reduced && *reduced == name && reduced->find('\\') == std::string::npos;
}

std::optional<std::filesystem::path> MapNetworkPath(std::u16string_view path) {
    if (path.size() < 3 || path.substr(0, 2) != u"\\\\") return std::nullopt;
    const std::optional<std::string> reduced = ReduceSuppliedPath(platform::ToUtf8(path.substr(2)));
    // Host and share at the least.
    if (!reduced || reduced->find('\\') == std::string::npos) return std::nullopt;
    return platform::MapPath(u"\\NETWORK\\" + platform::FromUtf8(*reduced));
}

bool NetworkPathExists(std::u16string_view path) {
    const std::optional<std::filesystem::path> mapped = MapNetworkPath(path);
    std::error_code error;
    return mapped && std::filesystem::exists(*mapped, error);
}

std::vector<std::u16string> ListNetworkFolder(std::u16string_view path) {
    std::vector<std::u16string> names;
    const std::optional<std::filesystem::path> mapped = MapNetworkPath(path);
    std::error_code error;
    if (!mapped) return names;
    for (const auto& entry : std::filesystem::directory_iterator(*mapped, error))
        names.push_back(platform::FromUtf8(entry.path().filename().string()));
    std::sort(names.begin(), names.end());
    return names;
}
