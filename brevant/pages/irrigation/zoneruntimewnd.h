#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CColumnListRow;
class CIrrigationStartTime;
class CIrrigationZone;
class CQMObList;
class CSeasonalMap;
class CZoneRunTimeList;
struct CZoneRunTimePair;

// The run-time table of one irrigation controller: per start time a heading row (its name and
// the time of day it fires), one row per zone with the base time and the application time
// (the base scaled by this month's seasonal percentage), and an empty row before the next
// group. "More Time" and "Less Time" change a zone's run time at once; a second after the last
// press every changed zone is sent, and one whose send failed is tried again on the next tick.
class CZoneRunTimeWnd : public CQMWindow, public CObjectSink {
public:
    static constexpr int kCmdMoreTime = 11031;
    static constexpr int kCmdLessTime = 11032;
    static constexpr int kStepSeconds = 60;
    static constexpr int kMaxSeconds = 14400;
    static constexpr std::uint32_t kSendDelayMs = 1000;

    CZoneRunTimeWnd(CQMWindow* parent, const CQMRect& rect, CQMObList& startTimes, CQMObList& zones,
                    CSeasonalMap& seasonalMap);
    ~CZoneRunTimeWnd() override;

    void Fill(int redraw);
    void SetZoneCells(const CIrrigationStartTime& startTime, CColumnListRow* row, CIrrigationZone& zone);
    int OnCommand(int id, int fromChild) override;
    void OnTimer() override;

    int NotifyState(int, int, void*) override { return 1; }
    // Any change of the seasonal map or of a zone refills the table.
    int NotifyState(int item, int flags) override;

    CZoneRunTimeList* GetList() const { return m_pList; }

private:
    CQMObList& m_startTimes;
    CQMObList& m_zones;
    CSeasonalMap& m_seasonalMap;
    CZoneRunTimeList* m_pList = nullptr;
    std::vector<std::unique_ptr<CZoneRunTimePair>> m_rowPairs;
    std::uint32_t m_dwLastChange;
};
