#include "drivers/haidrv/haitstat.h"

#include <algorithm>
#include <cstdio>

#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/haireplies.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr int kOwnFlags = 0x101;
constexpr int kClimateFamily = 4;
constexpr int kEmergencyHeatCommand = 1404;
constexpr int kHeatPumpEvents[] = {2327, 2328, 2326};
constexpr int kEmergencyHeatCondition = 3514;
constexpr int kTimedHoldMode = 3;

}  // namespace

CHAITStat::CHAITStat(CSystemComponentDef* def) : CHVACSystem_HumidStat(def, 1) {
    SetHVACFlags(HVACFlags() | kOwnFlags);
    m_commandTimer.SetElapsed(static_cast<std::int32_t>(kCommandQuietMs));
}

int CHAITStat::LoadConfigDropList(CQMMSG* msg) { return LoadHeatingChoice(msg); }

// The heat pump's emergency heat brings its command, events and condition.
void CHAITStat::SetConfigDropList(int choice) {
    SetHeatingChoice(choice);
    RegisterEventServer();
}

void CHAITStat::NameTrace() {
    char name[32];
    std::snprintf(name, sizeof name, "HAI TStat(%d)", DeviceNetID());
    CTraceServer::Instance().UnregisterProducer(this);
    SetProducerName(CQMString(name));
    CTraceServer::Instance().RegisterProducer(this, CQMString(name));
}

int CHAITStat::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CHVACSystem_HumidStat::ReadData(file, version)) return 0;
    NameTrace();
    return 1;
}

int CHAITStat::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CHVACSystem_HumidStat::WriteData(file, version) ? 1 : 0;
}

CHAIInterface* CHAITStat::Link() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CHAIInterface*>(bridge->DeviceInterface()) : nullptr;
}

int CHAITStat::CommandStackEmpty() {
    CHAIInterface* link = Link();
    return link && link->IsBusy() ? 0 : 1;
}

int CHAITStat::Send(int command, int value) {
    CHAIInterface* link = Link();
    if (!link) return 0;
    link->QueueOmniCommand(command, value, DeviceNetID());
    m_commandTimer.Restart();
    return 1;
}

int CHAITStat::SetHold(bool on) {
    if (Send(kHold, on ? kHoldOn : 0)) {
        m_bHold = on;
        return 1;
    }
    // Without a link the core's own program state follows.
    const int mode = on ? CHVACState::kPermanentHold : CHVACServer::DefaultTempMode();
    if (!on && mode == kTimedHoldMode) SetTempHoldTime(CHVACServer::DefaultTempTime() * 60);
    RegisterProgramState(mode);
    return 0;
}

int CHAITStat::HVACCommand(int command) {
    if (!CHVACSystem_HumidStat::HVACCommand(command)) return 0;
    if (GetState().hvacState == kLost) return 1;
    const bool hold = command != CHVACState::kFollowSchedule;
    if (hold != m_bHold && !SetHold(hold)) return 0;
    m_commandTimer.Restart();
    return 1;
}

int CHAITStat::SetHVACState(int mode) {
    if (!CHVACSystem_HumidStat::SetHVACState(mode)) return 0;
    if (mode == GetState().hvacState) return 1;
    RegisterHVACState(mode);
    return Send(kMode, HAIThermostatMode(mode));
}

// Answers whether the change went out, where the fan's answer was always a failure.
int CHAITStat::SetFanState(int fan) {
    if (!CHVACSystem_HumidStat::SetFanState(fan) || fan == GetState().fanState) return 0;
    RegisterFanState(fan);
    return Send(kFan, fan == 1 ? 1 : 0);
}

void CHAITStat::RegisterEventServer() {
    CHVACSystem_HumidStat::RegisterEventServer();
    if (HeatPump()) {
        CEventServer::CheckCommand(ID(), kEmergencyHeatCommand, kClimateFamily, 1);
        for (int event : kHeatPumpEvents) CEventServer::CheckEvent(ID(), event, kClimateFamily, 0);
        CEventServer::CheckCondition(ID(), kEmergencyHeatCondition, kClimateFamily);
        return;
    }
    CEventServer::DeleteCommand(ID(), kEmergencyHeatCommand);
    for (int event : kHeatPumpEvents) CEventServer::DeleteEvent(ID(), event);
    CEventServer::DeleteCondition(ID(), kEmergencyHeatCondition);
}

// The core's copy takes a new set point at once. A held thermostat takes it only out of its hold,
// so the hold goes off around it; an unchanged set point sends nothing and leaves a hold as it is.
int CHAITStat::SendSetpoint(int command, const CTemp& before, const CTemp& temp) {
    if (before.IsValid() && before == temp) return 1;
    const bool held = m_bHold;
    if (held && !SetHold(false)) return 0;
    const int raw = std::clamp<int>(HAIRawTemperature(temp.T(CTemp::kFahrenheit, 0)), kLowestSetpoint, kHighestSetpoint);
    if (!Send(command, raw)) return 0;
    return held ? SetHold(true) : 1;
}

int CHAITStat::CoolSetpoint(const CTemp& temp) {
    const CTemp before = CoolSP();
    if (!CHVACSystem_HumidStat::CoolSetpoint(temp)) return 0;
    RegisterCoolSetpoint(temp);
    return SendSetpoint(kCoolSetpoint, before, temp);
}

int CHAITStat::HeatSetpoint(const CTemp& temp) {
    const CTemp before = HeatSP();
    if (!CHVACSystem_HumidStat::HeatSetpoint(temp)) return 0;
    RegisterHeatSetpoint(temp);
    return SendSetpoint(kHeatSetpoint, before, temp);
}

void CHAITStat::Connected(int) { RegisterHVACState(kLost); }

void CHAITStat::OmniStatus(const std::uint8_t* record) {
    if (m_commandTimer.Elapsed() < kCommandQuietMs) return;
    if (record[1] != 0 && record[1] != 255) RegisterRoomTemp(CTemp(CTemp::kFahrenheit, HAIRawToFahrenheit(record[1]), 0));
    RegisterHeatSetpoint(CTemp(CTemp::kFahrenheit, HAIRawToFahrenheit(record[2]), 0));
    RegisterCoolSetpoint(CTemp(CTemp::kFahrenheit, HAIRawToFahrenheit(record[3]), 0));
    RegisterHVACState(HAIThermostatState(record[4], HeatPump()));
    RegisterFanState(record[5] == 1 ? 1 : 0);
    m_bHold = record[6] != 0;
    if (m_bHold) RegisterProgramState(CHVACState::kPermanentHold);
    else if (GetState().programState == CHVACState::kPermanentHold) RegisterProgramState(CHVACState::kFollowSchedule);
}
