// The frame: the top bar built from the controller's tab list, the current page and its part of
// the top bar.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "brevant/core/panelsettings.h"
#include "brevant/core/tablist.h"
#include "brevant/core/tabprefetch.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/menubutton.h"
#include "brevant/frame/remoteloginpage.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"

namespace {

constexpr int kMenuButtonWidth = 100;
constexpr int kArrowWidth = 60;
constexpr int kGap = 2;
constexpr int kWrapOption = 12;
constexpr int kTitleLines = 2;
constexpr int kCentredFormat = 0x12;
constexpr int kThemeTabStrip = 0x400;

// The widest line of a text of several lines.
int TextWidth(int size, const CQMString& text) {
    if (!g_pFontServer) return 0;
    CQMString wide = text;
    wide.ToWide();
    const std::u16string all(static_cast<const char16_t*>(wide));
    int widest = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find(u'\n', start);
        const std::u16string line = all.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        widest = std::max(widest, static_cast<int>(g_pFontServer->GetTextExtent(size, line.data(), static_cast<int>(line.size())).width));
        if (end == std::u16string::npos) return widest;
        start = end + 1;
    }
}

bool ThemeFlag(int flag) { return g_pTheme && (g_pTheme->GetFlags() & flag); }

}  // namespace

void CMainWnd::MakeTopBar(COLORREF background) {
    m_pTopBar = new CTopBar(this, {0, 0, m_width, m_height});
    m_pTopBar->SetBackColor(background);
    AddChildFirst(m_pTopBar);
}

void CMainWnd::DeleteTopBar() {
    if (!m_pTopBar) return;
    RemoveChild(m_pTopBar);
    delete m_pTopBar;
    m_pTopBar = nullptr;
}

int CMainWnd::BuildDefaultFrame() {
    DeleteTopBar();
    MakeTopBar(0);
    m_pTopBar->ResetTabs();
    m_bFrameRebuild = 1;
    return 0;
}

int CMainWnd::BuildFrame(CQMMSG* record) {
    SetColors(CTheme::CurrentColour(2), CTheme::CurrentColour(2));
    if (!m_pPanelSettings->m_bLoaded) m_pPanelSettings->Load();
    // The current page is its tab's and goes with the old bar: it must leave the tree first.
    SetCurrentPage(nullptr, nullptr, nullptr);
    DeleteTopBar();
    ReloadHouseModes();
    CQMQuery query;
    if (!record) {
        if (!query.AskReply(&record, kMsgTabList, {}) || !record) return BuildDefaultFrame();
    }
    std::vector<CTabListEntry> entries;
    const CTabListRead read = ReadTabList(record, entries);
    // A list cut short, even in its header, gives the frame without a list.
    if (read == CTabListRead::kNotWhole) return BuildDefaultFrame();
    MakeTopBar(CTheme::CurrentColour(2));
    if (read == CTabListRead::kBadCount) {
        m_bFrameRebuild = 1;
        return 0;
    }
    // Every tab's first request is out before the first tab waits for its own answer.
    std::vector<std::unique_ptr<CTabPrefetch>> descriptors;
    for (const CTabListEntry& entry : entries) descriptors.push_back(std::make_unique<CTabPrefetch>(entry.kind, entry.name));
    for (std::unique_ptr<CTabPrefetch>& descriptor : descriptors) {
        m_pTopBar->AddTab(descriptor.get());
        descriptor.reset();
    }
    InvalidateWindow(this);
    m_bPageRebuild = 0;
    CMainTab* tab = m_pTopBar->GetTabAt(0);
    m_pTopBar->SetCurrentTab(tab);
    m_pTopBar->ShowTabStrip(0);
    tab->SetCurrentItemIndex(0);
    CPageWnd* page = tab->GetPage(0, 0);
    SetCurrentPage(page, tab, tab->GetItem(0));
    if (m_nDisplayState == kDisplayScreenSaver && page) page->OnDeactivate();
    InvalidateWindow(this);
    m_bFrameRebuild = 0;
    return 1;
}

void CMainWnd::DetachCurrentPage() {
    auto* page = dynamic_cast<CPageWnd*>(m_pCurrentPage);
    if (m_pTopBar) m_pTopBar->ClearTabs();
    if (page && m_pTopBar) page->DetachBar(m_pTopBar->GetTabPanel());
}

void CMainWnd::RemoveCurrentPage() {
    auto* page = dynamic_cast<CPageWnd*>(m_pCurrentPage);
    if (page) page->SetActive(0);
    m_pCurrentPage->Show(0, 0);
    RemoveChild(m_pCurrentPage);
    m_pCurrentPage = nullptr;
}

