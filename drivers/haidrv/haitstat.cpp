/*
 * Ties the core's thermostat to a real one, reached either through an Omni controller (Link) or on
 * the stand-alone network (Network). Set points, mode and fan pass the core's own check first, are
 * then registered locally and go out through Send, which picks the path. Readings come back by
 * OmniStatus or Group1 and meet in RegisterStatus, while Group2 and Relays bring humidity and
 * relay states. What is sent restarts m_commandTimer, and status that arrives within
 * kCommandQuietMs is ignored, so a reading from before a command cannot undo it.
 */
#include "drivers/haidrv/haitstat.h"

#include <algorithm>
#include <cstdio>

#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/haireplies.h"
#include "drivers/haidrv/haitinterface.h"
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
    // Both timers start as already run out, so the first status is taken at once and the first
    // outside temperature is due. The + 1 is needed because OutsideTempDue wants more than
    // kOutsideTempMs, not just as much.
    m_commandTimer.SetElapsed(static_cast<std::int32_t>(kCommandQuietMs));
    m_outsideTempTimer.SetElapsed(static_cast<std::int32_t>(kOutsideTempMs + 1));
}

std::vector<CHAITStat*> CHAITStat::On(CDeviceNetwork& network) {
    std::vector<CHAITStat*> thermostats;
    // Clients of other types on the same network are passed over.
    for (int i = 0, n = network.NClients(); i < n; ++i)
        if (auto* thermostat = dynamic_cast<CHAITStat*>(network.Client(i))) thermostats.push_back(thermostat);
    return thermostats;
}

CHAITStat* CHAITStat::On(CDeviceNetwork& network, int netId) {
    for (CHAITStat* thermostat : On(network))
        if (thermostat->DeviceNetID() == netId) return thermostat;
    return nullptr;
}

void CHAITStat::OnComponentInit() {
    CHVACSystem_HumidStat::OnComponentInit();
    // The flag is cleared as well as set, so a thermostat that is not on the stand-alone network
    // cannot keep it from earlier.
    SetHVACFlags(Network() ? HVACFlags() | kStandAloneFlag : HVACFlags() & ~kStandAloneFlag);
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
    // Taken off the trace server before the name changes and registered again under the new one,
    // which carries the net ID.
    CTraceServer::Instance().UnregisterProducer(this);
    SetProducerName(CQMString(name));
    CTraceServer::Instance().RegisterProducer(this, CQMString(name));
}

int CHAITStat::ReadData(CQMFile* file, int version) {
    // The client part comes before the core's part, as in WriteData; the two orders must stay the
    // same or stored data no longer reads back.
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

CHAITInterface* CHAITStat::Network() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CHAITInterface*>(bridge->DeviceInterface()) : nullptr;
}

int CHAITStat::CommandStackEmpty() {
    CHAIInterface* link = Link();
    // Only an Omni link can be busy here; on the stand-alone network, or with no bridge, the
    // answer is 1.
    return link && link->IsBusy() ? 0 : 1;
}

int CHAITStat::Send(int command, int value) {
    if (CHAIInterface* link = Link()) {
        link->QueueOmniCommand(command, value, DeviceNetID());
    } else if (CHAITInterface* network = Network()) {
        // Indexed by the command's distance from kHeatSetpoint, so the order here must follow the
        // command numbers, and a command outside these five must not be passed in.
        static constexpr int kRegisters[] = {CHAITInterface::kHeatSetpoint, CHAITInterface::kCoolSetpoint, CHAITInterface::kMode, CHAITInterface::kFan,
                                             CHAITInterface::kHold};
        network->WriteRegister(DeviceNetID(), kRegisters[command - kHeatSetpoint], value);
    } else {
        // Nothing went out, so the quiet time is not started and status goes on being taken.
        return 0;
    }
    m_commandTimer.Restart();
    return 1;
}

