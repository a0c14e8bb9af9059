// The top bar's mode, as the windows of the tree ask for it through their host.
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"

void CMainWnd::SetBarMode(int mode) {
    if (m_pTopBar) m_pTopBar->SetBarMode(mode);
}
