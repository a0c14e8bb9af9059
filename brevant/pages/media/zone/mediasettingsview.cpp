/*
 * Asks for a layout by message in the constructor, reads its pages and builds the controls of one
 * page at a time. A single page puts its controls straight into the view. With more pages, a tab
 * strip hosts a holder window that SelectPage throws away and rebuilds at each switch. Tab
 * commands carry the page index and come back through SendCommand.
 */
#include "brevant/pages/media/zone/mediasettingsview.h"

#include <algorithm>

#include "brevant/pages/media/zone/medialayoutpage.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmoblist.h"
#include "common/qmquery.h"

namespace {

constexpr int kMarginMetric = 40;
constexpr int kWideThemeFlag = 0x1000;
constexpr int kTabIconLayout = 0x36;
constexpr int kSlideLeft = 2;
constexpr int kSlideRight = 3;

// A negative metric counts as 0, so an inset by the margin cannot enlarge the rectangle.
int Margin() { return std::max(0, CTheme::CurrentMetric(kMarginMetric)); }

bool WideTheme() { return g_pTheme && (g_pTheme->GetFlags() & kWideThemeFlag); }

// The window that holds one page's controls inside the tab strip: their commands stop here, so
// that no control's own command (a done command 1001, say) passes for a tab.
class PageHolder : public CQMWindow {
public:
    using CQMWindow::CQMWindow;
    CQMWindow* SendCommand(int) override { return this; }
};

}  // namespace

CMediaSettingsView::CMediaSettingsView(CQMWindow* parent, const CQMRect& rect, int kind, int layoutId, int context)
    : CQMWindow(parent, rect, kind), m_nContext(context) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMQuery query(1);
    CQMMSG* reply = nullptr;
    // Without a reply ReadLayout does not run, and the view stays up with no pages and no
    // controls.
    if (query.AskReply(&reply, kMsgLayoutRequest, {layoutId, GetScreenLayoutType()})) ReadLayout(reply);
}

CMediaSettingsView::~CMediaSettingsView() = default;

void CMediaSettingsView::ReadLayout(CQMMSG* reply) {
    CQMRect area = GetClientRect();
    area.Inset(Margin(), Margin());
    std::int32_t unused = 0, count = 0;
    // The page count is the second integer, so the first has to be read to reach it. A reply too
    // short for both leaves the view empty.
    if (!reply->GetInt(&unused) || !reply->GetInt(&count)) return;
    if (count > 1) {
        int stripHeight = CTabStripPanel::StripHeight();
        if (WideTheme()) {
            // The wide theme starts again from the full client width and keeps the margin at top
            // and bottom only.
            area = GetClientRect();
            area.Inset(0, Margin());
            stripHeight = kWideStripHeight;
        }
        m_pTabStrip = new CTabStripPanel(this, area, -1, stripHeight, 1, 0, 0, 0);
        AddChild(m_pTabStrip);
        CRRegionWnd* content = m_pTabStrip->GetContentPanel();
        // From here on the pages are laid out for the room inside the strip, not for the view.
        area = content ? content->GetContentRect() : CQMRect(0, 0, 0, 0);
    }
    m_pages = CMediaLayoutPage::ReadPages(reply, count, GetScreenLayoutType(), area);
    if (!m_pTabStrip) {
        if (!m_pages.empty()) BuildControls(this, *m_pages.front());
        return;
    }
    CQMObList tabs;
    // The command id carries the page index: the third tab sends 1002, which SelectPage turns back
    // into 2.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        tabs.AddTail(new CChoiceItem(m_pages[i]->m_strName, kFirstPageCommand + static_cast<int>(i),
                                     m_pages[i]->m_strIconName, kTabIconLayout, 0, 0));
    m_pTabStrip->SetTabs(&tabs, 1, 0, nullptr);
    SelectPage(kFirstPageCommand, 0);
}

void CMediaSettingsView::BuildControls(CQMWindow* target, const CMediaLayoutPage& page) {
    // Only controls placed directly in the view need the margin added. With a margin of 12, a
    // control at x 30 goes to 42; inside the strip it stays at 30.
    const int offset = m_pTabStrip ? 0 : Margin();
    for (const CControlDef& def : page.m_defs) {
        CQMRect rect(def.m_x + offset, def.m_y + offset, def.m_width, def.m_height);
        CQMWindow* container = FindContainerForRect(target, rect, target->GetFirstChild());
        CQMWindow* control = CreateControl(this, container, rect, def, m_nContext, &page.m_defs, 0);
        if (!control) continue;
        if (!IsShown()) control->Show(0, 1);
        container->AddChild(control);
    }
}

CQMWindow* CMediaSettingsView::SendCommand(int id) {
    // With one page the controls are the view's own children: nothing of theirs selects a page.
    if (m_pTabStrip) SelectPage(id, 1);
    return this;
}

void CMediaSettingsView::SelectPage(int commandId, int animate) {
    if (commandId < kFirstPageCommand || commandId > kLastPageCommand) return;
    const int index = commandId - kFirstPageCommand;
    if (index >= GetPageCount()) return;
    // A tap on the open tab changes nothing. The first call still passes for index 0, because no
    // page window exists yet.
    if (index == m_nCurrentPage && m_pPageWindow) return;
    CRRegionWnd* content = m_pTabStrip ? m_pTabStrip->GetContentPanel() : nullptr;
    if (!content) return;
    std::unique_ptr<CDIBDC> before;
    if (animate && m_pPageWindow) {
        if (g_pMainWnd) g_pMainWnd->SetBarMode(0);
        // The picture of the old page has to be taken before its window is deleted below.
        before = m_pTabStrip->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
    }
    if (m_pPageWindow) {
        content->RemoveChild(m_pPageWindow);
        delete m_pPageWindow;
        m_pPageWindow = nullptr;
    }
    m_pPageWindow = new PageHolder(content, content->GetContentRect(), kKindPlain);
    m_pPageWindow->SetFaceColor(content->GetFaceColor());
    content->AddChild(m_pPageWindow);
    BuildControls(m_pPageWindow, *m_pages[static_cast<std::size_t>(index)]);
    // Slide compares the new index with m_nCurrentPage, so the member may change only afterwards.
    // Going from page 0 to 2 slides left, going back slides right.
    if (animate) Slide(std::move(before), index);
    m_nCurrentPage = index;
}

void CMediaSettingsView::Slide(std::unique_ptr<CDIBDC> before, int index) {
    if (!before) {
        Invalidate();
        return;
    }
    std::unique_ptr<CDIBDC> after = m_pTabStrip->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
    const int direction = index > m_nCurrentPage ? kSlideLeft : kSlideRight;
    if (WideTheme() && g_pMainWnd) {
        const int bar = GetTopBarHeight();
        // The slide covers the full width under the top bar: with a bar of 60 in a window 480
        // high, the area is 420 high.
        const CQMRect pageArea(0, bar, g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight() - bar);
        m_pTabStrip->AnimateContent(before.get(), after.get(), pageArea, direction, m_pSlideHook);
    } else {
        m_pTabStrip->AnimateContent(before.get(), after.get(), direction, m_pSlideHook);
    }
}
