#pragma once
#include "brevant/ui/qmwindow.h"

class CLightingScheduleWindow;

// What the schedule entry's page shows: the lighting schedules, filling it.
class CLightingScheduleContent : public CQMWindow {
public:
    CLightingScheduleContent(CQMWindow* parent, const CQMRect& rect);

    CLightingScheduleWindow* GetScheduleWindow() const { return m_pWindow; }
    // The page's bar hooks.
    CQMRect PlaceSideBar(CQMWindow* bar, const CQMRect& rect);
    void ForgetSideBar();

private:
    CLightingScheduleWindow* m_pWindow;  // a child
};
