/*
 * Sets up a frameless shaded button with a given owner and insets its inner rectangle 4 pixels
 * left and right.
 */
#include "brevant/ui/flat3dbutton.h"

CFlat3DButton::CFlat3DButton(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, int commandId)
    : CQM3DButton(parent, rect, commandId) {
    MakeFlat();
    SetOwner(owner);
}

CQMRect CFlat3DButton::GetFrameInnerRect() const {
    CQMRect r = CQM3DButton::GetFrameInnerRect();
    r.x += 4;
    r.width -= 8;
    return r;
}
