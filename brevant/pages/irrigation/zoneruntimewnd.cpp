/*
 * Shows and edits run times per start time and zone. Fill rebuilds all rows and hangs a pair on
 * each zone row, through which OnCommand finds what the selected row edits. An edit changes the
 * zone object, redraws that row's cells, marks the zone dirty and restarts the delay that OnTimer
 * waits for. Notifications from the zones or the seasonal map lead back to Fill. Both lists and
 * the map are held by reference and must outlive the window.
 */
#include "brevant/pages/irrigation/zoneruntimewnd.h"

#include <algorithm>

#include "brevant/pages/irrigation/irrigationstarttime.h"
#include "brevant/pages/irrigation/irrigationzone.h"
#include "brevant/pages/irrigation/seasonalmap.h"
#include "brevant/pages/irrigation/zoneruntimelist.h"
#include "brevant/ui/theme.h"
#include "common/listitemat.h"
#include "common/qmtime.h"
#include "common/qmtimespan.h"
#include "platform/clock.h"

namespace {

constexpr int kRowHeight = 50;
constexpr int kRowButtonWidth = 80;
constexpr std::uint32_t kListStyle = 0x40002;

}  // namespace

CZoneRunTimeWnd::CZoneRunTimeWnd(CQMWindow* parent, const CQMRect& rect, CQMObList& startTimes, CQMObList& zones,
                                 CSeasonalMap& seasonalMap)
    : CQMWindow(parent, rect, kKindPlain),
      m_startTimes(startTimes),
      m_zones(zones),
      m_seasonalMap(seasonalMap),
      m_dwLastChange(platform::TickCount()) {
    CQMRect area = GetClientRect();
    area.BreakOffBottom(CTheme::CurrentMetric(39), 0);
    m_pList = new CZoneRunTimeList(this, area, 3, -1);
    m_pList->SetColumnTitle(0, CQMString("Zone", "Irrigation"));
    m_pList->SetColumnTitle(1, CQMString("Base Time", "Irrigation"));
    m_pList->SetColumnTitle(2, CQMString("Application Time", "Irrigation"));
    m_pList->SetListStyle(kListStyle, 1);
    m_pList->SetRowHeight(kRowHeight);
    m_pList->SetRowButtonWidth(kRowButtonWidth);
    m_pList->AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\UP"), 0, CQMString("More\nTime", "Irrigation 2-line"),
                          kCmdMoreTime, 0, 0, 0, 0x7FFF)->SentByTap();
    m_pList->AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\DOWN"), 0, CQMString("Less\nTime", "Irrigation 2-line"),
                          kCmdLessTime, 0, 0, 1, 0x7FFF)->SentByTap();
    m_pList->SetColumnWidth(0, 2);
    m_pList->SetColumnWidth(1, 2);
    m_pList->SetColumnWidth(2, 12);
    AddChild(m_pList);

    m_seasonalMap.AddSink(this);
    for (int i = 0; i < m_zones.GetCount(); ++i) GetListItemAt<CIrrigationZone>(m_zones, i)->AddSink(this);
    Fill(0);
    SetTimer(static_cast<int>(kSendDelayMs));
}

CZoneRunTimeWnd::~CZoneRunTimeWnd() {
    for (int i = 0; i < m_zones.GetCount(); ++i) GetListItemAt<CIrrigationZone>(m_zones, i)->RemoveSink(this);
    m_seasonalMap.RemoveSink(this);
}