void CMainWnd::SetCurrentPage(CPageWnd* page, CMainTab* tab, CTabItem* item) {
    if (page == m_pCurrentPage) return;
    if (!page) {
        if (m_pCurrentPage) {
            DetachCurrentPage();
            RemoveCurrentPage();
        }
        if (m_pTopBar) m_pTopBar->SetRect({0, 0, m_width, m_height});
        return;
    }
    if (m_pCurrentPage) DetachCurrentPage();
    const CQMRect rect = GetPageRect();
    if (m_pCurrentPage) RemoveCurrentPage();
    m_pCurrentPage = page;
    page->SetActive(1);
    page->Show(1, 0);
    page->SetRect(rect);
    AddChild(page);
    BuildPageBar(page, tab, item);
}

CQMRect CMainWnd::AddMenuButton(const CQMRect& rect) {
    CScrollPanel* panel = m_pTopBar->GetBarPanel();
    CQMRect rest = rect;
    auto* button = new CMenuButton(panel, m_pTopBar, rest.BreakOffLeft(kMenuButtonWidth, 0), kCommandMainMenu,
                                   CMenuButton::kValueIcon);
    button->SetIcon(CQMString(kMainMenuIcon), CMenuButton::kIconStyle);
    button->SetFontSize(CTheme::CurrentMetric(4) * 70 / 100);
    panel->AddChild(button);
    panel->SetLeftEdge(button);
    return rest;
}

void CMainWnd::BuildPageBar(CPageWnd* page, CMainTab* tab, CTabItem* item) {
    if (!page || !m_pTopBar) return;
    CScrollPanel* panel = m_pTopBar->GetBarPanel();
    CQMRect rect = AddMenuButton(page->AdjustRect(panel, panel->GetClientRect()));
    if (!item) return;
    rect.BreakOffLeft(kGap, 0);
    if (tab && tab->GetItemCount() > 1 && !ThemeFlag(kThemeTabStrip)) {
        auto* back = new CMenuButton(panel, m_pTopBar, rect.BreakOffLeft(kMenuButtonWidth, kGap), kCommandItemMenu,
                                     CMenuButton::kValueIcon);
        back->SetIcon(tab->GetIconName(), CMenuButton::kIconStyle);
        panel->AddChild(back);
        panel->SetLeftEdge(back);
    }
    const int count = tab ? tab->GetItemCount() : 0;
    const bool arrows = (item->GetFlags() & CTabItem::kArrows) && count >= 2;
    const int arrowSpace = arrows ? 2 * kArrowWidth : 0;
    const int fontSize = CTheme::CurrentMetric(4);
    int lines = kTitleLines;
    const CQMString title = WrapText(fontSize, item->GetName(), rect.width - arrowSpace, kWrapOption, &lines);
    const int width = std::min(TextWidth(fontSize, title) + arrowSpace, rect.width);
    CQMRect place(m_width / 2 - width / 2, rect.y, width, rect.height);
    if (place.x < rect.x) place.x = rect.x;
    if (place.Right() > rect.Right()) {
        place.x = rect.x + rect.width / 2 - width / 2;
        if (place.Right() > rect.Right()) place.width -= place.Right() - rect.Right();
    }
    if ((rect.Right() - place.Right()) * 4 < place.x - rect.x) {
        place = rect;
        place.CenterDownTo(width, rect.height);
    }
    if (arrows) {
        const CQMRect previous = place.BreakOffLeft(kArrowWidth, 0);
        const CQMRect next = place.BreakOffRight(kArrowWidth, 0);
        if (item->GetIndex() > 0)
            panel->AddChild(new CMenuButton(panel, m_pTopBar, previous, kCommandPrevious, CMenuButton::kValuePrevious));
        if (item->GetIndex() < count - 1)
            panel->AddChild(new CMenuButton(panel, m_pTopBar, next, kCommandNext, CMenuButton::kValueNext));
    }
    auto* label = new CTextLabel(panel, place, title);
    label->SetTextFormat(kCentredFormat);
    label->SetFontSize(fontSize);
    panel->AddChild(label);
}

void CMainWnd::OpenRemoteLoginPage() {
    CQMServer* server = GetServer();
    if (!server || !server->IsLoginMode() || server->IsConnected() || m_pRemoteLoginPage) return;
    m_pRemoteLoginPage = new CRemoteLoginPage(this, GetClientRect());
    m_pCurrentPage = m_pRemoteLoginPage;
    AddChild(m_pRemoteLoginPage);
    InvalidateWindow(this);
}

void CMainWnd::InitialFrame() {
    BuildFrame(nullptr);
    OpenRemoteLoginPage();
    SwitchDisplayOn();
}
