/*
 * Turns the core's thermostat commands into lines for the access module and registers the module's
 * zone answers with the core. A command first passes through the base class, which may refuse it,
 * and then goes through Queue() to the interface's send queue. In the other direction the
 * interface hands each split answer to ProcessZoneReply, which compares it with the current state
 * where a hold is concerned. The interface is looked up through the bridge on each use, and the
 * network id, system × 256 + zone, supplies the address in every line.
 */
#include "drivers/carrierdrv/carriertstat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "drivers/carrierdrv/carrierinterface.h"
#include "varkel/links/bridge.h"
#include "varkel/system/system.h"

namespace {

// The module's texts of the core's HVAC modes and fan states.
const char* ModeText(int mode) {
    // The index is the mode number, the same numbering the interface's mode records use. A mode
    // outside 0 to 4 gives an empty text.
    static const char* const texts[] = {"OFF", "HEAT", "EHEAT", "COOL", "AUTO"};
    return mode >= 0 && mode <= 4 ? texts[mode] : "";
}

const char* FanText(int state) {
    switch (state) {
        case 0: return "AUTO";
        case 1: return "MED";
        case 3: return "HIGH";
        case 4: return "LOW";
        default: return "";
    }
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The zone offers auto mode, emergency heat and three fan speeds; its option word bit 0x02.
constexpr int kInfinityFlags = CHVACSystem::kAutoOffered | CHVACSystem::kEmergencyHeat | CHVACSystem::kThreeFanSpeeds;
constexpr int kInfinityOption = 0x02;

}  // namespace

CCarrierTStat::CCarrierTStat(CSystemComponentDef* def) : CHVACSystem_CoolHeat(def, 1) {
    // The extra modes and fan speeds are added to whatever flags the base class has set, and only
    // for this component type.
    if (ComponentType() == kTypeId) {
        SetHVACFlags(HVACFlags() | kInfinityFlags);
        SetComponentFlags(ComponentFlags() | kInfinityOption);
    }
}

CCarrierTStat::~CCarrierTStat() = default;

int CCarrierTStat::ReadData(CQMFile* file, int version) {
    // The client part comes before the base part, and WriteData keeps the same order; the two must
    // stay in step or stored data would be read back shifted. If the first part fails, the second
    // is not attempted.
    return ReadClientData(file, version) && CHVACSystem_CoolHeat::ReadData(file, version) ? 1 : 0;
}

int CCarrierTStat::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CHVACSystem_CoolHeat::WriteData(file, version) ? 1 : 0;
}

// The result is null without a bridge, or when the bridge's interface is of another class, so
// callers test it before use.
CCarrierInterface* CCarrierTStat::CarrierInterface() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CCarrierInterface*>(bridge->DeviceInterface()) : nullptr;
}

std::string CCarrierTStat::ZonePrefix() const {
    char prefix[16];
    // Network id 259 gives "S1Z3": 259 / 256 is 1 and the remainder is 3.
    std::snprintf(prefix, sizeof prefix, "S%dZ%d", DeviceNetID() / 256, DeviceNetID() % 256);
    return prefix;
}

void CCarrierTStat::Queue(const std::string& line) {
    if (CCarrierInterface* bus = CarrierInterface()) bus->QueueLine(line + "\r\n", DeviceNetID(), 0);
}

CTemp CCarrierTStat::Temp(const char* value) const { return CTemp(Scale(), std::atoi(value), 0); }

int CCarrierTStat::CommandStackEmpty() {
    CCarrierInterface* bus = CarrierInterface();
    return !bus || bus->NSendQueue() == 0 ? 1 : 0;
}

// The zone is marked lost whichever way the link changed. A later answer restores the mode through
// the interface's RegisterModeState.
void CCarrierTStat::Connected(int) { RegisterHVACState(kLost); }

int CCarrierTStat::SetHVACState(int state) {
    CCarrierInterface* bus = CarrierInterface();
    // The interface is tested first, so without one the base class is not asked to change
    // anything.
    if (!bus || !CHVACSystem_CoolHeat::SetHVACState(state)) return 0;
    // The module has one mode per system: every zone of it takes the mode.
    const int system = DeviceNetID() / 256;
    bus->SetSystemMode(system, state);
    RegisterHVACState(state);
    char line[32];
    // The line names the system and no zone, for example "S1MODE!COOL" for state 3, although it is
    // queued under this zone's network id.
    std::snprintf(line, sizeof line, "S%dMODE!%s", system, ModeText(state));
    Queue(line);
    return 1;
}

int CCarrierTStat::SetFanState(int state) {
    if (!CarrierInterface() || !CHVACSystem_CoolHeat::SetFanState(state)) return 0;
    RegisterFanState(state);
    Queue(ZonePrefix() + "FAN!" + FanText(state));
    return 1;
}

int CCarrierTStat::CoolSetpoint(const CTemp& temp) {
    if (!CarrierInterface() || !CHVACSystem_CoolHeat::CoolSetpoint(temp)) return 0;
    // Unlike the mode and fan commands, this registers nothing itself; the module's "CLSP" answer
    // is what ProcessZoneReply registers.
    Queue(ZonePrefix() + "CLSP!" + std::to_string(Degrees(temp)));
    return 1;
}

int CCarrierTStat::HeatSetpoint(const CTemp& temp) {
    if (!CarrierInterface() || !CHVACSystem_CoolHeat::HeatSetpoint(temp)) return 0;
    Queue(ZonePrefix() + "HTSP!" + std::to_string(Degrees(temp)));
    return 1;
}

