#pragma once
#include "brevant/pages/control/pool/pooltabbedview.h"

// The pool's equipment: tabs for the bodies, the features, the lights and, with extended
// equipment, the alerts, the chemistry, the chlorinator and a single variable-speed pump.
class CPoolMainPage : public CPoolTabbedView {
public:
    static constexpr int kCmdBodies = 1000;
    static constexpr int kCmdFeatures = 1001;
    static constexpr int kCmdLights = 1002;
    static constexpr int kCmdAlerts = 1003;
    static constexpr int kCmdChemistry = 1004;
    static constexpr int kCmdChlorinator = 1005;
    static constexpr int kCmdPump = 1006;
    static constexpr int kCmdLastPump = 1013;
    static constexpr int kSnapshotKind = 4;
    static constexpr int kExtendedEquipment = 0x40;
    static constexpr std::uint32_t kChlorinator = 0x4;
    static constexpr std::uint32_t kFirstPump = 0x10;

    CPoolMainPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    // The tabs the model's equipment asks for, in their order.
    static void GetTabEntries(const CPoolModel& model, CQMObList& entries);

protected:
    CPoolViewWnd* MakeView(int command, CQMWindow* content, const CQMRect& rect) override;
    void OnSlid(int command, int oldIndex) override;
};
