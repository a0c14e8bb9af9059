#pragma once
#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "drivers/zwavedrv/zwavenodeclients.h"
#include "varkel/climate/hvacsystem_coolheat.h"

class CZWaveLevitonCOM;

// A WDTC-20 Z-Wave thermostat behind the Leviton interface: the core's mode, set-point and
// program commands become command-class texts (">N5SE67,1,1,9,68"), each idle poll asks for its
// mode, operating state, room temperature and four set points, and its reports go to the core.
// Temperatures are kept in whole degrees Fahrenheit; 999 stands for "not reported yet".
class CThermostatZWaveWDTC20 : public CHVACSystem_CoolHeat, public CDeviceNetworkBridgeClient, public CZWaveThermostatClient {
public:
    static constexpr int kTypeId = 2011;
    static constexpr int kNotReported = 999;

    explicit CThermostatZWaveWDTC20(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    int SetHVACState(int state) override;
    int HVACCommand(int command) override;
    int HeatSetpoint(const CTemp& temp) override;
    int CoolSetpoint(const CTemp& temp) override;
    void TraceStatus() override;

    void OnClassReport(const NodeReport& report) override;
    void Poll() override;
    void OnNodeLost() override;

private:
    CZWaveLevitonCOM* Interface() const;
    void QueueCommand(CZWaveLevitonCOM* bus, const char* format, int a, int b = 0, int c = 0, int d = 0);
    int SendSetpoint(const CTemp& temp, const CTemp& current, int type);
    // A reported temperature in whole degrees Fahrenheit; the scale byte sets the Celsius flag.
    int ReportedDegrees(int scale, int value);
    void OnSetpointReport(const NodeReport& report);
    void OnModeReport(const NodeReport& report);
    void OnRoomTempReport(const NodeReport& report);
    void SetEnergySaving(bool on);

    int m_bEnergySaving = 0;
    int m_bCelsius = 0;
    int m_nMode = 5;
    int m_bHeating = 0;
    int m_bCooling = 0;
    int m_nPreviousRoomTemp = kNotReported;
    int m_nRoomTemp = kNotReported;
    int m_nHeatSetpoint = kNotReported;
    int m_nCoolSetpoint = kNotReported;
    int m_nEnergyHeatSetpoint = kNotReported;
    int m_nEnergyCoolSetpoint = kNotReported;
};
