// The controller's records and connection changes that reach the main window.
#include "brevant/frame/mainwnd.h"
#include "common/qmmsg.h"

void CMainWnd::OnMessage(CQMMSG* record) {
    if (record->MessageID() == kMsgRefresh) ReloadHouseModes();
}

void CMainWnd::OnConnectionChanged(int state) {
    // Every connection may bring another controller's modes.
    if (state) ReloadHouseModes();
}
