#pragma once
#include <memory>
#include <vector>

#include "brevant/ui/tabstrippanel.h"

class CLightingEventEditor;
class CLightingScheduleEvent;

// The events of one schedule as tabs, each naming its event over its time, with the editor of
// the chosen event below them.
class CLightingEventStrip : public CTabStripPanel {
public:
    static constexpr int kCmdFirstEvent = 2000;
    static constexpr int kCmdRedraw = 11042;
    static constexpr int kSlideForward = 2;
    static constexpr int kSlideBack = 3;

    CLightingEventStrip(CQMWindow* parent, const CQMRect& rect,
                        const std::vector<std::unique_ptr<CLightingScheduleEvent>>& events);

    int GetCurrentIndex() const { return m_nCurrent; }
    // Null without events.
    CLightingEventEditor* GetEditor() const { return m_pEditor; }
    // The tab's text: the event's name over its time.
    static CQMString TabText(const CLightingScheduleEvent& event);

    // The tabs' commands arrive through the strip, the editor's redraw from below.
    int OnCommand(int id, int count) override;
    CQMWindow* SendCommand(int id) override;

private:
    bool Handle(int id);
    void MakeTabs();
    void ShowEvent(int index);

    const std::vector<std::unique_ptr<CLightingScheduleEvent>>& m_events;  // the view's
    int m_nCurrent = 0;
    CLightingEventEditor* m_pEditor = nullptr;  // a child of the content panel
};
