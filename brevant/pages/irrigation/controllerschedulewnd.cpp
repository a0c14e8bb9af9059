/*
 * Splits the window into a run-time table above and a watering-days band below, and owns the zones
 * the table shows. The zones are loaded before the table is built on them, and on closing the
 * table goes first.
 */
#include "brevant/pages/irrigation/controllerschedulewnd.h"

#include "brevant/pages/irrigation/irrigationcontroller.h"
#include "brevant/pages/irrigation/irrigationzone.h"
#include "brevant/pages/irrigation/wateringdayswnd.h"
#include "brevant/pages/irrigation/zoneruntimewnd.h"
#include "brevant/ui/theme.h"

CControllerScheduleWnd::CControllerScheduleWnd(CQMWindow* parent, const CQMRect& rect, CIrrigationController& controller,
                                               CQMObList& startTimes, CSeasonalMap& seasonalMap)
    : CQMWindow(parent, rect, kKindPlain) {
    const int margin = CTheme::CurrentMetric(39);
    CQMRect area = GetClientRect();
    area.Inset(margin, 0);
    CQMRect band = area.BreakOffBottom(kDaysBandHeight, 0);
    // Takes the margin out of the band, not the table: with a margin of 5, the days window is 110
    // - 5 = 105 high.
    band.BreakOffBottom(margin, 0);
    m_pWateringDaysWnd = new CWateringDaysWnd(this, band, controller);
    AddChild(m_pWateringDaysWnd);

    // A failed load leaves the zones read so far; the table then shows what there is.
    CIrrigationZone::LoadZones(controller.GetID(), startTimes.GetCount(), m_zones);
    m_pRunTimeWnd = new CZoneRunTimeWnd(this, area, startTimes, m_zones, seasonalMap);
    AddChild(m_pRunTimeWnd);
}

CControllerScheduleWnd::~CControllerScheduleWnd() {
    // The table stops watching the zones before they go.
    if (m_pRunTimeWnd) {
        RemoveChild(m_pRunTimeWnd);
        delete m_pRunTimeWnd;
    }
    while (!m_zones.IsEmpty()) {
        auto* zone = static_cast<CIrrigationZone*>(m_zones.RemoveHead());
        // Last chance to send changed run times, since the zone is deleted next.
        if (zone->IsDirty()) zone->SendRunTimes();
        delete zone;
    }
}
