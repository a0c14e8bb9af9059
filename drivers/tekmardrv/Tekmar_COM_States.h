#pragma once
#include "drivers/infrastructure_drv/SM_State.h"
#include "drivers/infrastructure_drv/SM_Transition.h"
#include "drivers/tekmardrv/Tekmar_Interface_COM.h"

// The four states of the Tekmar interface, a star around Idle: each reads the reply to the
// command that moved the machine into it and fires the move back to Idle.
class CInterfaceTekmar_COM::CTekmar_Interface_State : public CSMState {
public:
    CTekmar_Interface_State(int id, CInterfaceTekmar_COM* owner) : CSMState(id, owner), m_pInterface(owner) {}
    // Commands may leave in Idle only.
    void OnEnter() override { m_pInterface->SetReady(ID() == kIdle); }
    void OnExit() override {}
    virtual int OnIdle() { return 1; }
    // One parsed frame while the state is current.
    virtual void OnReply(const CTekmarReport& report) = 0;

protected:
    // A report of a new address goes to its thermostat in every state.
    bool OfferTakingAddress(const CTekmarReport& report);
    // The report to the thermostat of its address, when there is one.
    void ToThermostat(const CTekmarReport& report);

    CInterfaceTekmar_COM* m_pInterface;
};

class CInterfaceTekmar_COM::CSt_Idle : public CTekmar_Interface_State {
public:
    explicit CSt_Idle(CInterfaceTekmar_COM* owner) : CTekmar_Interface_State(kIdle, owner) {}
    int OnIdle() override;
    void OnReply(const CTekmarReport& report) override { OfferTakingAddress(report); }
};

class CInterfaceTekmar_COM::CSt_StatusQuery : public CTekmar_Interface_State {
public:
    explicit CSt_StatusQuery(CInterfaceTekmar_COM* owner) : CTekmar_Interface_State(kStatusQuery, owner) {}
    void OnReply(const CTekmarReport& report) override;
};

class CInterfaceTekmar_COM::CSt_ConfigureNode : public CTekmar_Interface_State {
public:
    explicit CSt_ConfigureNode(CInterfaceTekmar_COM* owner) : CTekmar_Interface_State(kConfigureNode, owner) {}
    void OnReply(const CTekmarReport& report) override;
};

class CInterfaceTekmar_COM::CSt_DiscoverTStats : public CTekmar_Interface_State {
public:
    explicit CSt_DiscoverTStats(CInterfaceTekmar_COM* owner) : CTekmar_Interface_State(kDiscoverTStats, owner) {}
    void OnReply(const CTekmarReport& report) override;
};

// The interface's moves, none with an action of its own.
namespace tekmar {
using T = CInterfaceTekmar_COM;
using CTr_IdleStatus = CSMPlainTransition<0, T::kIdle, T::kStatusQuery>;
using CTr_IdleConfig = CSMPlainTransition<1, T::kIdle, T::kConfigureNode>;
using CTr_IdleDiscoverTStats = CSMPlainTransition<2, T::kIdle, T::kDiscoverTStats>;
using CTr_StatusIdle = CSMPlainTransition<3, T::kStatusQuery, T::kIdle>;
using CTr_ConfigIdle = CSMPlainTransition<4, T::kConfigureNode, T::kIdle>;
using CTr_DiscoverTStatsIdle = CSMPlainTransition<5, T::kDiscoverTStats, T::kIdle>;
constexpr int kStatusIdle = 3;
constexpr int kConfigIdle = 4;
constexpr int kDiscoverTStatsIdle = 5;
}  // namespace tekmar
