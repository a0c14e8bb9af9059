#pragma once
#include "brevant/pages/control/pool/pooltabbedview.h"

// The pumps view of the pool page: a tab per installed variable-speed pump, each showing that
// pump. Without extended equipment the controller names no pumps, and the strip stays empty.
class CPoolPumpsPage : public CPoolTabbedView {
public:
    static constexpr int kCmdFirstPump = 1000;
    static constexpr int kCmdLastPump = 1007;
    static constexpr int kSnapshotKind = 3;

    CPoolPumpsPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    // The tabs of the model's pumps, in pump order.
    static void GetTabEntries(const CPoolModel& model, CQMObList& entries);

protected:
    CPoolViewWnd* MakeView(int command, CQMWindow* content, const CQMRect& rect) override;
};
