// The factory's rows of the calendar page and the date and time labels.
#include "brevant/frame/calendarcontrols.h"

#include "brevant/frame/datetimelabel.h"
#include "brevant/frame/monthcalendar.h"
#include "brevant/ui/controlfactory.h"

namespace {

CQMWindow* MakeCalendar(CControlArgs& a) { return new CMonthCalendar(a.parent, a.rect, a.cornerRadius); }

CQMWindow* MakeDateTimeLabel(CControlArgs& a) { return new CDateTimeLabel(a.parent, a.rect, a.def.m_type); }

}  // namespace

void RegisterCalendarControls() {
    RegisterControlTypes({180}, {MakeCalendar});
    RegisterControlTypes({107, 108, 109}, {MakeDateTimeLabel});
}
