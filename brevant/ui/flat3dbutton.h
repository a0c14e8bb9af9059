#pragma once
#include "brevant/ui/qm3dbutton.h"

// The flat shaded button of bars and scroll panels: no frame, its text kept clear of the sides.
class CFlat3DButton : public CQM3DButton {
public:
    CFlat3DButton(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, int commandId);

    CQMRect GetFrameInnerRect() const override;
};
