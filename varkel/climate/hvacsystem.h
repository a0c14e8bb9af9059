#pragma once
#include <mutex>

#include "varkel/climate/hvacstate.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/traceproducer.h"

// A climate component: a thermostat the core controls (mode, program commands) and that reports
// its state back through the Register calls. The flag word's bits are the core's; bit 0x10
// means the thermostat shows Celsius.
class CHVACSystem : public CSystemComponent, public CTraceProducer {
public:
    static constexpr int kCelsiusFlag = 0x10;
    static constexpr int kLost = 5;

    CHVACSystem(CSystemComponentDef* def, int climateType);

    int ClimateType() const { return m_nClimateType; }
    int HVACFlags() const { return m_nHVACFlags; }
    void SetHVACFlags(int flags) { m_nHVACFlags = flags; }
    // The core's copy of the thermostat's state.
    CHVACState GetState() const;

    // The core's commands; the base accepts what it can hold (nonzero) and the driver sends it.
    virtual int SetHVACState(int state);
    virtual int HVACCommand(int command);

    // What the thermostat reported.
    void RegisterHVACState(int state);
    void RegisterProgramState(int state);
    void RegisterRoomTemp(const CTemp& temp);
    void RegisterHeatSetpoint(const CTemp& temp);
    void RegisterCoolSetpoint(const CTemp& temp);
    void RegisterHeatRelayOn(int on);
    void RegisterCoolRelayOn(int on);

    // The component data, the flag word, the program state and the set points.
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

private:
    void RecordTemp(const char* call, const CTemp& temp);

    int m_nClimateType;
    int m_nHVACFlags = 0;
    // The driver registers from its comm thread while the core reads.
    mutable std::mutex m_stateLock;
    CHVACState m_state;
};
