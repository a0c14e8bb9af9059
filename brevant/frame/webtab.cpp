#include "brevant/frame/webtab.h"

#include <algorithm>
#include <cstring>

#include "brevant/frame/tabitem.h"
#include "brevant/frame/webpage.h"

CWebTab::CWebTab() : CMainTab(kType) { AddItem(CQMString("Web"), 100); }

void CWebTab::SetStartPage(int flags, const CQMString& text) {
    CQMString wide = text;
    const char16_t* chars = static_cast<const char16_t*>(wide);
    const int length = std::min(wide.GetLength(), static_cast<int>(kMaxStartPage));
    std::memset(s_startPage, 0, sizeof s_startPage);
    std::memcpy(s_startPage, chars, static_cast<std::size_t>(length) * sizeof(char16_t));
    s_nStartFlags = flags;
}

CQMString CWebTab::GetStartPage() { return CQMString(s_startPage); }

CPageWnd* CWebTab::CreateItemPage(int index, int, CQMWindow* parent, CTabItem*, const CQMRect& rect) {
    if (index != 0) return nullptr;
    auto* page = new CWebPage(parent, rect, 0);
    page->Open(GetStartPage(), s_nStartFlags & kNoNavigation);
    return page;
}

void CWebTab::OnActivate(int on) {
    if (!on) {
        CWebPage::CloseBrowser();
        return;
    }
    CTabItem* item = GetItem(0);
    if (auto* page = item ? dynamic_cast<CWebPage*>(item->GetPage()) : nullptr)
        page->Open(GetStartPage(), s_nStartFlags & kNoNavigation);
}
