#pragma once
#include "brevant/ui/qmwindow.h"

class CHVACHoldWnd;
class CHVACSchedulePanel;
class CTabStripPanel;
class CThermostat;

// The "Schedule" view of the HVAC page: a tab per schedule of the thermostat (when it has more
// than one), the panel of the chosen schedule, and the hold window at the bottom.
class CHVACSchedulesView : public CQMWindow {
public:
    static constexpr int kCmdFirstSchedule = 2000;
    static constexpr int kCmdLastSchedule = 2100;

    CHVACSchedulesView(CQMWindow* parent, const CQMRect& rect, CThermostat* model);

    // Commands 2000 to 2100 choose schedule command - 2000; the old panel goes (saving its edits).
    void ShowSchedule(int command);
    // The bottom band of the hold window: 42 (50 on screens of 500 lines or more) + metric 40 + 10.
    static int BottomBandHeight();

    CTabStripPanel* GetTabStrip() const { return m_pTabs; }
    CHVACSchedulePanel* GetPanel() const { return m_pPanel; }
    CHVACHoldWnd* GetHoldWnd() const { return m_pHold; }
    int GetShownSchedule() const { return m_nShown; }

    int OnCommand(int id, int fromChild) override;

private:
    CTabStripPanel* m_pTabs = nullptr;  // a child
    CThermostat* m_pModel;
    int m_nShown = 0;
    CHVACSchedulePanel* m_pPanel = nullptr;  // a child of the view or of the strip's content
    CHVACHoldWnd* m_pHold = nullptr;         // a child
};
