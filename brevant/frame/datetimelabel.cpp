/*
 * Rebuilds the text from the clock on timer ticks and touches the window only when the text has
 * changed.
 */
#include "brevant/frame/datetimelabel.h"

#include "brevant/frame/mainwnd.h"
#include "common/qmserver.h"
#include "common/qmtime.h"

CDateTimeLabel::CDateTimeLabel(CQMWindow* parent, const CQMRect& rect, int type)
    : CTextLabel(parent, rect, CQMString("")), m_nType(type) {
    // The time format ends in seconds and needs the fast tick; the dated ones change at most once
    // a minute.
    SetTimer(type == kTime ? kSecondMs : kMinuteMs);
    Update(0);
    if (parent) SetFaceColor(parent->GetFaceColor());
}

void CDateTimeLabel::Update(int redraw) {
    const CQMTime now;
    CQMString day = now.DayOfWeekText(), month = now.MonthText(), half = now.AMPMText();
    // These point into the named strings above, which keeps them valid until Format has run.
    const char16_t* d = day;
    const char16_t* m = month;
    const char16_t* h = half;
    CQMString text;
    switch (m_nType) {
        case kDateAndTime:
            text.Format(u"%s, %s %d, %d  %d:%02d %s", d, m, now.Day(), now.Year(), now.Hour12(), now.Minute(), h);
            break;
        case kDate:
            text.Format(u"%s, %s %d, %d", d, m, now.Day(), now.Year());
            break;
        default:
            text.Format(u"%d:%02d:%02d %s", now.Hour12(), now.Minute(), now.Second(), h);
            break;
    }
    if (text == m_strText) return;
    SetText(text, 0, 0);
    if (redraw) PaintNow(0);
}

void CDateTimeLabel::OnTimer() {
    CQMServer* server = GetServer();
    if (!server || !server->IsConnected()) return;
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    if (main && main->AreScreenUpdatesSuspended()) return;
    // Under a modal window the new text is stored but not painted over it.
    Update(!(main && main->GetModalWindow()));
}
