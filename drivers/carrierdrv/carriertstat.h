#pragma once
#include <string>

#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/links/bridgeclient.h"

class CCarrierInterface;

// The thermostat of one zone of a Carrier Infinity system, a client of the access module's
// interface at network id system × 256 + zone. The core's mode, fan, set-point, hold and
// schedule commands become the module's lines ("S1Z3CLSP!76"); the interface's polls ask for the
// zone's state, and the answers are registered with the core. The thermostat keeps its week
// schedule itself: the core downloads it when a panel saves one, and does not run it.
class CCarrierTStat : public CHVACSystem_CoolHeat, public CBridgeClient {
public:
    static constexpr int kTypeId = 2008;

    explicit CCarrierTStat(CSystemComponentDef* def);
    ~CCarrierTStat() override;

    int ConnectionType() override { return 1; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnModeChanged(int mode) override;
    int VentUnitID() const override { return kFanUnit; }
    int KeepsOwnSchedule() const override { return 1; }
    int HVACCommand(int command) override;
    int SetHVACState(int state) override;
    int SetFanState(int state) override;
    void ActiveScheduleChanged(int group) override;
    void SetTempHoldTime(int seconds) override;
    int CoolSetpoint(const CTemp& temp) override;
    int HeatSetpoint(const CTemp& temp) override;
    // The link's report reaches the zone only as a lost answer.
    void Connected(int connected) override;

    // True when there is no interface or nothing waits on its send queue.
    int CommandStackEmpty();
    CCarrierInterface* CarrierInterface() const;
    // "S%dZ%d" with the zone's system and zone.
    std::string ZonePrefix() const;
    // The scale of the zone's numbers: Celsius when its flag word says so.
    int Scale() const { return HVACFlags() & kCelsiusFlag ? CTemp::kCelsius : CTemp::kFahrenheit; }
    void QueueZonePolls(CCarrierInterface* bus);
    // One answer of the zone (key "RT", value "72"); 0 for a refused one.
    int ProcessZoneReply(const char* key, const char* value);
    void SendSchedule(const CHVACSchedule& schedule);

    // "12:30 P" for 750 minutes; "01:30" for 5400 seconds.
    static std::string ScheduleTimeText(int minutes);
    static std::string HoldTimeText(int seconds);

private:
    // The core keeps no units of its own: any id but kNoUnit.
    static constexpr int kFanUnit = 3;

    void Queue(const std::string& line);
    int Degrees(const CTemp& temp) const { return temp.T(Scale(), 0); }
    CTemp Temp(const char* value) const;
};
