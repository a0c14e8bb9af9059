#pragma once
#include <cstdint>

#include "varkel/climate/hvacsystem_humidstat.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"

class CHAIInterface;

// One HAI communicating thermostat, on the Omni controller's link, which relays its commands and
// its status. It keeps its own program: the core sends it holds and runs no schedule over it.
// What it reports within 2000 ms of a command is old news and is not taken.
class CHAITStat : public CHVACSystem_HumidStat, public CBridgeClient {
public:
    static constexpr int kType = 2003;
    static constexpr std::uint32_t kCommandQuietMs = 2000;
    // The Omni commands, with the thermostat's number as the second parameter.
    enum { kHeatSetpoint = 66, kCoolSetpoint = 67, kMode = 68, kFan = 69, kHold = 70 };
    static constexpr int kLowestSetpoint = 44;
    static constexpr int kHighestSetpoint = 180;
    static constexpr int kHoldOn = 0xFF;

    explicit CHAITStat(CSystemComponentDef* def);

    int ConnectionType() override { return 1; }
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int choice) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int HVACCommand(int command) override;
    int SetHVACState(int mode) override;
    int SetFanState(int fan) override;
    void RegisterEventServer() override;
    int CoolSetpoint(const CTemp& temp) override;
    int HeatSetpoint(const CTemp& temp) override;
    // Only the stand-alone network reaches these set points.
    int HumidSetpoint(int) override { return 0; }
    int DehumidSetpoint(int) override { return 0; }
    int KeepsOwnSchedule() const override { return 1; }
    void Connected(int connected) override;

    int CommandStackEmpty();
    bool HeatPump() const { return (HVACFlags() & kEmergencyHeat) != 0; }
    CHAIInterface* Link() const;
    // The seven bytes of its record in the controller's thermostat status reply.
    void OmniStatus(const std::uint8_t* record);

private:
    void NameTrace();
    // Sends the command to the thermostat and restarts the command timer; 0 without a link.
    int Send(int command, int value);
    int SetHold(bool on);
    int SendSetpoint(int command, const CTemp& before, const CTemp& temp);

    CQMTimer m_commandTimer;
    // The hold as last sent or reported.
    bool m_bHold = false;
};
