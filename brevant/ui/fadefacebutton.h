#pragma once
#include "brevant/ui/qmpushbutton.h"

// The rounded push button of slide shows: its press and its selection fade in and out by
// blending the pressed and selected faces over a copy of the normal face at the levels the
// push button animates. A tap never toggles its selection: its owner sets it.
class CFadeFaceButton : public CQMPushButton {
public:
    static constexpr int kShape = 4;

    CFadeFaceButton(CQMWindow* parent, const CQMRect& rect, int commandId);

    void Draw(CQMDC* dc) override;
    // Covered or not, the selection keeps animating.
    int IsOnScreen() override { return 1; }
};
