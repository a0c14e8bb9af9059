#include "brevant/frame/mainwnd.h"
#include "brevant/ui/noticepopup.h"
#include "platform/clock.h"

void CMainWnd::ShowNotice(const CQMString& text) {
    m_nDisplayState = kDisplayNormal;
    m_dwLastActivity = platform::TickCount();
    ClosePopup(0);
    const CQMRect place = CNoticePopup::PlaceFor(text, m_width, m_height);
    OpenPopup(new CNoticePopup(this, place, text), place, place, 1);
}
