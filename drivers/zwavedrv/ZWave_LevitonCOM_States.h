#pragma once
#include <string>

#include "drivers/infrastructure_drv/SM_State.h"
#include "drivers/infrastructure_drv/SM_Transition.h"
#include "drivers/zwavedrv/ZWave_LevitonCOM.h"

// The six states of the Leviton interface, a star around Idle: each reads the replies to the
// command that moved the machine into it and fires the move back to Idle.
class CZWaveLevitonCOM::CZWave_Interface_State : public CSMState {
public:
    CZWave_Interface_State(int id, CZWaveLevitonCOM* owner) : CSMState(id, owner), m_pInterface(owner) {}
    // Commands may leave in Idle only.
    void OnEnter() override { m_pInterface->SetReady(ID() == kIdle); }
    void OnExit() override {}
    virtual int OnIdle() { return 1; }
    // One reply line (without its CR LF) while the state is current.
    virtual void OnReply(const std::string&) {}

protected:
    // The last command again, while it has been sent fewer than three times.
    void Resend();
    // The trace of a "<X" status other than '0'.
    void TraceTransportError(const std::string& line);
    void TraceProtocolError();

    CZWaveLevitonCOM* m_pInterface;
};

class CZWaveLevitonCOM::CSt_Idle : public CZWave_Interface_State {
public:
    explicit CSt_Idle(CZWaveLevitonCOM* owner) : CZWave_Interface_State(kIdle, owner) {}
    int OnIdle() override;
    void OnReply(const std::string& line) override;
};

class CZWaveLevitonCOM::CSt_StatusQuery : public CZWave_Interface_State {
public:
    explicit CSt_StatusQuery(CZWaveLevitonCOM* owner) : CZWave_Interface_State(kStatusQuery, owner) {}
    void OnEnter() override;
    void OnReply(const std::string& line) override;

private:
    int m_bTransportDone = 0;
    int m_bReplyDone = 0;
};

class CZWaveLevitonCOM::CSt_ConfigureNode : public CZWave_Interface_State {
public:
    static constexpr int kSetpointSettleMs = 4000;
    explicit CSt_ConfigureNode(CZWaveLevitonCOM* owner) : CZWave_Interface_State(kConfigureNode, owner) {}
    void OnEnter() override;
    void OnReply(const std::string& line) override;

private:
    int m_bComplete = 0;
    int m_bAcknowledged = 0;
};

class CZWaveLevitonCOM::CSt_DiscoverLights : public CZWave_Interface_State {
public:
    explicit CSt_DiscoverLights(CZWaveLevitonCOM* owner) : CZWave_Interface_State(kDiscoverLights, owner) {}
    void OnEnter() override;
    void OnReply(const std::string& line) override;

private:
    void OnNodeLine(const std::string& line);
    void OnTransportError(const std::string& line);

    int m_bComplete = 0;
    int m_bAcknowledged = 0;
    int m_nAssociationGroups = 0;
    int m_nScenes = 0;
};

class CZWaveLevitonCOM::CSt_DiscoverTStats : public CZWave_Interface_State {
public:
    explicit CSt_DiscoverTStats(CZWaveLevitonCOM* owner) : CZWave_Interface_State(kDiscoverTStats, owner) {}
    void OnEnter() override;
    void OnReply(const std::string& line) override;

private:
    int m_bDone = 0;
};

class CZWaveLevitonCOM::CSt_ResetController : public CZWave_Interface_State {
public:
    explicit CSt_ResetController(CZWaveLevitonCOM* owner) : CZWave_Interface_State(kResetController, owner) {}
    void OnReply(const std::string& line) override;
};

// The interface's moves, none with an action of its own.
namespace zwave {
using L = CZWaveLevitonCOM;
using CTr_IdleStatus = CSMPlainTransition<0, L::kIdle, L::kStatusQuery>;
using CTr_IdleConfig = CSMPlainTransition<1, L::kIdle, L::kConfigureNode>;
using CTr_IdleDiscoverLights = CSMPlainTransition<2, L::kIdle, L::kDiscoverLights>;
using CTr_IdleDiscoverTStats = CSMPlainTransition<3, L::kIdle, L::kDiscoverTStats>;
using CTr_IdleResetController = CSMPlainTransition<4, L::kIdle, L::kResetController>;
using CTr_StatusIdle = CSMPlainTransition<5, L::kStatusQuery, L::kIdle>;
using CTr_ConfigIdle = CSMPlainTransition<6, L::kConfigureNode, L::kIdle>;
using CTr_DiscoverLightsIdle = CSMPlainTransition<7, L::kDiscoverLights, L::kIdle>;
using CTr_DiscoverTStatsIdle = CSMPlainTransition<8, L::kDiscoverTStats, L::kIdle>;
using CTr_ResetControllerIdle = CSMPlainTransition<9, L::kResetController, L::kIdle>;
constexpr int kStatusIdle = 5;
constexpr int kConfigIdle = 6;
constexpr int kDiscoverLightsIdle = 7;
constexpr int kDiscoverTStatsIdle = 8;
constexpr int kResetControllerIdle = 9;
}  // namespace zwave