void CZoneRunTimeWnd::Fill(int redraw) {
    // Rows point into m_rowPairs without owning the pairs, so the rows go first and the pairs
    // after them.
    m_pList->RemoveAll(0);
    m_rowPairs.clear();
    const int groups = m_startTimes.GetCount();
    for (int s = 0; s < groups; ++s) {
        auto* startTime = GetListItemAt<CIrrigationStartTime>(m_startTimes, s);
        // The heading's data is not set here; a row without a pair is what CZoneRunTimeList draws
        // as a band.
        CColumnListRow* heading = m_pList->AddRow();
        heading->SetCell(0, startTime->GetName());
        heading->SetCell(1, TimeOfDayText(startTime->GetEffectiveMinutes()));
        for (int z = 0; z < m_zones.GetCount(); ++z) {
            auto* zone = GetListItemAt<CIrrigationZone>(m_zones, z);
            CColumnListRow* row = m_pList->AddRow();
            row->SetCell(0, zone->GetName());
            SetZoneCells(*startTime, row, *zone);
            // Each pair is allocated on its own, so the pointer in the row stays valid while the
            // vector grows.
            m_rowPairs.push_back(std::make_unique<CZoneRunTimePair>(CZoneRunTimePair{startTime, zone}));
            row->data = m_rowPairs.back().get();
        }
        // Only between groups, not after the last: 3 start times with 4 zones give 3 * 5 + 2 = 17
        // rows. The null zone keeps this row from being selected or drawn as a heading.
        if (s + 1 < groups) {
            m_rowPairs.push_back(std::make_unique<CZoneRunTimePair>(CZoneRunTimePair{startTime, nullptr}));
            m_pList->AddRow()->data = m_rowPairs.back().get();
        }
    }
    m_pList->FitColumns();
    if (redraw) m_pList->Invalidate();
}

void CZoneRunTimeWnd::SetZoneCells(const CIrrigationStartTime& startTime, CColumnListRow* row, CIrrigationZone& zone) {
    const int percent = m_seasonalMap.GetPercent(CQMTime().Month());
    // Run times are kept in seconds, one per start time position. The base column shows whole
    // minutes, rounded down: 150 seconds reads as 2.
    const int base = zone.GetRunTime(startTime.GetPosition());
    if (base >= 1) {
        CQMString format("%d Minutes", "Irrigation");
        CQMString minutes;
        minutes.Format(static_cast<const char16_t*>(format), base / 60);
        row->SetCell(1, minutes);
        // With 150 percent, a base of 600 seconds gives 900. The product is formed in long long,
        // so that a large percentage cannot overflow int before the division.
        row->SetCell(2, CQMTimeSpan::DurationText(static_cast<int>(static_cast<long long>(percent) * base / 100)));
    } else {
        row->SetCell(1, CQMString("-"));
        row->SetCell(2, CQMString("-"));
    }
    row->MarkDirty();
}

int CZoneRunTimeWnd::OnCommand(int id, int fromChild) {
    if (id != kCmdMoreTime && id != kCmdLessTime) return CQMWindow::OnCommand(id, fromChild);
    CListItem* item = m_pList->GetSelectedItem();
    CZoneRunTimePair* pair = CZoneRunTimeList::PairOf(item);
    // Without a selected zone row the command counts as handled but changes nothing.
    if (!pair || !pair->zone) return 1;
    const int position = pair->startTime->GetPosition();
    const int step = id == kCmdMoreTime ? kStepSeconds : -kStepSeconds;
    // Kept within 0 to 14400: one step up from 14400 stays there, and one step down from 60 gives
    // 0, which SetZoneCells shows as "-".
    const int seconds = std::clamp(pair->zone->GetRunTime(position) + step, 0, kMaxSeconds);
    pair->zone->SetRunTime(position, seconds);
    SetZoneCells(*pair->startTime, static_cast<CColumnListRow*>(item), *pair->zone);
    m_pList->Invalidate();
    // Each press restarts the delay, so a run of quick presses goes out as one send with the final
    // value.
    m_dwLastChange = platform::TickCount();
    pair->zone->SetDirty(1);
    return 1;
}

// A zone whose send went unanswered stays dirty: the edit is still only on the panel.
void CZoneRunTimeWnd::OnTimer() {
    if (platform::TickCount() - m_dwLastChange < kSendDelayMs) return;
    // Zones are sent independently; one failure neither stops the others nor clears its own flag.
    for (int i = 0; i < m_zones.GetCount(); ++i) {
        auto* zone = GetListItemAt<CIrrigationZone>(m_zones, i);
        if (zone->IsDirty() && zone->SendRunTimes()) zone->SetDirty(0);
    }
}

int CZoneRunTimeWnd::NotifyState(int, int) {
    // Refilled even while hidden, so the rows are current when the window is shown; only the
    // repaint is skipped.
    Fill(IsShown());
    return 1;
}
