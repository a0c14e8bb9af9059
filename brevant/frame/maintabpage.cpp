/*
 * Shows a tab's tiles through a view that the tab itself makes, with a group strip below it when
 * the tab has one. The strip is made before the view, because the view gets the height that the
 * strip leaves. Choosing a group pictures the old view, replaces it with a new one and then slides
 * the two pictures across. The page also passes the zoom command to the top bar and puts the tab's
 * icon and title into a header.
 */
#include "brevant/frame/maintabpage.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "brevant/frame/groupstrip.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabgroup.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/iconview.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kTitleFormat = 17;

CQMRect PlaceOf(const CDIBDC& image) { return {image.m_posX, image.m_posY, image.m_width, image.m_height}; }

}  // namespace

CMainTabPage::CMainTabPage(CQMWindow* parent, const CQMRect& rect, CMainTab* tab, int noZoom)
    : CPageWnd(parent, rect, nullptr), m_pTab(tab), m_bNoZoom(noZoom) {
    if (tab->HasGroupStrip()) {
        const int current = tab->GetCurrentItemIndex();
        // The loop does not stop at a match, so where groups overlap the last one holding the
        // current item is selected; with no match it stays 0.
        for (int g = 0; g < tab->GetGroupCount(); ++g)
            if (tab->GetGroup(g)->Contains(current)) m_nSelectedGroup = g;
        CQMRect client = GetClientRect();
        m_pStrip = new CGroupStrip(this, client.BreakOffBottom(CGroupStrip::kHeight, 0), tab, m_nSelectedGroup);
        AddChild(m_pStrip);
    }
    // Group -1 is null, so the tab's own flags choose the first view.
    m_pTabView = MakeView(ViewRect(), -1);
}

CMainTabPage::~CMainTabPage() = default;

int CMainTabPage::GetStripHeight() const { return m_pStrip ? m_pStrip->GetHeight() : 0; }

CQMRect CMainTabPage::ViewRect() const {
    CQMRect rect = GetClientRect();
    rect.height -= GetStripHeight();
    return rect;
}

CPageWnd* CMainTabPage::MakeView(const CQMRect& rect, int groupIndex) {
    CPageWnd* view = m_pTab->CreateTabView(this, rect, m_pTab->GetGroup(groupIndex));
    if (!view) return nullptr;
    view->SetActive(1);
    AddChild(view);
    return view;
}

CQMWindow* CMainTabPage::GetTabView() { return m_pTabView; }

void CMainTabPage::SelectGroup(int index) {
    if (index == m_nSelectedGroup || !m_pTab->GetGroup(index)) return;
    const int previous = std::exchange(m_nSelectedGroup, index);
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    CQMRect area = ViewRect();
    // ViewRect is in page coordinates, while the capture and the animation use screen coordinates.
    area.Translate(ToScreenX(0), ToScreenY(0));
    // The old view has to be pictured before it is deleted below.
    std::unique_ptr<CDIBDC> leaving = main ? main->CaptureWindowRect(m_pTabView, area) : RenderRectToImage(2, area);
    if (m_pTabView) {
        RemoveChild(m_pTabView);
        delete m_pTabView;
    }
    m_pTabView = MakeView(ViewRect(), index);
    std::unique_ptr<CDIBDC> arriving = m_pTabView ? m_pTabView->RenderToImage(2) : RenderRectToImage(2, area);
    // The new view is already in place here; a missing picture only drops the slide.
    if (!leaving || !arriving) return;
    // Going from group 0 to 2 on an 800 pixel page gives d = -800: the old picture moves from 0 to
    // -800, the new one starts at 800 and ends at 0.
    const int d = index > previous ? -m_width : m_width;
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    // The strip's highlight glides on while the views slide.
    set.m_pHookWindow = this;
    // The set gets plain pointers, so both pictures are declared before it and outlive it.
    set.AddMoveBy(leaving.get(), PlaceOf(*leaving), d, 0, 0, 0, 0);
    CQMRect start = PlaceOf(*arriving);
    start.Translate(-d, 0);
    set.AddMoveBy(arriving.get(), start, d, 0, 1, 0, 0);
    set.Run();
}

CQMWindow* CMainTabPage::SendCommand(int id) {
    // In a menu the menu closes itself on the pick.
    if (id != kCmdZoom || m_bNoZoom) return CQMWindow::SendCommand(id);
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    CTopBar* bar = main ? main->GetTopBar() : nullptr;
    // Without a top bar or a view the command is still used up and does not reach the base class.
    if (!bar || !m_pTabView) return nullptr;
    std::unique_ptr<CDIBDC> picture = m_pTabView->RenderToImage(0);
    bar->ZoomToItemPage(m_pTabView->GetScreenRect(), picture.get(), m_pTabView);
    return nullptr;
}

CQMRect CMainTabPage::AdjustRect(CQMWindow* header, const CQMRect& rect) {
    if (!header || !g_pMainWnd) return rect;
    CQMRect band(0, 0, g_pMainWnd->GetWidth(), rect.height);
    band.BreakOffLeft(kTitleInset, 0);
    const CQMString text = m_pTab->GetAllItemsName();
    const int fontSize = CTheme::CurrentMetric(4);
    const int textWidth = g_pFontServer ? g_pFontServer->GetTextExtent(fontSize, text).width : 0;
    const int iconWidth = rect.height * 3 / 2;
    // Icon and text are centred as one block but start no further left than the inset. At width
    // 800 and height 40 the icon is 60 wide: a text of 140 starts the block at 300, while one of
    // 700 would give 20 and is held at 100.
    const int left = std::max((g_pMainWnd->GetWidth() - iconWidth - textWidth) / 2, band.x);
    auto* icon = new CIconView(header, {left, rect.y, iconWidth, rect.height}, 0);
    icon->SetIcon(m_pTab->GetIconName());
    header->AddChild(icon);
    auto* title = new CTextLabel(header, {left + iconWidth, rect.y, textWidth, rect.height}, CTextLabel::Title{});
    title->SetText(text, 0, 0);
    title->SetFontSize(fontSize);
    title->SetTextFormat(kTitleFormat);
    header->AddChild(title);
    return rect;
}
