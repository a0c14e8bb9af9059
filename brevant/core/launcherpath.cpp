#include "brevant/core/launcherpath.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "brevant/core/registrystring.h"
#include "common/widetext.h"
#include "platform/codepage.h"
#include "platform/modulefile.h"
#include "platform/modulename.h"
#include "platform/programpath.h"
#include "platform/registrykey.h"

namespace {

constexpr char16_t kMonitorProgram[] = u"\\NANDFlash\\TESSEL.EXE";
constexpr char16_t kBrowserProgram[] = u"ZIVU.EXE";

std::u16string Upper(std::u16string text) {
    for (char16_t& c : text) c = platform::ToUpper(c);
    return text;
}

std::u16string EntryName(int n) {
    const std::string digits = std::to_string(n);
    return u"Launch" + std::u16string(digits.begin(), digits.end());
}

// The folder of the first start-up entry whose text names the program (upper case); the entries
// are read while they exist and are strings.
std::optional<std::u16string> StartUpFolder(const platform::RegistryKey& key, std::u16string_view program) {
    std::u16string text;
    for (int n = 20; ReadRegistryString(key, EntryName(n), text); n += 10) {
        if (Upper(text).find(program) == std::u16string::npos) continue;
        const std::size_t slash = text.rfind(u'\\');
        return slash == std::u16string::npos ? text : text.substr(0, slash);
    }
    return std::nullopt;
}

// Up to its last backslash, which it keeps; empty without one.
std::u16string FolderWithSlash(const std::u16string& path) {
    const std::size_t slash = path.rfind(u'\\');
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

std::u16string OwnFolder() {
    const std::u16string folder = FolderWithSlash(platform::ProgramPath());
    return folder.empty() ? folder : folder.substr(0, folder.size() - 1);
}

// The path with its last count characters made underscores.
std::u16string Underscored(std::u16string path, std::size_t count) {
    for (std::size_t i = path.size() > count ? path.size() - count : 0; i < path.size(); ++i) path[i] = u'_';
    return path;
}

void SetIfWanted(CQMString* out, const std::u16string& text) {
    if (out) *out = CQMString(text.c_str());
}

}  // namespace

bool GetLauncherFilePath(CQMString& path, const CQMString& fileName) {
    std::unique_ptr<platform::RegistryKey> key = platform::RegistryKey::OpenForReading(u"Init");
    if (!key) return false;
    std::error_code error;
    const std::u16string folder =
        StartUpFolder(*key, u"TESSEL").value_or(
            std::filesystem::exists(platform::MapModulePath(kMonitorProgram), error) ? u"\\NANDFlash" : OwnFolder());
    const std::u16string full = folder + u"\\" + WideText(fileName);
    path = CQMString(full.c_str());
    return true;
}

bool GetStartUpFilePath(CQMString& path, const CQMString& fileName, std::u16string_view program) {
    std::unique_ptr<platform::RegistryKey> key = platform::RegistryKey::OpenForReading(u"Init");
    const std::optional<std::u16string> folder = key ? StartUpFolder(*key, program) : std::nullopt;
    if (!folder) return false;
    const std::u16string full = *folder + u"\\" + WideText(fileName);
    path = CQMString(full.c_str());
    return true;
}

void GetProgramPaths(CQMString* program, CQMString* oneUnderscore, CQMString* twoUnderscores, CQMString* browser) {
    const std::u16string own = platform::ProgramPath();
    SetIfWanted(program, own);
    SetIfWanted(oneUnderscore, Underscored(own, 1));
    SetIfWanted(twoUnderscores, Underscored(own, 2));
    SetIfWanted(browser, FolderWithSlash(own) + kBrowserProgram);
}

void DeleteOldProgramCopy() {
    CQMString copy;
    GetProgramPaths(nullptr, nullptr, &copy, nullptr);
    platform::RemoveModuleFile(WideText(copy));
}
