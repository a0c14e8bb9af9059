// The top bar's navigation between main tabs.
#include "brevant/frame/maintab.h"
#include "brevant/frame/topbar.h"

void CTopBar::SelectTab(int tabType, int, CQMWindow*, int) {
    for (int i = 0; i < GetTabCount(); ++i)
        if (CMainTab* tab = GetTabAt(i); tab->GetType() == tabType) {
            SetCurrentTab(tab);
            return;
        }
}
