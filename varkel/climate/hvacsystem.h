#pragma once
#include <atomic>
#include <mutex>
#include <optional>

#include "varkel/climate/hvacschedule.h"
#include "varkel/climate/hvacstate.h"
#include "varkel/climate/hvacunit.h"
#include "varkel/runtime/sinkserver.h"
#include "varkel/house/numericinputlist.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/traceproducer.h"

// A climate component: a thermostat the core controls (mode, fan, program commands) and that
// reports its state back through the Register calls. The panels that watch it are its sinks: a
// report that changes the core's copy tells them at once (2000). The core keeps its schedule,
// one week map per house mode once a panel saved one, and runs it on the idle pass unless the
// thermostat keeps its own. The flag word's bits are the core's; bit 0x10 means the thermostat
// shows Celsius.
class CHVACSystem : public CSystemComponent, public CTraceProducer, public CSinkServer, public CScheduleOwner {
public:
    static constexpr int kCelsiusFlag = 0x10;
    static constexpr int kLost = 5;
    static constexpr int kNoUnit = 0x7fff;
    // HVACFlags: auto mode offered, emergency heat offered, three fan speeds.
    static constexpr int kAutoOffered = 0x01;
    static constexpr int kEmergencyHeat = 0x02;
    static constexpr int kThreeFanSpeeds = 0x20;
    // The thermostat humidifies and dehumidifies to set points of its own.
    static constexpr int kHumidityControl = 0x200;
    static constexpr int kDefaultHoldSeconds = 3600;
    // Saved data carry the hold time and the schedules from this version on.
    static constexpr int kVersionSchedules = 362;
    static constexpr std::int16_t kMsgStatusChanged = 2000;

    CHVACSystem(CSystemComponentDef* def, int climateType);

    int ClimateType() const { return m_nClimateType; }
    int HVACFlags() const { return m_nHVACFlags; }
    void SetHVACFlags(int flags) { m_nHVACFlags = flags; }
    // The system kind by class: 1 heat and cool set points, 2 a single set point.
    virtual int Kind() const { return 1; }
    // The units the thermostat drives: heat and cool (null: none), and the fan's id (vent;
    // kNoUnit: none).
    virtual const CHVACUnit* GetHeatUnit() const { return nullptr; }
    virtual const CHVACUnit* GetCoolUnit() const { return nullptr; }
    virtual int VentUnitID() const { return kNoUnit; }
    // The core's copy of the thermostat's state, whole or into a state object (CHVACState::Factory),
    // which a derived class fills with what it keeps besides.
    CHVACState GetState() const;
    void GetState(CHVACState* state) const;
    // Writes the state back whole, as a driver changed it; the panels are told.
    void SetState(const CHVACState& state);
    // Whether the set points the thermostat reports can be taken: a driver clears it when the
    // thermostat says its state is invalid; a set point the core takes from a panel sets it again.
    bool SetpointValid() const { return m_bSetpointValid.load(); }
    void SetSetpointValid(bool valid) { m_bSetpointValid.store(valid); }

    // The core's commands; the base accepts what the thermostat offers (nonzero) and the driver
    // sends it.
    virtual int SetHVACState(int state);
    virtual int SetFanState(int state);
    virtual int HVACCommand(int command);
    int FanState() const { return GetState().fanState; }
    // The HVAC state the thermostat last reported.
    int CurrentMode() const { return GetState().hvacState; }
    // Degrees a set point moves for one press of a panel's arrow.
    virtual double SetpointStep() const { return 1.0; }

    // What the thermostat reported.
    void RegisterHVACState(int state);
    // Virtual: a driver may answer the thermostat's own run or hold with a command of its own.
    virtual void RegisterProgramState(int state);
    void RegisterRoomTemp(const CTemp& temp);
    void RegisterHeatSetpoint(const CTemp& temp);
    void RegisterCoolSetpoint(const CTemp& temp);
    void RegisterHeatRelayOn(int on);
    void RegisterCoolRelayOn(int on);
    void RegisterFanState(int state);
    void RegisterFanRelayOn(int on);
    // A heat pump's emergency (auxiliary) heat.
    void RegisterEHeatRelayOn(int on);
    // The thermostat's own outdoor sensor; none until one reports.
    void RegisterOutsideTempSensor(const CTemp& temp);
    CTemp OutsideTemp() const;

