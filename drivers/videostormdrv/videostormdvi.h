#pragma once
#include "drivers/avswitch/busswitch.h"
#include "varkel/runtime/qmtimer.h"

// The Video Storm CRM digital video switch on the chain: one HDMI/DVI output and twelve sources
// (six inputs, each also boosted). It routes without prefixes, powers its unit on first while
// the chain reports no power, and reads no replies.
class CVideoStormDVI : public CBusSwitch {
public:
    static constexpr int kType = 10028;
    static constexpr int kPowerOnHoldOffMs = 2500;

    explicit CVideoStormDVI(CSystemComponentDef* def);

    void ClientActivatedZone(CAudioZone*) override { MakePollDue(); }
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;

    CQMTimer& PollTimer() { return m_pollTimer; }
    void MakePollDue();

private:
    CQMTimer m_pollTimer;
};
