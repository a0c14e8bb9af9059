#include "brevant/frame/hometab.h"

#include "brevant/frame/homepage.h"
#include "brevant/frame/tabitem.h"
#include "brevant/ui/screenlayout.h"
#include "common/qmquery.h"

CHomeTab::CHomeTab(CQMQuery* query) : CMainTab(kTypeHome) {
    if (!query) return;
    query->SetTimeout(kLayoutTimeoutMs);
    CQMMSG* reply = nullptr;
    if (!query->WaitReply(&reply) || !reply) return;
    m_definitions = ReadControlDefs(reply, GetScreenLayoutType());
    AddItem(CQMString("Home", "Main Tab"), 100);
}

CPageWnd* CHomeTab::CreateItemPage(int, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) {
    return new CHomePage(parent, rect, item, m_definitions);
}
