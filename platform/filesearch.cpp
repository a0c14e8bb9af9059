/*
 * Both searches split a pattern at its last slash, list the mapped folder and keep the entries
 * whose on-disk names match the last part. FindModuleFiles turns the pattern into its native
 * spelling beforehand and the names found back into Windows ones, so matching itself always works
 * on native names.
 */
#include "platform/filesearch.h"

#include <filesystem>
#include <system_error>

#include "platform/codepage.h"
#include "platform/modulename.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"

namespace platform {

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
    // Greedy match with one step back to the last star: linear, no recursion.
    std::size_t n = 0, p = 0, starAt = std::u16string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            // A star takes nothing at first; its place and the current character are kept for a
            // retry.
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || ToUpper(pattern[p]) == ToUpper(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::u16string_view::npos) {
            // On a mismatch the last star swallows one character more. For "abab" against "*ab",
            // the first "ab" uses up the pattern too early, so the star grows to "a", then to
            // "ab", and the rest matches.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // Pattern left over means no match: "*.*" finds only names with a dot.
    return p == pattern.size();
}

namespace {

// The entries of the folder of a native-spelled pattern that match its last part, named by nameOf.
template <typename NameOf>
std::vector<FoundFile> Search(const std::u16string& native, NameOf nameOf) {
    // "C:\DATA\*.TXT" gives the folder "C:\DATA" and the pattern "*.TXT".
    const std::size_t slash = native.find_last_of(u"\\/");
    const std::u16string_view folder = slash == std::u16string::npos ? u"" : std::u16string_view(native).substr(0, slash);
    const std::u16string_view pattern = slash == std::u16string::npos ? native : std::u16string_view(native).substr(slash + 1);
    std::vector<FoundFile> found;
    std::error_code error;
    // With the error argument a missing folder yields an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(MapPath(folder), error)) {
        const std::string name = entry.path().filename().string();
        if (!MatchesPattern(FromUtf8(name), pattern)) continue;
        found.push_back({nameOf(name), entry.is_directory(error)});
    }
    return found;
}

}  // namespace

std::vector<FoundFile> FindModuleFiles(std::u16string_view windowsPattern) {
    return Search(FromUtf8(NativeModuleName(windowsPattern)), [](const std::string& name) { return WindowsModuleName(name); });
}

std::vector<FoundFile> FindFiles(std::u16string_view windowsPattern) {
    return Search(std::u16string(windowsPattern), [](const std::string& name) { return FromUtf8(name); });
}

}  // namespace platform
