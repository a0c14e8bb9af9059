#pragma once
#include <cstdint>
#include <vector>

#include "varkel/climate/hvacsystem_humidstat.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"

class CDeviceNetwork;
class CHAIInterface;
class CHAITInterface;

// One HAI communicating thermostat, on the Omni controller's link, which relays its commands and
// its status, or on the stand-alone network, where its registers are read and written directly
// (only there are its humidity set points reached). It keeps its own program: the core sends it
// holds and runs no schedule over it. What it reports within 2000 ms of a command is old news and
// is not taken.
class CHAITStat : public CHVACSystem_HumidStat, public CBridgeClient {
public:
    static constexpr int kType = 2003;
    static constexpr std::uint32_t kCommandQuietMs = 2000;
    static constexpr std::uint32_t kOutsideTempMs = 10000;
    // The stand-alone network's port in the flag word.
    static constexpr int kStandAloneFlag = 0x20000;
    // The Omni commands, with the thermostat's number as the second parameter.
    enum { kHeatSetpoint = 66, kCoolSetpoint = 67, kMode = 68, kFan = 69, kHold = 70 };
    static constexpr int kLowestSetpoint = 44;
    static constexpr int kHighestSetpoint = 180;
    static constexpr int kHoldOn = 0xFF;

    explicit CHAITStat(CSystemComponentDef* def);

    // The thermostats on a network, and the one with that network id there (null: none).
    static std::vector<CHAITStat*> On(CDeviceNetwork& network);
    static CHAITStat* On(CDeviceNetwork& network, int netId);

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
    int HumidSetpoint(int percent) override;
    int DehumidSetpoint(int percent) override;
    void OnComponentInit() override;
    int KeepsOwnSchedule() const override { return 1; }
    void Connected(int connected) override;

    int CommandStackEmpty();
    bool HeatPump() const { return (HVACFlags() & kEmergencyHeat) != 0; }
    CHAIInterface* Link() const;
    CHAITInterface* Network() const;
    // The seven bytes of its record in the controller's thermostat status reply.
    void OmniStatus(const std::uint8_t* record);
    // The stand-alone network's replies: group 1 (cool and heat set points, mode, fan, hold, room
    // temperature), group 2 (humidity, humidify and dehumidify set points) and the relay register.
    void Group1(const std::uint8_t* values);
    void Group2(const std::uint8_t* values);
    void Relays(std::uint8_t value);
    // True once every kOutsideTempMs, when the outside temperature is passed on.
    bool OutsideTempDue();

private:
    void NameTrace();
    // Sends the command to the thermostat (an Omni command, or the write of its register on the
    // stand-alone network) and restarts the command timer; 0 without a port.
    int Send(int command, int value);
    // A humidity set point into its register, on the stand-alone network only.
    int WriteHumidity(int reg, int percent);
    void RegisterStatus(std::uint8_t room, std::uint8_t heat, std::uint8_t cool, int mode, std::uint8_t fan, std::uint8_t hold);
    int SetHold(bool on);
    int SendSetpoint(int command, const CTemp& before, const CTemp& temp);

    CQMTimer m_commandTimer;
    CQMTimer m_outsideTempTimer;
    // The hold as last sent or reported.
    bool m_bHold = false;
};
