#pragma once
#include "brevant/ui/qmwindow.h"

class CIcon;

// A named icon of the icon cache, fitted into the window's rectangle.
class CIconWnd : public CQMWindow {
public:
    CIconWnd(CQMWindow* parent, const CQMRect& rect, const CQMString& name);

    void Draw(CQMDC* dc) override;
    // The width the icon takes at that height, its proportions kept; 0 without an image.
    int GetScaledWidth(int height);
    CIcon* GetIcon() const { return m_pIcon; }

private:
    CIcon* m_pIcon;  // the icon cache's
};
