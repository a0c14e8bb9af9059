/*
 * Shows a group's sub-areas in a horizontal tab view, fed by a lighting tile that this window owns
 * and that is built from the group.
 */
#include "brevant/pages/lighting/lightinggroupwnd.h"

#include "brevant/frame/tabviewhz.h"
#include "brevant/pages/lighting/lightingarea.h"
#include "brevant/pages/lighting/lightingtile.h"

CLightingGroupWnd::CLightingGroupWnd(CQMWindow* parent, const CQMRect& rect, const CLightingArea& group,
                                     std::int32_t selectedAreaId)
    : CQMWindow(parent, rect, kKindPlain), m_pTab(std::make_unique<CLightingTile>(group)) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int selected = group.IndexOfSubArea(selectedAreaId);
    // Set before the view is created on this tab, so the view starts at the selected sub-area.
    if (selected >= 0) m_pTab->SetCurrentItemIndex(selected);
    m_pView = new CTabViewHz(this, GetClientRect(), m_pTab.get(), nullptr);
    // The tiles are the sub-areas' own pages, live.
    m_pView->SetPageMode(1);
    if (selected < 0) m_pView->SetSelected(-1);
    AddChild(m_pView);
    m_pView->SetActive(1);
    m_pView->SetTileHeight(m_pTab->GetTileIconInset() + kTileRoom);
    m_pView->Show(IsShown(), 0);
}

CLightingGroupWnd::~CLightingGroupWnd() {
    // The view shows the tab's items: it goes before the tab.
    RemoveChild(m_pView);
    // Members are destroyed before the base class, so a view left to the base class would outlive
    // m_pTab.
    delete m_pView;
}
