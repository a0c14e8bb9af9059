#include "common/programdownload.h"

#include "common/downloader.h"
#include "common/qmmsg.h"
#include "platform/modulefile.h"
#include "platform/modulename.h"
#include "platform/utf8.h"

namespace {

std::u16string StagingPath(const std::u16string& programPath) {
    const std::size_t slash = programPath.rfind(u'\\');
    const std::size_t name = slash == std::u16string::npos ? 0 : slash + 1;
    return programPath.substr(0, name) + u"_" + programPath.substr(name);
}

}  // namespace

int DownloadFile(CDownloadCallback* callback, CQMMSG& request, const std::u16string& path) {
    // The downloader writes native paths; a module's native name is its module name.
    CDownloader downloader(callback, CQMString(platform::FromUtf8(platform::NativeModuleName(path)).c_str()));
    return downloader.Download(&request);
}

int DownloadProgramFile(CDownloadCallback* callback, CQMMSG& request, const std::u16string& programPath) {
    const std::u16string staging = StagingPath(programPath);
    const bool installed =
        DownloadFile(callback, request, staging) &&
        platform::CheckModuleFile(staging, platform::ModuleKind::Program) == platform::ModuleFileState::Module &&
        platform::MakeModuleRunnable(staging) && platform::ReplaceModuleFile(staging, programPath);
    if (!installed) platform::RemoveModuleFile(staging);
    return installed ? 1 : 0;
}
