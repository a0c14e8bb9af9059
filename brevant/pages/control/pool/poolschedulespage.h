#pragma once
#include "brevant/pages/control/pool/pooltabbedview.h"

// The pool's settings view: tabs for the programs, the light colours, the colour swim, the
// run-once programs and the egg timers.
class CPoolSchedulesPage : public CPoolTabbedView {
public:
    static constexpr int kCmdSchedule = 1000;
    static constexpr int kCmdLightColors = 1001;
    static constexpr int kCmdColorSwim = 1002;
    static constexpr int kCmdRunOnce = 1003;
    static constexpr int kCmdEggTimer = 1004;
    static constexpr int kSnapshotKind = 4;

    CPoolSchedulesPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

protected:
    CPoolViewWnd* MakeView(int command, CQMWindow* content, const CQMRect& rect) override;
};