int CHAITStat::WriteHumidity(int reg, int percent) {
    // Humidity has no path through an Omni controller, so this needs the stand-alone network.
    CHAITInterface* network = Network();
    if (!network) return 0;
    network->WriteRegister(DeviceNetID(), reg, percent);
    m_commandTimer.Restart();
    return 1;
}

// An unchanged humidity set point sends nothing and is no failure.
int CHAITStat::HumidSetpoint(int percent) {
    if (!Network()) return 0;
    percent = std::clamp(percent, 0, 100);
    // Taken before the calls below can change it, so that the comparison is with the old set
    // point.
    const int before = HumidSP();
    if (!CHVACSystem_HumidStat::HumidSetpoint(percent)) return 0;
    if (percent == before) return 1;
    RegisterHumidSetpoint(percent);
    return WriteHumidity(CHAITInterface::kHumidSetpoint, percent);
}

int CHAITStat::DehumidSetpoint(int percent) {
    if (!Network()) return 0;
    percent = std::clamp(percent, 0, 100);
    // Runs the same course as HumidSetpoint, with its own register.
    const int before = DehumidSP();
    if (!CHVACSystem_HumidStat::DehumidSetpoint(percent)) return 0;
    if (percent == before) return 1;
    RegisterDehumidSetpoint(percent);
    return WriteHumidity(CHAITInterface::kDehumidSetpoint, percent);
}

int CHAITStat::SetHold(bool on) {
    if (Send(kHold, on ? kHoldOn : 0)) {
        // Changed only once the hold has been sent; later the hold byte of each accepted status
        // sets it.
        m_bHold = on;
        return 1;
    }
    // Without a link the core's own program state follows.
    const int mode = on ? CHVACState::kPermanentHold : CHVACServer::DefaultTempMode();
    if (!on && mode == kTimedHoldMode) SetTempHoldTime(CHVACServer::DefaultTempTime() * 60);
    RegisterProgramState(mode);
    // Answers 0 although the program state did change, because no thermostat was told; HVACCommand
    // takes that as a failure.
    return 0;
}

int CHAITStat::HVACCommand(int command) {
    if (!CHVACSystem_HumidStat::HVACCommand(command)) return 0;
    // A lost thermostat is sent no hold, but the command still counts as done.
    if (GetState().hvacState == kLost) return 1;
    // Every command except following the schedule means a hold, and it is sent only if that
    // differs from the present one.
    const bool hold = command != CHVACState::kFollowSchedule;
    if (hold != m_bHold && !SetHold(hold)) return 0;
    // Restarted even when the hold stayed as it was, since the next status would otherwise
    // register a program state over the one just commanded.
    m_commandTimer.Restart();
    return 1;
}

int CHAITStat::SetHVACState(int mode) {
    if (!CHVACSystem_HumidStat::SetHVACState(mode)) return 0;
    if (mode == GetState().hvacState) return 1;
    // Registered before it is sent, so the new mode shows at once, even if Send then finds no
    // link.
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
    // SetConfigDropList runs this again after each choice, so the entries must also be removed
    // when the choice is no longer a heat pump.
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
    // With no valid earlier set point there is nothing to compare, and the value is sent.
    if (before.IsValid() && before == temp) return 1;
    // Remembered here because SetHold(false) clears m_bHold, and the last step must know whether
    // to put the hold back.
    const bool held = m_bHold;
    if (held && !SetHold(false)) return 0;
    // The limits are raw thermostat values, so the clamp comes after the conversion.
    const int raw = std::clamp<int>(HAIRawTemperature(temp.T(CTemp::kFahrenheit, 0)), kLowestSetpoint, kHighestSetpoint);
    if (!Send(command, raw)) return 0;
    return held ? SetHold(true) : 1;
}

