#include "platform/rootfolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace platform {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool StartsWithDrive(std::u16string_view path) {
    return path.size() >= 2 && path[1] == u':' &&
           ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
}

// The folders and the name of a Windows path, with "." and ".." already applied.
std::vector<std::u16string_view> Components(std::u16string_view path) {
    if (StartsWithDrive(path)) path.remove_prefix(2);
    std::vector<std::u16string_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && IsSeparator(path[i])) ++i;
        std::size_t end = i;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        std::u16string_view part = path.substr(i, end - i);
        i = end;
        if (part.empty() || part == u".") continue;
        if (part == u"..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    return parts;
}

// The entry of folder spelled like name but for case; name itself when there is none.
std::filesystem::path FindNoCase(const std::filesystem::path& folder, std::u16string_view name) {
    std::filesystem::path exact = folder / ToUtf8(name);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error))) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (EqualNoCase(FromUtf8(entry.path().filename().string()), name)) return entry.path();
    }
    return exact;
}

}  // namespace

std::filesystem::path RootFolder() {
    const char* root = std::getenv("QM_ROOT");
    return (root && *root) ? std::filesystem::path(root) : std::filesystem::path("var");
}

std::filesystem::path MapPath(std::u16string_view windowsPath) {
    std::filesystem::path native = RootFolder();
    for (std::u16string_view part : Components(windowsPath)) native = FindNoCase(native, part);
    return native;
}

}  // namespace platform