// The core has set the program state (SetProgramState) and hands it on: the module holds or
// follows its program. A timed hold is the module's override timer, which runs without a hold.
int CCarrierTStat::HVACCommand(int command) {
    if (!CHVACSystem_CoolHeat::HVACCommand(command)) return 0;
    // The base class has already accepted the command, so a missing interface still counts as
    // success.
    if (!CarrierInterface()) return 1;
    const CHVACState state = GetState();
    // Only a permanent hold sends "HOLD!ON". A timed hold sends "HOLD!OFF" followed by its
    // remaining time, and a return to the schedule sends "HOLD!OFF" followed by a zero timer.
    Queue(ZonePrefix() + (state.programState == CHVACState::kPermanentHold ? "HOLD!ON" : "HOLD!OFF"));
    if (state.programState == CHVACState::kFollowSchedule) Queue(ZonePrefix() + "OTMR!00:00");
    if (state.programState == CHVACState::kTimedHold) Queue(ZonePrefix() + "OTMR!" + HoldTimeText(state.SecondsRemainingTempHold()));
    return 1;
}

void CCarrierTStat::SetTempHoldTime(int seconds) {
    if (!CarrierInterface()) return;
    CHVACSystem_CoolHeat::SetTempHoldTime(seconds);
    // The time is read back from the state after the base class has set it, so the line carries
    // what the core holds, not the raw argument.
    Queue(ZonePrefix() + "OTMR!" + HoldTimeText(GetState().SecondsRemainingTempHold()));
}

std::string CCarrierTStat::HoldTimeText(int seconds) {
    const int hours = seconds / 3600;
    char text[32];
    // 5400 seconds are 1 hour and 90 - 60 = 30 minutes, "01:30". Seconds short of a full minute
    // are dropped.
    std::snprintf(text, sizeof text, "%02d:%02d", hours, seconds / 60 - hours * 60);
    return text;
}

std::string CCarrierTStat::ScheduleTimeText(int minutes) {
    const int hour = minutes / 60;
    // Hours 0 and 12 both show as 12, and the letter tells them apart: 0 minutes is "12:00 A", 815
    // minutes is "01:35 P".
    const int shown = hour == 0 || hour == 12 ? 12 : hour > 12 ? hour - 12 : hour;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %c", shown, minutes % 60, hour < 12 ? 'A' : 'P');
    return text;
}

void CCarrierTStat::QueueZonePolls(CCarrierInterface* bus) {
    if (!bus || ComponentType() != kTypeId) return;
    for (const char* key : {"RT", "HOLD", "HTSP", "CLSP", "FAN"}) bus->QueueZoneQuery(DeviceNetID(), key);
    // The override timer matters only during a timed hold; ProcessZoneReply ignores its answer in
    // other program states.
    if (GetState().programState == CHVACState::kTimedHold) bus->QueueZoneQuery(DeviceNetID(), "OTMR");
}

// A nonzero result tells ProcessZoneAnswer that the zone is alive and may take its system's mode
// again. Missing, empty and NAK values give 0.
int CCarrierTStat::ProcessZoneReply(const char* key, const char* value) {
    if (!key || !value || std::strstr(value, "NAK") || !*value) return 0;
    // An acknowledge carries no reading and must stop here: atoi would turn "ACK" into 0 degrees.
    if (std::strstr(value, "ACK") || ComponentType() != kTypeId) return 1;
    const CHVACState state = GetState();
    if (StartsWith(key, "RT")) {
        RegisterRoomTemp(Temp(value));
    } else if (StartsWith(key, "HTSP")) {
        RegisterHeatSetpoint(Temp(value));
    } else if (StartsWith(key, "CLSP")) {
        RegisterCoolSetpoint(Temp(value));
    } else if (StartsWith(key, "OTMR")) {
        if (state.programState == CHVACState::kTimedHold) {
            // In "01:30" the hours end at the colon and the minutes start at index 3, giving (1 ×
            // 60 + 30) × 60 = 5400 seconds.
            const int hours = std::atoi(value);
            const int minutes = std::strlen(value) > 3 ? std::atoi(value + 3) : 0;
            const int seconds = (hours * 60 + minutes) * 60;
            // A timer at zero means the hold has run out. Otherwise the core's own countdown is
            // reset only when it is more than 120 seconds off, since the answer has whole minutes
            // only: 5400 against 5290 is left alone, 5400 against 5100 is corrected.
            if (seconds == 0) RegisterProgramState(CHVACState::kFollowSchedule);
            else if (std::abs(seconds - state.SecondsRemainingTempHold()) > 120) ResetTimerTempHold(seconds);
        }
    } else if (std::strcmp(key, "FAN") == 0) {
        const struct {
            const char* text;
            int state;
        } fans[] = {{"AUTO", 0}, {"MED", 1}, {"LOW", 4}, {"HIGH", 3}};
        // The fan text must match exactly; an unlisted one leaves the fan state unchanged.
        for (const auto& fan : fans)
            if (std::strcmp(value, fan.text) == 0) RegisterFanState(fan.state);
    } else if (StartsWith(key, "HOLD")) {
        if (StartsWith(value, "ON")) {
            if (state.programState != CHVACState::kPermanentHold) RegisterProgramState(CHVACState::kPermanentHold);
        } else if (state.programState == CHVACState::kPermanentHold) {
            RegisterProgramState(CHVACState::kFollowSchedule);
        }
    } else if (StartsWith(key, "NAME")) {
        SetName(CQMString(value));
        if (CSystem* system = CSystem::Instance()) {
            system->NotifyConfigChanged();
            system->NotifyWrite();
        }
    }
    return 1;
}
