#pragma once
#include "brevant/ui/pagewnd.h"

// The page the main window slides in while the program updates itself: one line of text.
class CUpdaterPage : public CPageWnd {
public:
    static constexpr int kFontSize = 30;

    CUpdaterPage(CQMWindow* parent, const CQMRect& rect);
};
