#pragma once
#include "brevant/ui/qm3dbutton.h"

// A flat button of a strip, in the strip's text colour and font; a 3-pixel margin on the left
// keeps its content off the neighbour's edge.
class CStripButton : public CQM3DButton {
public:
    CStripButton(CQMWindow* parent, const CQMRect& rect, int commandId, CQMWindow* owner);

    CQMRect GetFrameInnerRect() const override;
};
