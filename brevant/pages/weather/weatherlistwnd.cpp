/*
 * Sets up a bare list without title band or rounded corners and delays its repaints until requests
 * have paused.
 */
#include "brevant/pages/weather/weatherlistwnd.h"

#include "brevant/ui/windowhost.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

CWeatherListWnd::CWeatherListWnd(CQMWindow* parent, const CQMRect& rect) : CTextListWnd(parent, rect, kNoCommand) {
    SetListStyle(kListStyle, 1);
    SetCornerRadius(0);
    SetTitleBandHeight(0);
}

void CWeatherListWnd::ScheduleRedraw() {
    m_bRedrawPending = 1;
    m_dwRedrawTick = platform::TickCount();
}

int CWeatherListWnd::OnIdle(int busy) {
    // A new request restarts the delay; off screen, the flag stays set until the list can be seen.
    if (m_bRedrawPending && TicksSince(m_dwRedrawTick) > kRedrawDelayMs && IsOnScreen()) {
        if (g_pMainWnd) g_pMainWnd->InvalidateWindow(GetParent() ? GetParent() : this);
        m_bRedrawPending = 0;
    }
    return CTextListWnd::OnIdle(busy);
}
