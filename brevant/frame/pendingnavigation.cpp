#include "brevant/frame/pendingnavigation.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/webpage.h"

namespace {

int g_nKind = 0;
bool g_bWaiting = false;
CQMString g_text;

}  // namespace

void SetPendingNavigation(int kind, const CQMString& text) {
    if (text.GetLength() > CWebPage::kMaxAddress) return;
    g_nKind = kind;
    g_text = text;
    g_bWaiting = true;
}

bool TakePendingNavigation(int& kind, CQMString& text) {
    if (!g_bWaiting) return false;
    g_bWaiting = false;
    kind = g_nKind;
    text = g_text;
    g_text = CQMString("");
    return true;
}

void SetPendingCommand(int command, int argument) {
    if (g_pLiveMainWnd) g_pLiveMainWnd->SetPendingTab(command, argument);
}
