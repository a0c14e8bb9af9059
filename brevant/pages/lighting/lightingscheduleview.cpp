/*
 * Builds one event object for each record of the reply, in reply order, so a place in m_events is
 * also the event index sent to the controller. The strip is made last because it is given the
 * filled vector.
 */
#include "brevant/pages/lighting/lightingscheduleview.h"

#include "brevant/pages/lighting/lightingeventstrip.h"
#include "brevant/pages/lighting/lightingscheduleevent.h"
#include "brevant/ui/theme.h"
#include "common/qmquery.h"

CLightingScheduleView::CLightingScheduleView(CQMWindow* parent, const CQMRect& rect, int scheduleIndex)
    : CQMWindow(parent, rect, kKindPlain), m_nScheduleIndex(scheduleIndex) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMQuery query;
    CQMMSG* reply = nullptr;
    std::vector<CLightingEventRecord> records;
    // Without a reply the records stay empty and the strip is built over no events.
    if (query.AskReply(&reply, kMsgEventsRequest, {scheduleIndex}) && reply) lighting::ReadEventRecords(reply, records);
    for (std::size_t i = 0; i < records.size(); ++i) {
        m_events.push_back(std::make_unique<CLightingScheduleEvent>(records[i], scheduleIndex, static_cast<int>(i)));
        m_events.back()->RequestCommands();
    }
    const int margin = CTheme::CurrentMetric(40);
    CQMRect area = GetClientRect();
    area.Inset(margin, margin);
    m_pStrip = new CLightingEventStrip(this, area, m_events);
    AddChild(m_pStrip);
}

// m_events is destroyed right after this body and before the base class, too early for children
// left to the base.
CLightingScheduleView::~CLightingScheduleView() {
    // The editors listen to the events: they go first.
    DestroyChildren();
}

CLightingScheduleEvent* CLightingScheduleView::GetEvent(int index) const {
    if (index < 0 || index >= GetEventCount()) return nullptr;
    return m_events[static_cast<std::size_t>(index)].get();
}
