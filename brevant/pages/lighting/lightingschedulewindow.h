#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/qmstring.h"

class CLightingScheduleView;
class CSideBar;

// The lighting schedules: with two or more, a side bar in the page's bar chooses one by the house
// modes it serves; the chosen schedule's view fills the window.
class CLightingScheduleWindow : public CQMWindow {
public:
    static constexpr std::int16_t kMsgSchedulesRequest = 3210;
    static constexpr int kCmdSideBar = 3000;
    static constexpr int kButtonWidth = 80;
    static constexpr int kViewInset = 10;
    static constexpr std::uint32_t kSlideMs = 250;

    CLightingScheduleWindow(CQMWindow* parent, const CQMRect& rect);

    int GetScheduleCount() const { return m_nCount; }
    const CQMString& GetChoiceText(int index) const { return m_choices[static_cast<std::size_t>(index)]; }
    int GetShownIndex() const { return m_nShown; }
    bool HasView() const { return m_pView != nullptr; }
    CLightingScheduleView* GetView() const { return m_pView; }
    CSideBar* GetSideBar() const { return m_pSideBar; }

    // With two or more schedules the side bar goes into the bar window at the right of the
    // rectangle, and the rest is returned; else the rectangle as it is.
    CQMRect PlaceSideBar(CQMWindow* bar, const CQMRect& rect);
    // The bar window took the side bar away.
    void ForgetSideBar() { m_pSideBar = nullptr; }

    int OnCommand(int id, int count) override;
    CQMWindow* SendCommand(int id) override;

private:
    void ShowSchedule(int index);

    int m_nCount = 1;
    std::vector<CQMString> m_choices;  // with two or more schedules
    int m_nShown = 0;
    CLightingScheduleView* m_pView = nullptr;  // a child
    CSideBar* m_pSideBar = nullptr;            // the bar window's child
};
