#pragma once
#include <atomic>
#include <cstdint>

#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "drivers/knxtapkodrv/KNX_Device.h"
#include "varkel/climate/hvacsystem_singlesp.h"
#include "varkel/runtime/qmtimer.h"

class CKNXTapkoCOM;
struct KNXValue;

// A KNX room controller as a single-set-point thermostat: one datapoint per function (room
// temperature, set point, shift, the four operating modes, control values, fan, operating mode).
// Received values become the core's thermostat state; the core's set-point, mode and fan commands
// become group writes. The thermostat lock (the client lock) guards the members and is taken
// before the datapoint lock, never after it.
class CThermostatKNX : public CHVACSystem_SingleSP, public CDeviceKNX, public CDeviceNetworkBridgeClient {
public:
    static constexpr int kTypeId = 2014;
    // The set point is read back this long after a write, once the room controller has taken it.
    static constexpr std::uint32_t kSetpointReadMs = 3000;
    // Stored data carry the datapoints above this version, the set-point increment above the next.
    static constexpr int kVersionDatapoints = 354;
    static constexpr int kVersionIncrement = 361;

    explicit CThermostatKNX(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentInit() override;
    void GetTStatSpecificData(CQMMSG* msg) override;
    void SetTStatSpecificData(CQMMSG* msg) override;
    int Setpoint(const CTemp& temp) override;
    int SetHVACState(int mode) override;
    int SetFanState(int state) override;
    void TraceStatus() override;

    void OnValue(const std::string& addressText, const std::string& valueText, int lengthClass) override;
    void OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) override;
    // The interface's turn for this thermostat: it queues its reads.
    void Poll();

    // The highest device-network ID of any KNX thermostat of the driver.
    static int HighestID() { return s_nHighestID.load(); }

private:
    CKNXTapkoCOM* Interface() const;
    void RefreshFlags();
    void SendObject(CKNXTapkoCOM* bus, int type, const KNXValue& value);
    void SendBit(CKNXTapkoCOM* bus, int type, int bit);
    void SendModes(CKNXTapkoCOM* bus, int mode);
    void ApplyValue(int type, int dpt, const KNXValue& value);
    // Comfort, standby, night or protection (index 0 to 3) as the room controller reported it.
    void SetModeFlag(int index, int bit);
    // The scale the thermostat's temperatures are in: Celsius with a Celsius datapoint.
    int Scale() const;
    static void RaiseHighestID(int id);

    double m_dRoomTemp = 999.0;
    double m_dSetpoint = 999.0;
    std::int8_t m_nShiftReceived = 0;
    int m_bComfort = 0, m_bStandby = 1, m_bNight = 0, m_bProtection = 0;
    int m_bHeatingOn = 0, m_bCoolingOn = 0;
    int m_nFanModeBit = 1;
    int m_bFanLevelOn = 0;
    int m_bFahrenheitScale = 1;
    int m_bCelsiusDatapoint = 1;
    int m_bStandbyConfigured = 0, m_bShiftConfigured = 0, m_bFanModeConfigured = 0, m_bOperModeConfigured = 0;
    std::int8_t m_nShiftSteps = 0;
    int m_bSetpointReadPending = 0;
    CQMTimer m_setpointTimer;

    static std::atomic<int> s_nHighestID;
};
