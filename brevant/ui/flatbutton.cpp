/*
 * Sets up a flat push button with a given owner; its inner rectangle shrinks, for example from
 * 100x30 to 92x26.
 */
#include "brevant/ui/flatbutton.h"

CFlatButton::CFlatButton(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, int commandId)
    : CQMPushButton(parent, rect, commandId) {
    MakeFlat();
    SetOwner(owner);
}

CQMRect CFlatButton::GetFrameInnerRect() const {
    CQMRect r = CQMPushButton::GetFrameInnerRect();
    r.x += 4;
    r.width -= 8;
    r.y += 2;
    r.height -= 4;
    return r;
}
