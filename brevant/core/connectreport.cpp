#include "brevant/core/connectreport.h"

#include "common/connectstatus.h"

CQMString JoinedError(const char* step, const CQMString& socketText) {
    CQMString detail(socketText);
    detail.ConvertTochar();
    CQMString text(CQMSTRING_CHAR);
    text.Format("%s. %s", step, static_cast<const char*>(detail));
    return text;
}

void ReportStatus(CConnectStatus* status, const CQMString& text) {
    if (status) status->OnStatus(text);
}

void ReportError(CConnectStatus* status, const CQMString& error) {
    CQMString detail(error);
    detail.ConvertTochar();
    CQMString text(CQMSTRING_CHAR);
    text.Format("ERROR: %s", static_cast<const char*>(detail));
    ReportStatus(status, text);
}
