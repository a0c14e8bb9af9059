#pragma once
#include "drivers/carrierdrv/interfaceczii_com.h"
#include "drivers/infrastructure_drv/SM_State.h"
#include "drivers/infrastructure_drv/SM_Transition.h"

// The four link states of the ComfortZone II interface, a star around Idle: a command moves the
// machine into the state that reads its answer, and any answer moves it back.
class CInterfaceCZII_COM::CCZII_Interface_State : public CSMState {
public:
    CCZII_Interface_State(int id, CInterfaceCZII_COM* owner) : CSMState(id, owner), m_pInterface(owner) {}
    // Commands may leave in Idle only.
    void OnEnter() override { m_pInterface->SetReady(ID() == kIdle); }
    void OnExit() override {}
    // A request is outstanding: nothing more is queued.
    virtual int OnIdle() { return 1; }
    // One parsed frame while the state is current.
    virtual void OnReply(const CMessageCZII& message) = 0;

protected:
    CInterfaceCZII_COM* m_pInterface;
};

class CInterfaceCZII_COM::CSt_Idle : public CCZII_Interface_State {
public:
    explicit CSt_Idle(CInterfaceCZII_COM* owner) : CCZII_Interface_State(kIdle, owner) {}
    int OnIdle() override;
    // Nobody asked: traced, and otherwise ignored.
    void OnReply(const CMessageCZII&) override {}
};

class CInterfaceCZII_COM::CSt_StatusQuery : public CCZII_Interface_State {
public:
    explicit CSt_StatusQuery(CInterfaceCZII_COM* owner) : CCZII_Interface_State(kStatusQuery, owner) {}
    void OnReply(const CMessageCZII& message) override;
};

class CInterfaceCZII_COM::CSt_Config : public CCZII_Interface_State {
public:
    explicit CSt_Config(CInterfaceCZII_COM* owner) : CCZII_Interface_State(kConfig, owner) {}
    void OnReply(const CMessageCZII& message) override;
};

class CInterfaceCZII_COM::CSt_DiscoverTStats : public CCZII_Interface_State {
public:
    explicit CSt_DiscoverTStats(CInterfaceCZII_COM* owner) : CCZII_Interface_State(kDiscoverTStats, owner) {}
    void OnReply(const CMessageCZII& message) override;
};

// The interface's moves, none with an action of its own.
namespace czii {
using I = CInterfaceCZII_COM;
using CTr_IdleStatus = CSMPlainTransition<0, I::kIdle, I::kStatusQuery>;
using CTr_IdleConfig = CSMPlainTransition<1, I::kIdle, I::kConfig>;
using CTr_IdleDiscoverTStats = CSMPlainTransition<2, I::kIdle, I::kDiscoverTStats>;
using CTr_StatusIdle = CSMPlainTransition<3, I::kStatusQuery, I::kIdle>;
using CTr_ConfigIdle = CSMPlainTransition<4, I::kConfig, I::kIdle>;
using CTr_DiscoverTStatsIdle = CSMPlainTransition<5, I::kDiscoverTStats, I::kIdle>;
constexpr int kStatusIdle = 3;
constexpr int kConfigIdle = 4;
constexpr int kDiscoverTStatsIdle = 5;
}  // namespace czii
