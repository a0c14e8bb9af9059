#pragma once
#include <atomic>

#include "drivers/infrastructure_drv/SM_StateMachine.h"
#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "varkel/climate/hvacsystem_coolheat.h"

class CInterfaceCZII_COM;

// The thermostat of one zone of a ComfortZone II system, a client of the bus interface with its
// zone number 1 to 8 as DeviceNetID. The interface hands it its zone's values from the rows it
// reads; the zone's override, hold, out and off flags drive a machine of eight states (hold × 4 +
// override × 2 + (out or off)) whose moves become the core's program states. The core's changes
// go out as modified copies of the interface's last rows. The master keeps the zones' week
// programs: the thermostat writes the core's schedule into it and the core does not run it.
// Every temperature on the bus is whole degrees Fahrenheit.
class CThermostatCZII : public CHVACSystem_CoolHeat, public CDeviceNetworkBridgeClient, public CSMStateMachine {
public:
    static constexpr int kTypeId = 2013;
    // The bus's modes; kNoMode once the link is down or a command failed.
    enum Mode { kHeat = 0, kCool = 1, kAuto = 2, kEmergencyHeat = 3, kOff = 4, kNoMode = 255 };
    enum Activity { kHeating = 0, kCooling = 1, kEmergencyHeating = 3, kIdling = 4 };

    class CCZII_TStat_State;
    class CCZII_TStat_Transition;

    explicit CThermostatCZII(CSystemComponentDef* def);
    ~CThermostatCZII() override;

    // The core's side.
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    // Every week map: four periods a day, each day a group of its own.
    void OnLayoutChanged();
    void OnPostSystemInit() override;
    void OnModeChanged(int mode) override;
    int SetHVACState(int state) override;
    int SetFanState(int state) override;
    int HVACCommand(int command) override;
    int KeepsOwnSchedule() const override { return 1; }
    void ActiveScheduleChanged(int group) override;
    void RegisterProgramState(int state) override;
    int CoolSetpoint(const CTemp& temp) override;
    int HeatSetpoint(const CTemp& temp) override;
    void TraceStatus() override;
    void Build() override;

    // The interface's side, from the rows of the zone.
    void RegisterZoneTemperature(int degrees);
    void RegisterZoneSetpoints(int cool, int heat);
    void SetSystemMode(int mode) { m_nSystemMode = mode; }
    void UpdateActivity(int modeByte3, int heatDemand, int coolDemand);
    void OnZoneFlags(int override, int hold, int out, int off);
    void RegisterFan(int on);
    void RegisterMode(int mode);
    void RegisterSystemMode() { RegisterMode(m_nSystemMode); }
    void WriteSchedule(const CHVACSchedule& schedule);

    // The zone state machine's moves.
    void SetProgramStateFromBus(int state);
    void ApplyProgramState(int state);
    void WriteOverrideHold(int override, int hold);
    // Whether the set point is the one of the active schedule's period in force now.
    int IsScheduledSetpoint(const CTemp& temp, bool cool);

    CInterfaceCZII_COM* Interface() const;
    int Zone() const { return DeviceNetID(); }
    int SystemMode() const { return m_nSystemMode; }
    int ZoneMode() const { return m_nZoneMode; }
    int CurrentActivity() const { return m_nActivity; }
    int ZoneState();
    static int StateCode(int override, int hold, int out, int off) { return hold * 4 + override * 2 + (out || off ? 1 : 0); }
    static const char* ModeText(int mode);
    static const char* ActivityText(int activity);

private:
    bool ZoneHasMode() const { return m_nZoneMode != kOff && m_nZoneMode != kNoMode; }
    // Set points queue a copy of the set point row with the zone's value changed.
    int ChangeSetpoint(const CTemp& temp, bool cool);

    std::atomic<int> m_nSystemMode{kOff};
    std::atomic<int> m_nZoneMode{kOff};
    std::atomic<int> m_nActivity{kIdling};
    std::atomic<int> m_nRoomTemp{0};
    std::atomic<int> m_nHeatSetpoint{0};
    std::atomic<int> m_nCoolSetpoint{0};
    std::atomic<int> m_nOverride{0};
    std::atomic<int> m_nHold{0};
    std::atomic<int> m_nOut{0};
    std::atomic<int> m_nOff{0};
};
