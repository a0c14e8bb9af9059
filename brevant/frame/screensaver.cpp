#include "brevant/frame/screensaver.h"

#include <algorithm>

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/theme.h"

CScreenSaver::CScreenSaver(CMainWnd* mainWnd)
    : CQMWindow(mainWnd, {0, 0, mainWnd->GetWidth(), mainWnd->GetHeight()}, kKindPlain) {}

CQMRect CScreenSaver::ClipToClockStrip(const CQMRect& rect) const {
    const int top = std::max(rect.y, m_height - kClockStripHeight);
    const int bottom = std::min(rect.y + rect.height, m_height);
    if (bottom <= top || rect.width <= 0) return {0, 0, 0, 0};
    return {rect.x, top, rect.width, bottom - top};
}

void CScreenSaver::Draw(CQMDC* dc) {
    dc->FillRect(CTheme::CurrentColour(2), 0, 0, m_width, m_height);
    CQMWindow::Draw(dc);
}
