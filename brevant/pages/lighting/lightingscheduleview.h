#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"

class CLightingEventStrip;
class CLightingScheduleEvent;

// One lighting schedule: its events, asked of the controller and waited for, as a strip of tabs
// with the chosen event's editor.
class CLightingScheduleView : public CQMWindow {
public:
    static constexpr std::int16_t kMsgEventsRequest = 3214;

    CLightingScheduleView(CQMWindow* parent, const CQMRect& rect, int scheduleIndex);
    ~CLightingScheduleView() override;

    int GetScheduleIndex() const { return m_nScheduleIndex; }
    int GetEventCount() const { return static_cast<int>(m_events.size()); }
    // Null outside 0..count-1.
    CLightingScheduleEvent* GetEvent(int index) const;
    CLightingEventStrip* GetStrip() const { return m_pStrip; }

private:
    int m_nScheduleIndex;
    std::vector<std::unique_ptr<CLightingScheduleEvent>> m_events;
    CLightingEventStrip* m_pStrip = nullptr;  // a child
};
