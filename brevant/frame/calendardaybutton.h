#pragma once
#include "brevant/ui/qm3dbutton.h"

class CMonthCalendar;

// One day of the month grid: command 1100 + day index, the day's number as its text, and a
// rounded frame while the controller says the day holds a note.
class CCalendarDayButton : public CQM3DButton {
public:
    static constexpr int kFirstCommand = 1100;
    static constexpr int kFrameRadius = 4;

    CCalendarDayButton(CQMWindow* parent, const CQMRect& rect, CMonthCalendar* calendar, int dayIndex);

    void Draw(CQMDC* dc) override;
    // The frame is drawn over the face, so the button hides nothing behind it for good.
    int AnyChild(CRectList*) override { return 0; }
    int GetDayIndex() const { return m_nDayIndex; }

private:
    CMonthCalendar* m_pCalendar;
    int m_nDayIndex;
};