    // The thermostat's own sensor inputs (its remote sensors, its humidity), which it owns: the one
    // with that user data (null when none), and a new one of that name with an id of its own.
    CNumericInput* InputByUserData(int userData) const { return m_inputs.ByUserData(userData); }
    CNumericInput* AddNewInput(const CQMString& name) { return m_inputs.AddNew(name); }
    int NInputs() const { return m_inputs.Count(); }

    // The program state the core sets (0 to 3): kept, handed to the driver (HVACCommand), a
    // timed hold started with the hold time, the period in force applied on leaving a hold.
    int SetProgramState(int state);
    int TempHoldTime() const;
    // Seconds of a timed hold (a running one starts again).
    virtual void SetTempHoldTime(int seconds);
    // A running timed hold has this many seconds left, as the thermostat says.
    void ResetTimerTempHold(int seconds);

    // Schedules: the week map of the current house mode, once one was saved (null before).
    // Walk or change them under ScheduleLock().
    std::recursive_mutex& ScheduleLock() const { return m_scheduleLock; }
    CHVACSchedule* ActiveSchedule() const;
    // Stores a schedule the panels saved: the house's week maps come to be kept and run.
    void KeepSchedules();
    // A driver that downloads the schedule into the device answers 1; the core runs the others.
    virtual int KeepsOwnSchedule() const { return 0; }
    // A group of the active schedule changed (a driver that downloads it does so now).
    virtual void ActiveScheduleChanged(int) {}
    // The schedule changed: the panels' schedule watchers are told.
    void ScheduleChanged();
    // The core's idle pass: timed holds end, the period that comes into force is applied.
    void RunSchedule();
    // Applies the period of the active schedule in force now (nothing without one).
    void ApplyPeriodInForce();

    // The component data, the flag word, the program state and the set points, then (from
    // kVersionSchedules on) the hold time and the kept schedules.
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

protected:
    // What a derived class keeps of the state besides the base's, into its state object.
    virtual void GetMoreState(CHVACState*) const {}
    // The configuration's choice of heating for a thermostat that may drive a heat pump:
    // "Conventional" (0) or "Heat Pump (Emergency Heat)" (1), which offers emergency heat.
    int LoadHeatingChoice(CQMMSG* msg) const;
    void SetHeatingChoice(int choice);
    bool SchedulesCoolHeat() const override { return Kind() != 2; }
    // Tells the sinks that the state changed.
    void NotifyChanged();
    // A reported temperature or on/off state into the house's history (varkel/runtime/historychannels.h).
    void KeepInHistory(int channel, const CTemp& temp) const;
    void KeepInHistory(int channel, int state) const;
    // Applies a period of the thermostat's kind: set points, then a fan mode it offers.
    virtual void ApplyPeriod(const CHVACSetpoint& period);

private:
    void RecordTemp(const char* call, const CTemp& temp);
    template <typename T>
    void Change(T CHVACState::*field, const T& value);
    // The period in force (day, index) of the active schedule; none without one.
    std::optional<std::pair<int, int>> PeriodInForce(std::unique_ptr<CHVACSetpoint>* period) const;
    bool ReadSchedules(CQMFile* file);
    bool WriteSchedules(CQMFile* file);

    int m_nClimateType;
    int m_nHVACFlags = 0;
    // The driver registers from its comm thread while the core reads.
    mutable std::mutex m_stateLock;
    CHVACState m_state;
    int m_nHoldSeconds = kDefaultHoldSeconds;
    CTemp m_outsideTemp;
    std::atomic<bool> m_bSetpointValid{true};
    mutable std::recursive_mutex m_scheduleLock;
    bool m_bSchedulesKept = false;
    bool m_bPeriodSeen = false;
    // The period last seen in force, so that each is applied once; none until the first pass.
    std::optional<std::pair<int, int>> m_lastPeriod;
    CNumericInputList m_inputs;
};
