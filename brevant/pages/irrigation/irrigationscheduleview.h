#pragma once
#include "brevant/ui/qmwindow.h"

class CQMObList;
class CSeasonalMap;
class CTabStripPanel;

// The schedule view of the irrigation page: one tab per irrigation controller, then "Start
// Times" and "Seasonal Map", the chosen one's content in the panel below the tabs.
class CIrrigationScheduleView : public CQMWindow {
public:
    static constexpr int kCmdFirstController = 1000;
    static constexpr int kCmdLastController = 1100;
    static constexpr int kCmdStartTimes = 1200;
    static constexpr int kCmdSeasonalMap = 1201;

    CIrrigationScheduleView(CQMWindow* parent, const CQMRect& rect, CQMObList& controllers, CQMObList& startTimes,
                            CSeasonalMap& seasonalMap);

    // The tab's content replaces the shown one, sliding when the view is on screen; the tab
    // already shown keeps its content. Other commands are ignored.
    CQMWindow* SendCommand(int id) override;
    // The tabs' commands come up from the panel.
    int OnCommand(int id, int fromChild) override;
    void ShowContent(int command);

    CTabStripPanel* GetTabPanel() const { return m_pTabPanel; }
    CQMWindow* GetContent() const { return m_pContent; }
    int GetCurrentCommand() const { return m_nCurrentCommand; }

private:
    static bool IsTabCommand(int command);
    CQMWindow* MakeContent(int command, CQMWindow* panel, const CQMRect& rect);

    CQMObList& m_controllers;
    CQMObList& m_startTimes;
    CSeasonalMap& m_seasonalMap;
    CTabStripPanel* m_pTabPanel = nullptr;
    CQMWindow* m_pContent = nullptr;
    int m_nCurrentCommand = kCmdFirstController;
};
