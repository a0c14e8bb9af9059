/*
 * Builds the page for one lighting area by choosing a single content window from the area's kind,
 * optionally inside a round-cornered frame. The constructor settles the parent and rectangle
 * first, and MakeContent then creates the window and records group or schedule content in its own
 * member. Those members stay null for other kinds, and the later overrides use them to tell what
 * the page holds.
 */
#include "brevant/pages/lighting/lightingareapage.h"

#include "brevant/frame/tabviewhz.h"
#include "brevant/pages/lighting/lightingarea.h"
#include "brevant/pages/lighting/lightingareacontrol.h"
#include "brevant/pages/lighting/lightinggroupwnd.h"
#include "brevant/pages/lighting/lightingschedulecontent.h"
#include "brevant/ui/layoutwnd.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/theme.h"

namespace {

// Fitted fonts and the theme's colours.
constexpr int kAreaFlag = 1;
constexpr int kFittedFont = 0;
constexpr std::int32_t kThemeColours = CLightingAreaControl::kThemeText | CLightingAreaControl::kThemeFace;

}  // namespace

CLightingAreaPage::CLightingAreaPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, const CLightingArea& area,
                                     int framed, std::int32_t selectedAreaId)
    : CPageWnd(parent, rect, host) {
    m_nPageTypeId = kPageId;
    SetColors(CTheme::CurrentColour(2), CTheme::CurrentColour(2));
    CQMWindow* holder = this;
    CQMRect place = GetClientRect();
    // With a frame, the content becomes the frame's child, so parent and rectangle have to change
    // together.
    if (framed && !area.IsSchedule()) {
        m_pFrame = new CRRegionWnd(this, place, CRRegionWnd::kStyleAll);
        AddChild(m_pFrame);
        holder = m_pFrame;
        place = m_pFrame->GetContentRect();
    }
    m_pContent = MakeContent(holder, place, area, framed, selectedAreaId);
    holder->AddChild(m_pContent);
}

CQMWindow* CLightingAreaPage::MakeContent(CQMWindow* parent, const CQMRect& rect, const CLightingArea& area, int framed,
                                          std::int32_t selectedAreaId) {
    // The order decides: a group or schedule wins even when the area also has the layout flag, and
    // the keypad is what remains.
    if (area.IsGroup()) return m_pGroup = new CLightingGroupWnd(parent, rect, area, selectedAreaId);
    if (area.IsSchedule()) return m_pSchedule = new CLightingScheduleContent(parent, rect);
    if (area.flags & CLightingArea::kHasLayout)
        return new CLayoutWnd(parent, rect, kKindPlain, kLayoutId, area.id, CLayoutWnd::kNoLayout,
                              framed ? kFramedLayoutType : 0);
    // Both colours are passed as 0 alongside the flags that select the theme's face and text.
    return new CLightingAreaControl(parent, rect, area.id, kAreaFlag, kFittedFont, kThemeColours, 0, 0);
}

int CLightingAreaPage::IsSelfOrDescendant(const CQMWindow* window) const {
    // The group's view is asked separately, after the ordinary test has failed.
    if (CPageWnd::IsSelfOrDescendant(window)) return 1;
    return m_pGroup && m_pGroup->GetView()->IsSelfOrDescendant(window);
}

CQMRect CLightingAreaPage::AdjustRect(CQMWindow* bar, const CQMRect& rect) {
    // Without schedule content the rectangle comes back unchanged.
    return m_pSchedule ? m_pSchedule->PlaceSideBar(bar, rect) : rect;
}

void CLightingAreaPage::DetachBar(CQMWindow*) {
    if (m_pSchedule) m_pSchedule->ForgetSideBar();
}
