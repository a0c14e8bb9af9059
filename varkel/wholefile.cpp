#include "varkel/wholefile.h"

#include <filesystem>

#include "common/qmfile.h"
#include "platform/diskfile.h"
#include "platform/rootfolder.h"

int WriteWholeFile(const std::u16string& windowsPath, const std::function<bool(CQMFile&)>& write) {
    const std::u16string newPath = windowsPath + u".new";
    std::error_code error;
    std::filesystem::create_directories(platform::MapPath(windowsPath).parent_path(), error);
    bool ok;
    {
        CQMFile file{CQMString(newPath.c_str())};
        ok = file.Open(CQMFile::kWrite) && write(file);
        ok = file.Commit() && file.Close() && ok;
    }
    if (ok && platform::ReplaceFile(newPath, windowsPath)) return 1;
    platform::RemoveFile(newPath);
    return 0;
}
