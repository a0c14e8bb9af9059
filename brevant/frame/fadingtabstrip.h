#pragma once
#include <memory>

#include "brevant/ui/navgeo.h"
#include "brevant/ui/scrollstrip.h"

// The strip of main tabs of the tab selector: a ramp-coloured strip that fades away a moment
// after it appears and comes back when touched.
class CFadingTabStrip : public CScrollStrip {
public:
    static constexpr int kFirstDelayMs = 500;
    static constexpr int kLaterDelayMs = 1000;
    static constexpr int kFadeOutMs = 500;
    static constexpr int kFadeInMs = 250;

    CFadingTabStrip(CQMWindow* parent, const CQMRect& rect, int radius);
    ~CFadingTabStrip() override;

    // 100 fully shown .. 0 gone; the strip is painted at that opacity over what lies behind it.
    int GetVisibility() const { return m_nVisibility; }

    void Paint(CQMDC* dc, int erase) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    void RenderBody(CDIBDC* image, int lit) override;
    void GetButtonArea(CQMRect* out) const override;

private:
    void StepVisibility();

    int m_nVisibility = 100;
    std::unique_ptr<CNavLinear> m_pFade;
};
