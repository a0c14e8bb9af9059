#include "tessel/brevantdownload.h"

#include "common/downloader.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/widetext.h"
#include "platform/modulefile.h"
#include "platform/modulename.h"
#include "platform/utf8.h"
#include "tessel/brevantprogram.h"
#include "tessel/screenclass.h"
#include "tessel/tesselbuild.h"
#include "tessel/tesselwnd.h"

namespace {

// The download lands beside the program as its update file ("_BREVANT.EXE") and replaces it
// only once it is a whole program of this machine.
std::u16string StagingPath(const std::u16string& programPath) {
    const std::size_t slash = programPath.rfind(u'\\');
    const std::size_t name = slash == std::u16string::npos ? 0 : slash + 1;
    return programPath.substr(0, name) + u"_" + programPath.substr(name);
}

int Fetch(const std::u16string& staging) {
    CDownloadCallback ignoreProgress;
    // The downloader writes native paths; the update file's native name is its module name.
    CDownloader downloader(&ignoreProgress, CQMString(platform::FromUtf8(platform::NativeModuleName(staging)).c_str()));
    CQMMSG request(downloader.ID(), kMsgGetBrevant);
    request.PutInt(ScreenClass());
    request.PutInt(kTesselPlatformCode);
    request.PutInt(kBrevantRequestProtocol);
    return downloader.Download(&request);
}

}  // namespace

int QueryBrevantVersion(CQMString& text) {
    CQMServer* server = GetServer();
    if (!server || !server->IsConnected()) return 0;
    CQMQuery query;
    return query.AskString(text, kMsgBrevantVersion, {ScreenClass(), kTesselPlatformCode});
}

int DownloadBrevant() {
    const std::u16string target = WideText(BrevantPath());
    const std::u16string staging = StagingPath(target);
    const bool installed = Fetch(staging) &&
                           platform::CheckModuleFile(staging, platform::ModuleKind::Program) ==
                               platform::ModuleFileState::Module &&
                           platform::MakeModuleRunnable(staging) && platform::ReplaceModuleFile(staging, target);
    if (!installed) platform::RemoveModuleFile(staging);
    CTesselWnd::AddStatusLine(CQMString(installed ? "Download Sucess" : "ERROR: Could not Download new EXE"));
    return installed ? 1 : 0;
}
