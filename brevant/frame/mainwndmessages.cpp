// The controller's records that reach the main window.
#include "brevant/frame/mainwnd.h"
#include "common/qmmsg.h"

void CMainWnd::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case kMsgRefresh:
            ReloadHouseModes();
            break;
        case kMsgNotice: {
            CQMString text;
            const int read = record->GetString(text);
            record->ResetRead();
            if (read) ShowNotice(text);
            break;
        }
        default:
            break;
    }
}
