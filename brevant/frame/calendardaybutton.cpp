/*
 * A calendar button for one day of the month, which draws itself as a normal button and adds a
 * rounded frame if the calendar's day mask marks its day.
 */
#include "brevant/frame/calendardaybutton.h"

#include "brevant/frame/monthcalendar.h"
#include "brevant/ui/theme.h"

CCalendarDayButton::CCalendarDayButton(CQMWindow* parent, const CQMRect& rect, CMonthCalendar* calendar, int dayIndex)
    : CQM3DButton(parent, rect, kFirstCommand + dayIndex), m_pCalendar(calendar), m_nDayIndex(dayIndex) {
    CQMString text;
    text.Format(u"%d", dayIndex + 1);
    SetText(text, 0, 0);
}

void CCalendarDayButton::Draw(CQMDC* dc) {
    CQM3DButton::Draw(dc);
    // Bit 0 stands for day 1, matching the zero-based index.
    if (!m_pCalendar || !(m_pCalendar->GetDayMask() & (1u << m_nDayIndex))) return;
    if (CDIBDC* image = dc->GetDIB())
        image->DrawRoundRect(CTheme::CurrentColour(4), 0, 0, m_width, m_height, kFrameRadius);
}
