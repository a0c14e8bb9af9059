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

int QueryBrevantVersion(CQMString& text) {
    CQMServer* server = GetServer();
    if (!server || !server->IsConnected()) return 0;
    CQMQuery query;
    return query.AskString(text, kMsgBrevantVersion, {ScreenClass(), kTesselPlatformCode});
}

int DownloadBrevant() {
    CDownloadCallback ignoreProgress;
    CQMMSG request(0, kMsgGetBrevant);
    request.PutInt(ScreenClass());
    request.PutInt(kTesselPlatformCode);
    request.PutInt(kBrevantRequestProtocol);
    const bool installed = DownloadProgramFile(&ignoreProgress, request, WideText(BrevantPath()));
    CTesselWnd::AddStatusLine(CQMString(installed ? "Download Sucess" : "ERROR: Could not Download new EXE"));
    return installed ? 1 : 0;
}
