#pragma once
#include "brevant/core/controldef.h"
#include "brevant/ui/pagewnd.h"

// The home tab's page: one window per control definition of the home layout, scaled from the
// layout's 255-unit grid to the page.
class CHomePage : public CPageWnd {
public:
    static constexpr int kIndicatorWidth = 300;
    static constexpr int kIndicatorInset = 4;

    CHomePage(CQMWindow* parent, const CQMRect& rect, CPageHost* pageHost, const CControlDefList& definitions);

    int LoadControls(const CControlDefList& definitions);
    // Far edges are scaled too, so that neighbouring controls meet without a gap.
    int ScaleX(int v) const { return m_width * v / 255; }
    int ScaleY(int v) const { return m_height * v / 255; }

    // The right end of the bar is the weather indicator's.
    CQMRect AdjustRect(CQMWindow* bar, const CQMRect& rect) override;
};

// The factory's rows of the home layout's command and toggle buttons (types 121, 150, 174).
void RegisterHomeControls();
