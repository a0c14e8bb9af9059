#pragma once
#include "brevant/pages/irrigation/seasonalmap.h"
#include "brevant/ui/pagewnd.h"

class CQMObList;
class CSideBar;

// The irrigation page: one view at a time, Status, Schedule or History, chosen in its side bar.
// Every new page asks the controller for the seasonal map again.
class CIrrigationPage : public CPageWnd {
public:
    static constexpr int kPageId = 5008;
    static constexpr int kCmdSideBar = 1000;
    static constexpr int kSideBarWidth = 270;
    enum View { kStatus = 0, kSchedule = 1, kHistory = 2 };

    CIrrigationPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, CQMObList& controllers,
                    CQMObList& startTimes);
    ~CIrrigationPage() override;

    // The view of the index over the whole page; none for a view not built here.
    CQMWindow* CreateView(int index);
    // Side-bar command 1000: the selected view replaces the shown one, sliding when it is
    // another; commands stop at the page.
    CQMWindow* SendCommand(int id) override;
    void SwitchView(int command);
    // The side bar, in a strip off the right of the frame window's rectangle: the rest remains.
    CQMRect AdjustRect(CQMWindow* frame, const CQMRect& rect) override;
    void DetachBar(CQMWindow*) override { m_pSideBar = nullptr; }

    CSeasonalMap& GetSeasonalMap() { return m_seasonalMap; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    CQMWindow* GetCurrentView() const { return m_pCurrentView; }
    CSideBar* GetSideBar() const { return m_pSideBar; }

private:
    CSeasonalMap m_seasonalMap;
    CQMObList& m_controllers;
    CQMObList& m_startTimes;
    int m_nCurrentIndex = kStatus;
    CSideBar* m_pSideBar = nullptr;
    CQMWindow* m_pCurrentView = nullptr;
};
