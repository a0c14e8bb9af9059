#include "drivers/zwavedrv/ZWave_TStat_WDTC20.h"

#include <cstdio>
#include <cstdlib>

#include "drivers/infrastructure_drv/numberconvert.h"
#include "drivers/zwavedrv/ZWave_LevitonCOM.h"
#include "drivers/zwavedrv/nodereport.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/climate/hvacserver.h"

namespace {

constexpr const char* kSource = "ZWave_TStat_WDTC20";
constexpr int kUnsendableStateLine = 158;
// Z-Wave command classes of the thermostat.
constexpr int kBasic = 32;
constexpr int kSensorMultilevel = 49;
constexpr int kThermostatMode = 64;
constexpr int kOperatingState = 66;
constexpr int kSetpoint = 67;
// Set-point types: normal heat and cool, energy-saving heat and cool.
constexpr int kHeat = 1;
constexpr int kCool = 2;
constexpr int kEnergyHeat = 11;
constexpr int kEnergyCool = 12;
constexpr int kCelsiusScale = 1;
constexpr int kFahrenheitScale = 9;

}  // namespace

CThermostatZWaveWDTC20::CThermostatZWaveWDTC20(CSystemComponentDef* def) : CHVACSystem_CoolHeat(def, 1) {}

CZWaveLevitonCOM* CThermostatZWaveWDTC20::Interface() const { return dynamic_cast<CZWaveLevitonCOM*>(Manager()); }

int CThermostatZWaveWDTC20::ReadData(CQMFile* file, int version) {
    return CDeviceNetworkBridgeClient::ReadData(file, version) && CHVACSystem_CoolHeat::ReadData(file, version) ? 1 : 0;
}

int CThermostatZWaveWDTC20::WriteData(CQMFile* file, int version) {
    return CDeviceNetworkBridgeClient::WriteData(file, version) && CHVACSystem_CoolHeat::WriteData(file, version) ? 1 : 0;
}

void CThermostatZWaveWDTC20::OnComponentInit() {
    {
        CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
        m_bCelsius = CHVACServer::Celsius() ? 1 : 0;
    }
    CHVACSystem_CoolHeat::OnComponentInit();
}

void CThermostatZWaveWDTC20::QueueCommand(CZWaveLevitonCOM* bus, const char* format, int a, int b, int c, int d) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    bus->QueueNodeCommand(DeviceNetID(), text, CZWaveLevitonCOM::kConfigureNode);
}

int CThermostatZWaveWDTC20::SetHVACState(int state) {
    CZWaveLevitonCOM* bus = Interface();
    if (!bus) return 0;
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    if (m_bEnergySaving && state != GetState().hvacState) m_bEnergySaving = 0;
    if (!CHVACSystem_CoolHeat::SetHVACState(state)) return 0;
    int mode;
    switch (state) {
        case 0: mode = 0; break;
        case 1: mode = 1; break;
        case 3: mode = 2; break;
        default: AssertWrap(kSource, kUnsendableStateLine); return 0;
    }
    QueueCommand(bus, "SE%d,1,%d", kThermostatMode, mode);
    RegisterHVACState(state);
    return 1;
}

int CThermostatZWaveWDTC20::HVACCommand(int command) {
    CZWaveLevitonCOM* bus = Interface();
    if (!bus || !CHVACSystem_CoolHeat::HVACCommand(command)) return 0;
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    if (m_bEnergySaving && GetState().programState != 1) {
        // Its queued queries would answer from the energy-saving program still.
        bus->RemoveStatusQueries(DeviceNetID());
        QueueCommand(bus, "SE%d,1,255", kBasic);
        m_bEnergySaving = 0;
    }
    return 1;
}

int CThermostatZWaveWDTC20::SendSetpoint(const CTemp& temp, const CTemp& current, int type) {
    CZWaveLevitonCOM* bus = Interface();
    if (!bus) return 0;
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    if (temp == current) return 1;
    QueueCommand(bus, "SE%d,1,%d,%d,%d", kSetpoint, type, m_bCelsius ? kCelsiusScale : kFahrenheitScale, temp.T(m_bCelsius, 0));
    return 1;
}

int CThermostatZWaveWDTC20::HeatSetpoint(const CTemp& temp) {
    const CTemp current = HeatSP();
    if (!Interface() || !CHVACSystem_CoolHeat::HeatSetpoint(temp)) return 0;
    return SendSetpoint(temp, current, m_bEnergySaving ? kEnergyHeat : kHeat);
}

int CThermostatZWaveWDTC20::CoolSetpoint(const CTemp& temp) {
    const CTemp current = CoolSP();
    if (!Interface() || !CHVACSystem_CoolHeat::CoolSetpoint(temp)) return 0;
    return SendSetpoint(temp, current, m_bEnergySaving ? kEnergyCool : kCool);
}

void CThermostatZWaveWDTC20::Poll() {
    CZWaveLevitonCOM* bus = Interface();
    const int node = DeviceNetID();
    if (!bus || node <= 0) return;
    static constexpr const char* kQueries[] = {"SE64,2", "SE66,2", "SE49,4", "SE67,2,2", "SE67,2,12", "SE67,2,1", "SE67,2,11"};
    for (const char* query : kQueries) bus->QueueNodeCommand(node, query, CZWaveLevitonCOM::kStatusQuery);
    if (CTraceProducer::TraceOn()) TraceStatus();
}

