#pragma once
#include "brevant/ui/qmwindow.h"
#include "common/qmoblist.h"

class CIrrigationController;
class CSeasonalMap;
class CWateringDaysWnd;
class CZoneRunTimeWnd;

// One irrigation controller's schedule: its zones' run times at every start time, and its
// watering days below. The zones live as long as the window; run times still unsent when it
// closes go to the controller then.
class CControllerScheduleWnd : public CQMWindow {
public:
    static constexpr int kDaysBandHeight = 110;

    CControllerScheduleWnd(CQMWindow* parent, const CQMRect& rect, CIrrigationController& controller,
                           CQMObList& startTimes, CSeasonalMap& seasonalMap);
    ~CControllerScheduleWnd() override;

    CQMObList& GetZones() { return m_zones; }
    CZoneRunTimeWnd* GetRunTimeWnd() const { return m_pRunTimeWnd; }
    CWateringDaysWnd* GetWateringDaysWnd() const { return m_pWateringDaysWnd; }

private:
    CQMObList m_zones;  // owned CIrrigationZone
    CZoneRunTimeWnd* m_pRunTimeWnd = nullptr;
    CWateringDaysWnd* m_pWateringDaysWnd = nullptr;
};
