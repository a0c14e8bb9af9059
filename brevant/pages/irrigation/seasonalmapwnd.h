#pragma once
#include "brevant/ui/qmwindow.h"

class CSeasonalMap;

// "Seasonal Map": twelve month columns side by side, January first.
class CSeasonalMapWnd : public CQMWindow {
public:
    static constexpr int kColumnGap = 5;

    CSeasonalMapWnd(CQMWindow* parent, const CQMRect& rect, CSeasonalMap& seasonalMap);
};
