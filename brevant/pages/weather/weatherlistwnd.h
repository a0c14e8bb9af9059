#pragma once
#include <cstdint>

#include "brevant/ui/textlistwnd.h"

// The text list both weather lists derive from. Rows that change in a burst (a report, icons
// arriving one by one) ask for one repaint of the list's parent half a second later.
class CWeatherListWnd : public CTextListWnd {
public:
    static constexpr std::uint32_t kListStyle = 0x2A0006;
    static constexpr std::uint32_t kRedrawDelayMs = 500;

    CWeatherListWnd(CQMWindow* parent, const CQMRect& rect);

    void ScheduleRedraw();
    bool IsRedrawPending() const { return m_bRedrawPending != 0; }
    int OnIdle(int busy) override;

private:
    int m_bRedrawPending = 0;
    std::uint32_t m_dwRedrawTick = 0;
};
