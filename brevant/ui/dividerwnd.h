#pragma once
#include <cstdint>

#include "brevant/ui/qmwindow.h"

// A thin separator line in the theme's divider colours, across (horizontal) or down.
class CDividerWnd : public CQMWindow {
public:
    // The vertical fill reaches one row beyond the top and the bottom.
    static constexpr std::uint32_t kExtendEnds = 0x1;

    CDividerWnd(CQMWindow* parent, const CQMRect& rect, int horizontal);

    void Draw(CQMDC* dc) override;

    int IsHorizontal() const { return m_bHorizontal; }
    std::uint32_t m_dwExtension = 0;

private:
    int m_bHorizontal;
};