void CThermostatZWaveWDTC20::OnNodeLost() { RegisterHVACState(kLost); }

int CThermostatZWaveWDTC20::ReportedDegrees(int scale, int value) {
    m_bCelsius = scale == kCelsiusScale ? 1 : 0;
    return m_bCelsius ? RoundToInt(CelsiusToFahrenheit(value)) : value;
}

void CThermostatZWaveWDTC20::OnClassReport(const NodeReport& report) {
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    switch (report.commandClass) {
        case kSetpoint: OnSetpointReport(report); break;
        case kThermostatMode: OnModeReport(report); break;
        case kOperatingState:
            m_bHeating = report.count == 1 && report.values[0] == 1;
            m_bCooling = report.count == 1 && report.values[0] == 2;
            RegisterHeatRelayOn(m_bHeating);
            RegisterCoolRelayOn(m_bCooling);
            break;
        case kSensorMultilevel: OnRoomTempReport(report); break;
        default: break;
    }
}

void CThermostatZWaveWDTC20::OnSetpointReport(const NodeReport& report) {
    if (report.count != 3) return;
    const int type = report.values[0];
    const int degrees = ReportedDegrees(report.values[1], report.values[2]);
    const CTemp temp(CTemp::kFahrenheit, degrees, 0);
    switch (type) {
        case kHeat:
            m_nHeatSetpoint = degrees;
            if (!m_bEnergySaving) RegisterHeatSetpoint(temp);
            break;
        case kCool:
            m_nCoolSetpoint = degrees;
            if (!m_bEnergySaving) RegisterCoolSetpoint(temp);
            break;
        case kEnergyHeat:
            m_nEnergyHeatSetpoint = degrees;
            if (m_bEnergySaving) RegisterHeatSetpoint(temp);
            break;
        case kEnergyCool:
            m_nEnergyCoolSetpoint = degrees;
            if (m_bEnergySaving) RegisterCoolSetpoint(temp);
            break;
        default: break;
    }
}

void CThermostatZWaveWDTC20::SetEnergySaving(bool on) {
    if (m_bEnergySaving == (on ? 1 : 0)) return;
    const int program = on ? 1 : 0;
    if (GetState().programState != program) RegisterProgramState(program);
    m_bEnergySaving = on ? 1 : 0;
}

void CThermostatZWaveWDTC20::OnModeReport(const NodeReport& report) {
    m_nMode = kLost;
    if (report.count == 1) {
        switch (report.values[0]) {
            case 0: m_nMode = 0; m_bEnergySaving = 0; break;
            case 1: m_nMode = 1; SetEnergySaving(false); break;
            case 2: m_nMode = 3; SetEnergySaving(false); break;
            case kEnergyHeat: m_nMode = 1; SetEnergySaving(true); break;
            case kEnergyCool: m_nMode = 3; SetEnergySaving(true); break;
            default: break;
        }
    }
    RegisterHVACState(m_nMode);
}

// A jump of half the last value or more is taken only when the next report repeats it.
void CThermostatZWaveWDTC20::OnRoomTempReport(const NodeReport& report) {
    if (report.count != 3) return;
    const int degrees = ReportedDegrees(report.values[1], report.values[2]);
    m_nPreviousRoomTemp = m_nRoomTemp;
    m_nRoomTemp = degrees;
    if (m_nPreviousRoomTemp != kNotReported && std::abs(degrees - m_nPreviousRoomTemp) >= m_nPreviousRoomTemp / 2) return;
    RegisterRoomTemp(CTemp(CTemp::kFahrenheit, degrees, 0));
}

void CThermostatZWaveWDTC20::TraceStatus() {
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    const CHVACState state = GetState();
    const char* stateText = state.hvacState == 0   ? "STATE_OFF "
                            : state.hvacState == 1 ? "STATE_HEAT"
                            : state.hvacState == 3 ? "STATE_COOL"
                            : state.hvacState == 5 ? "STATE_BAD "
                                                   : "UNKNOWN   ";
    const int node = DeviceNetID();
    if (state.hvacState == kLost) {
        Trace("#%03d %s ...... .......  ....  .... ....  ..../....  ..../....", node, stateText);
        return;
    }
    const char scale = m_bCelsius ? 'C' : 'F';
    Trace("#%03d %s %s %s  %3d%c  %3d%c %3d%c  %3d%c/%3d%c  %3d%c/%3d%c", node, stateText, m_bEnergySaving ? "Green " : "Normal",
          m_bHeating ? "Heating" : m_bCooling ? "Cooling" : "Idling ", m_nRoomTemp, scale, state.heatSetpoint.T(CTemp::kFahrenheit, 0),
          scale, state.coolSetpoint.T(CTemp::kFahrenheit, 0), scale, m_nHeatSetpoint, scale, m_nEnergyHeatSetpoint, scale,
          m_nCoolSetpoint, scale, m_nEnergyCoolSetpoint, scale);
}
