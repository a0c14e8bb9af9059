#pragma once
#include "brevant/ui/qmpushbutton.h"

// The flat selectable button of bars and scroll panels (the top bar's tabs).
class CFlatButton : public CQMPushButton {
public:
    CFlatButton(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, int commandId);

    CQMRect GetFrameInnerRect() const override;
};
