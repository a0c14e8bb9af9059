#pragma once
#include <string>

#include "drivers/infrastructure_drv/SM_State.h"
#include "drivers/infrastructure_drv/SM_Transition.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM.h"

// The states of the Tapko interface: Idle, where commands leave and the status query polls, and
// the states that wait for the answer to what was sent.
class CKNXTapkoCOM::CKNX_Interface_State : public CSMState {
public:
    CKNX_Interface_State(int id, const char* label, CKNXTapkoCOM* owner) : CSMState(id, owner), m_label(label), m_pInterface(owner) {}
    // Commands may leave in Idle only.
    void OnEnter() override { m_pInterface->SetReady(ID() == kIdle); }
    void OnExit() override {}
    virtual int OnIdle() { return 1; }
    // One line from the module while the state is current.
    virtual void OnReply(const std::string&) {}
    // The state's name in receive traces.
    const char* Label() const { return m_label; }

protected:
    // The traces common to the waiting states.
    void TraceUnexpected();
    void TraceParseFailure();

    const char* m_label;
    CKNXTapkoCOM* m_pInterface;
};

class CKNXTapkoCOM::CSt_Idle : public CKNX_Interface_State {
public:
    explicit CSt_Idle(CKNXTapkoCOM* owner) : CKNX_Interface_State(kIdle, "Idle   ", owner) {}
    int OnIdle() override;
    void OnReply(const std::string& line) override;
};

class CKNXTapkoCOM::CSt_StatusQuery : public CKNX_Interface_State {
public:
    explicit CSt_StatusQuery(CKNXTapkoCOM* owner) : CKNX_Interface_State(kStatusQuery, "Status ", owner) {}
    void OnReply(const std::string& line) override;
};

class CKNXTapkoCOM::CSt_Config : public CKNX_Interface_State {
public:
    explicit CSt_Config(CKNXTapkoCOM* owner) : CKNX_Interface_State(kConfig, "Config ", owner) {}
    void OnReply(const std::string& line) override;

private:
    void OnParsed(CKNX_TapkoCOM_Command* command);
};

// No command of this driver waits in the discovery states: they ignore every line.
class CKNXTapkoCOM::CSt_DiscoverLights : public CKNX_Interface_State {
public:
    explicit CSt_DiscoverLights(CKNXTapkoCOM* owner) : CKNX_Interface_State(kDiscoverLights, "Unknown", owner) {}
};

class CKNXTapkoCOM::CSt_DiscoverTStats : public CKNX_Interface_State {
public:
    explicit CSt_DiscoverTStats(CKNXTapkoCOM* owner) : CKNX_Interface_State(kDiscoverTStats, "Discovr", owner) {}
};

// The interface's moves, none with an action of its own.
template <int Id, int From, int To>
class CKNX_Interface_Transition : public CSMTransition {
public:
    explicit CKNX_Interface_Transition(CSMStateMachine* machine)
        : CSMTransition(Id, machine->FindState(From), machine->FindState(To)) {}
    void OnTransition() override {}
};

namespace knxtapko {
using CTr_IdleStatus = CKNX_Interface_Transition<0, CKNXTapkoCOM::kIdle, CKNXTapkoCOM::kStatusQuery>;
using CTr_IdleConfig = CKNX_Interface_Transition<1, CKNXTapkoCOM::kIdle, CKNXTapkoCOM::kConfig>;
using CTr_IdleDiscoverLights = CKNX_Interface_Transition<2, CKNXTapkoCOM::kIdle, CKNXTapkoCOM::kDiscoverLights>;
using CTr_IdleDiscoverTStats = CKNX_Interface_Transition<3, CKNXTapkoCOM::kIdle, CKNXTapkoCOM::kDiscoverTStats>;
using CTr_StatusIdle = CKNX_Interface_Transition<4, CKNXTapkoCOM::kStatusQuery, CKNXTapkoCOM::kIdle>;
using CTr_ConfigIdle = CKNX_Interface_Transition<5, CKNXTapkoCOM::kConfig, CKNXTapkoCOM::kIdle>;
using CTr_DiscoverLightsIdle = CKNX_Interface_Transition<6, CKNXTapkoCOM::kDiscoverLights, CKNXTapkoCOM::kIdle>;
using CTr_DiscoverTStatsIdle = CKNX_Interface_Transition<7, CKNXTapkoCOM::kDiscoverTStats, CKNXTapkoCOM::kIdle>;
constexpr int kStatusIdle = 4;
constexpr int kConfigIdle = 5;
}  // namespace knxtapko
