/*
 * Fills its client area with one CLightingScheduleWindow and passes the page's side bar calls
 * straight to it, which relies on the window made in the constructor staying alive as a child.
 */
#include "brevant/pages/lighting/lightingschedulecontent.h"

#include "brevant/pages/lighting/lightingschedulewindow.h"

CLightingScheduleContent::CLightingScheduleContent(CQMWindow* parent, const CQMRect& rect)
    : CQMWindow(parent, rect, kKindPlain) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    m_pWindow = new CLightingScheduleWindow(this, GetClientRect());
    AddChild(m_pWindow);
}

CQMRect CLightingScheduleContent::PlaceSideBar(CQMWindow* bar, const CQMRect& rect) {
    return m_pWindow->PlaceSideBar(bar, rect);
}

void CLightingScheduleContent::ForgetSideBar() { m_pWindow->ForgetSideBar(); }
