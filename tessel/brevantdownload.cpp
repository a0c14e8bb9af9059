#include "tessel/brevantdownload.h"

#include "common/downloader.h"
#include "common/programdownload.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/widetext.h"
#include "tessel/brevantprogram.h"
#include "tessel/screenclass.h"
#include "tessel/tesselbuild.h"
#include "tessel/tesselwnd.h"

int QueryBrevantVersion(const TesselBuild& build, CQMString& text) {
    CQMServer* server = GetServer();
    if (!server || !server->IsConnected()) return 0;
    CQMQuery query;
    return query.AskString(text, kMsgBrevantVersion, {ScreenClass(), build.platformCode});
}

int DownloadBrevant(const TesselBuild& build) {
    CDownloadCallback ignoreProgress;
    CQMMSG request(0, kMsgGetBrevant);
    request.PutInt(ScreenClass());
    request.PutInt(build.platformCode);
    request.PutInt(kBrevantRequestProtocol);
    const bool installed = DownloadProgramFile(&ignoreProgress, request, WideText(BrevantPath()));
    CTesselWnd::AddStatusLine(CQMString(installed ? "Download Sucess" : "ERROR: Could not Download new EXE"));
    return installed ? 1 : 0;
}
