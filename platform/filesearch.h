#pragma once
#include <string>
#include <string_view>
#include <vector>

// Directory search with a Windows pattern.
namespace platform {

struct FoundFile {
    std::u16string name;  // its Windows module name ("_KEVADRV.DLL" for _kevadrv.so)
    bool folder = false;
};

// The entries of the pattern's folder whose names match its last part ("*" any run of
// characters, "?" one), without case. The pattern goes through the module-name table, so
// "C:\QUILLMONT\DRIVERS\_*.DLL" finds the native plug-ins "_*.so". Empty when there is no folder.
std::vector<FoundFile> FindModuleFiles(std::u16string_view windowsPattern);
// The same for plain files: names as they are on disk ("*.lnk" finds shortcuts).
std::vector<FoundFile> FindFiles(std::u16string_view windowsPattern);

// Whether a name matches a pattern of "*" and "?", without case.
bool MatchesPattern(std::u16string_view name, std::u16string_view pattern);

}  // namespace platform
