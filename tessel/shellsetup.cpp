#include "tessel/shellsetup.h"

#include <string>

#include "platform/codepage.h"
#include "platform/diskfile.h"
#include "platform/filesearch.h"
#include "platform/programpath.h"
#include "platform/shell.h"
#include "tessel/tesselbuild.h"

namespace {

bool KeepsStartupShortcut(std::u16string target) {
    for (char16_t& c : target) c = platform::ToLower(c);
    return target.find(u"volume") != std::u16string::npos || target.find(u"qmbtn") != std::u16string::npos;
}

}  // namespace

void CleanStartupFolder() {
    const std::u16string folder = platform::SpecialFolderPath(platform::kFolderStartup);
    if (folder.empty()) return;
    for (const platform::FoundFile& entry : platform::FindFiles(folder + u"\\*.*")) {
        const std::u16string path = folder + u"\\" + entry.name;
        std::u16string target;
        if (!entry.folder && platform::ResolveShortcut(path, target) && !KeepsStartupShortcut(target))
            platform::RemoveFile(path);
    }
}

void CreateDesktopShortcut(const TesselBuild& build) {
    const std::u16string folder =
        build.desktopFolder ? build.desktopFolder : platform::SpecialFolderPath(platform::kFolderDesktop);
    if (folder.empty()) return;
    std::u16string target = u"\"";
    target += platform::ProgramPath();
    target += u'"';
    platform::CreateShortcut(folder + u"\\zqLauncher.lnk", target);
}
