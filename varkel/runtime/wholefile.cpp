#include "varkel/runtime/wholefile.h"

#include <filesystem>

#include "common/qmfile.h"
#include "platform/diskfile.h"
#include "platform/rootfolder.h"

namespace {
bool MakeOwnerOnly(const std::u16string& windowsPath) {
    std::error_code error;
    std::filesystem::permissions(platform::MapPath(windowsPath),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
    return !error;
}
}  // namespace

int WriteWholeFile(const std::u16string& windowsPath, const std::function<bool(CQMFile&)>& write,
                   WholeFileAccess access) {
    const std::u16string newPath = windowsPath + u".new";
    std::error_code error;
    std::filesystem::create_directories(platform::MapPath(windowsPath).parent_path(), error);
    bool ok;
    {
        CQMFile file{CQMString(newPath.c_str())};
        ok = file.Open(CQMFile::kWrite) && (access == WholeFileAccess::kShared || MakeOwnerOnly(newPath)) &&
             write(file);
        ok = file.Commit() && file.Close() && ok;
    }
    if (ok && platform::ReplaceFile(newPath, windowsPath)) return 1;
    platform::RemoveFile(newPath);
    return 0;
}
