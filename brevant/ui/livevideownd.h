#pragma once
#include "brevant/ui/qmwindow.h"

// The live video input window as the frame reaches it: the main window offers it each pen-down
// before the tree, an animation set stops its video while it plays and has it started again
// after, and the idle time-outs lengthen while it shows video. At most one lives at a time.
class CLiveVideoWnd : public CQMWindow {
public:
    CLiveVideoWnd(CQMWindow* parent, const CQMRect& rect);
    ~CLiveVideoWnd() override;

    // The live instance, or null.
    static CLiveVideoWnd* GetLive() { return s_pLive; }
    virtual void StopCapture() = 0;
    // Whether its capture device is open.
    virtual int IsShowingVideo() const = 0;

private:
    static inline CLiveVideoWnd* s_pLive = nullptr;
};
