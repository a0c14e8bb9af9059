#pragma once
#include "brevant/ui/qm3dbutton.h"

// A shaded button that renders its own faces: a rounded bevel out of which the shapes of
// overlapping siblings are cut, so that neighbouring controls look set into it. Its content
// goes where the cut-outs leave room.
class CCutoutButton : public CQM3DButton {
public:
    CCutoutButton(CQMWindow* parent, const CQMRect& rect, int commandId);

    CQMRect GetFrameInnerRect() const override { return m_innerRect; }
    void RenderFace(int state) override;

private:
    // Cuts the siblings' shapes out of the face, and merges their rims into the rim shape.
    void CutOutSiblings(CShadeDIB& face, CShadeDIB* rim);

    CQMRect m_innerRect;
};
