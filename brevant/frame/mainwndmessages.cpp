// The controller's records that reach the main window.
#include "brevant/frame/mainwnd.h"
#include "common/qmmsg.h"

void CMainWnd::OnMessage(CQMMSG* record) {
    if (record->MessageID() == kMsgRefresh) ReloadHouseModes();
}
