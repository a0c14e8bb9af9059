#pragma once
#include <cstdint>

#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "varkel/climate/hvacsystem_coolheat.h"

class CInterfaceTekmar_COM;
class CTekmarReport;

// One thermostat on the Tekmar network, at its network address (DeviceNetID). Each poll asks for
// its capabilities, mode, demand, room temperature and the set points it has; its reports go to
// the core, and the core's mode and set-point changes go out as updates. The thermostat's set
// points travel in half degrees Celsius, the core's in whole degrees Fahrenheit. It keeps no
// program of its own (the interface turns the gateway's setback off), so the core runs its
// schedule.
class CThermostatTekmar : public CHVACSystem_CoolHeat, public CDeviceNetworkBridgeClient {
public:
    static constexpr int kTypeId = 2012;
    static constexpr int kNotReported = 999;
    static constexpr int kSetpointSlot = 7;

    explicit CThermostatTekmar(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SetHVACState(int state) override;
    void RegisterEventServer() override;
    int CoolSetpoint(const CTemp& temp) override;
    int HeatSetpoint(const CTemp& temp) override;
    void TraceStatus() override;

    // 0 without an interface.
    virtual int Poll();
    virtual void ProcessReport(const CTekmarReport& report);

    int IsTimeoutMarked(int number);
    void MarkTimeout(int number);
    void ClearTimeoutMark(int number);

    CInterfaceTekmar_COM* TekmarInterface() const;
    std::uint32_t DeviceType() const { return m_nDeviceType; }
    int SlabCapable() const { return m_bSlab; }

private:
    // The mark's slot for the method; null (and the assertion of the line) outside 1 to 20.
    int* Mark(int number, int line);
    int AnyTimeoutMarked() const;
    // The scale of the core's numbers: Celsius when the flag word says so.
    int Scale() const { return HVACFlags() & kCelsiusFlag ? CTemp::kCelsius : CTemp::kFahrenheit; }
    void OnSetpointReport(const CTekmarReport& report);
    // Queues a set point update with the set point changed, to twice its exact Celsius value.
    int ChangeSetpoint(const CTemp& temp, const CTemp& held, bool cool, int line);

    std::uint32_t m_nDeviceType = 0;
    int m_bHeat = 0;
    int m_bCool = 0;
    int m_bSlab = 0;
    int m_bFan = 0;
    int m_nMode = 0;
    int m_nDemand = 0;
    int m_nRoomTemp = kNotReported;
    int m_nHeatSetpoint = kNotReported;
    int m_nCoolSetpoint = kNotReported;
    int m_nSlabSetpoint = kNotReported;
    int m_nTimeoutMarks[20] = {};
};