int CHAITStat::CoolSetpoint(const CTemp& temp) {
    // Read first, because the registration below replaces the value that SendSetpoint compares
    // with.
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

// Until it reports, the thermostat is lost; on the stand-alone network its clock is set.
void CHAITStat::Connected(int connected) {
    RegisterHVACState(kLost);
    if (CHAITInterface* network = Network(); network && connected) network->SendClock(DeviceNetID());
}

void CHAITStat::OmniStatus(const std::uint8_t* record) {
    if (m_commandTimer.Elapsed() < kCommandQuietMs) return;
    // Bytes 1 to 6 are room, heat, cool, mode, fan and hold, so the record must have at least 7
    // bytes. Group 1 carries the same values as cool, heat, mode, fan, hold, room.
    RegisterStatus(record[1], record[2], record[3], HAIThermostatState(record[4], HeatPump()), record[5], record[6]);
}

void CHAITStat::Group1(const std::uint8_t* values) {
    if (m_commandTimer.Elapsed() < kCommandQuietMs) return;
    // The thermostat itself says emergency heat with its own mode byte.
    RegisterStatus(values[5], values[1], values[0], HAIThermostatState(values[2], true), values[3], values[4]);
}

void CHAITStat::RegisterStatus(std::uint8_t room, std::uint8_t heat, std::uint8_t cool, int mode, std::uint8_t fan, std::uint8_t hold) {
    // A room byte of 0 or 255 is not taken as a temperature, and the last one registered stays.
    if (room != 0 && room != 255) RegisterRoomTemp(CTemp(CTemp::kFahrenheit, HAIRawToFahrenheit(room), 0));
    RegisterHeatSetpoint(CTemp(CTemp::kFahrenheit, HAIRawToFahrenheit(heat), 0));
    RegisterCoolSetpoint(CTemp(CTemp::kFahrenheit, HAIRawToFahrenheit(cool), 0));
    RegisterHVACState(mode);
    RegisterFanState(fan == 1 ? 1 : 0);
    m_bHold = hold != 0;
    // When the hold is off, only a permanent hold goes back to the schedule; any other program
    // state stays untouched.
    if (m_bHold) RegisterProgramState(CHVACState::kPermanentHold);
    else if (GetState().programState == CHVACState::kPermanentHold) RegisterProgramState(CHVACState::kFollowSchedule);
}

void CHAITStat::Group2(const std::uint8_t* values) {
    // Reads three values without a check, as ApplyReply has already turned away shorter replies.
    RegisterHumidity(values[0]);
    RegisterHumidSetpoint(values[1]);
    RegisterDehumidSetpoint(values[2]);
}

// Bit 1 clear: no emergency heat, and with 0x14 bit 0 tells heat from cool; bit 3 the fan. Only a
// heat pump in emergency heat runs it; elsewhere it is the heat.
void CHAITStat::Relays(std::uint8_t value) {
    // Emergency heat is assumed until bit 1 proves clear. 0x0D gives heat and fan, 0x0C cool and
    // fan; 0x02 leaves emergency at 1, which the check further down turns into plain heat unless a
    // heat pump is in state 2.
    int heat = 0, cool = 0, fan = 0, emergency = 1;
    if (!(value & 0x02)) {
        emergency = 0;
        if (value & 0x14) (value & 0x01 ? heat : cool) = 1;
    }
    if (value & 0x08) fan = 1;
    Trace(". RelayStatus(%d) %d  heat:%d  eheat:%d", DeviceNetID(), value, heat, emergency);
    if (emergency && (!HeatPump() || GetState().hvacState != 2)) {
        heat = 1;
        emergency = 0;
    }
    RegisterHeatRelayOn(heat);
    RegisterCoolRelayOn(cool);
    RegisterFanRelayOn(fan);
    RegisterEHeatRelayOn(emergency);
}

bool CHAITStat::OutsideTempDue() {
    // A yes starts the interval anew, so the caller should ask only when it will send the
    // temperature; a second call straight after answers no.
    if (m_outsideTempTimer.Elapsed() <= kOutsideTempMs) return false;
    m_outsideTempTimer.Restart();
    return true;
}
