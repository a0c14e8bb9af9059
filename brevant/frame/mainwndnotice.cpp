#include "brevant/frame/mainwnd.h"
#include "brevant/ui/noticepopup.h"
#include "brevant/graphics/qmdc.h"
#include "platform/clock.h"
#include "platform/programwindow.h"

namespace {

constexpr int kCentredFormat = 0x12;

}  // namespace

void CMainWnd::ShowFullScreenText(const CQMString& text, int fontSize, std::uint32_t ms) {
    CQMDC dc(this);
    dc.FillRect(RGB(0, 0, 0), 0, 0, m_width, m_height);
    dc.SelectFont(fontSize);
    dc.SetColor(RGB(255, 255, 255));
    dc.DrawText(text, {0, 0, m_width, m_height}, kCentredFormat);
    if (m_pWindow) m_pWindow->Present();
    platform::Sleep(ms);
    InvalidateWindow(this);
}

void CMainWnd::ShowNotice(const CQMString& text) {
    m_nDisplayState = kDisplayNormal;
    m_dwLastActivity = platform::TickCount();
    ClosePopup(0);
    const CQMRect place = CNoticePopup::PlaceFor(text, m_width, m_height);
    OpenPopup(new CNoticePopup(this, place, text), place, place, 1);
}
