// The reply parser: one status line of a thermostat ("A=0 O=12 T=71 SP=70 M=H FM=0 SC=1")
// into the core's register calls.
#include <memory>

#include "drivers/rcsdrv/rcsfield.h"
#include "drivers/rcsdrv/rcsinterface.h"
#include "drivers/rcsdrv/rcststat.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "rcsi";
constexpr int kTR16InvalidLine = 674;
constexpr int kTR40InvalidLine = 742;

std::optional<int> NumberField(const std::string& line, const char* key) {
    const std::optional<std::string> value = RCSField(line, key);
    if (!value) return std::nullopt;
    return RCSNumber(*value);
}

}  // namespace

void CRCSInterface::ParseLine(const std::string& line) {
    const std::optional<int> origin = NumberField(line, "O=");
    if (!origin) {
        Trace("ERROR: No Originator Code");
        ReceiveError();
        return;
    }
    CRCSTStat* thermostat = ThermostatByAddress(*origin);
    if (!thermostat) {
        if (TraceOn()) Trace("ERROR: Unknown TStat ID (%d)", *origin);
        ReceiveError();
        return;
    }
    if (*origin == m_nAwaited) thermostat->ClearMissedReplies();
    if (TraceOn()) Trace("Rx: %s", line.c_str());
    const int scale = thermostat->HVACFlags() & CHVACSystem::kCelsiusFlag ? CTemp::kCelsius : CTemp::kFahrenheit;
    if (const auto room = NumberField(line, "T=")) thermostat->RegisterRoomTemp(CTemp(scale, *room, 0));
    if (const auto outside = NumberField(line, "OA=")) thermostat->RegisterOutsideTempSensor(CTemp(scale, *outside, 0));
    const std::optional<std::string> mode = RCSField(line, "M=");
    const char letter = mode && !mode->empty() ? (*mode)[0] : '\0';
    if (thermostat->ComponentType() == CRCSTStat::kTR40) {
        if (const auto heat = NumberField(line, "SPH=")) thermostat->RegisterHeatSetpoint(CTemp(CTemp::kFahrenheit, *heat, 0));
        if (const auto cool = NumberField(line, "SPC=")) thermostat->RegisterCoolSetpoint(CTemp(CTemp::kFahrenheit, *cool, 0));
        if (mode) ParseMode(thermostat, letter, std::nullopt, kTR40InvalidLine);
    } else if (const auto setpoint = NumberField(line, "SP="); setpoint && mode) {
        ParseMode(thermostat, letter, setpoint, kTR16InvalidLine);
    }
    if (const auto fan = NumberField(line, "FM=")) {
        thermostat->RegisterFanState(*fan ? 1 : 0);
        Trace(*fan ? ". fan Continuous" : ". fan Auto");
    }
    ParseRelays(thermostat, line);
    if (const auto control = NumberField(line, "SC=")) ParseScheduleControl(thermostat, *control);
    m_bWaiting = false;
    m_nAwaited = 0;
}

// A TR16 reports its one set point with the mode: it is the heat set point in heat, the cool
// one in cool and both in auto, taken only while the core holds set points as valid. A mode that
// contradicts a mode command in flight is not registered, lest a set point sent next be taken
// for the old mode's and kept back.
void CRCSInterface::ParseMode(CRCSTStat* thermostat, char letter, const std::optional<int>& setpoint, int assertLine) {
    const bool take = setpoint && thermostat->SetpointValid();
    const CTemp degrees(CTemp::kFahrenheit, setpoint.value_or(0), 0);
    const auto mode = [&](int state, const char* text) {
        if (thermostat->TakesReportedMode(state)) thermostat->RegisterHVACState(state);
        Trace("%s", text);
    };
    switch (letter) {
        case 'A':
            if (take) {
                thermostat->RegisterHeatSetpoint(degrees);
                thermostat->RegisterCoolSetpoint(degrees);
            }
            mode(4, ". mode Auto");
            break;
        case 'C':
            if (take) thermostat->RegisterCoolSetpoint(degrees);
            mode(3, ". mode Cool");
            break;
        case 'H':
            if (take) thermostat->RegisterHeatSetpoint(degrees);
            mode(1, ". mode Heat");
            break;
        case 'O':
            mode(0, ". mode Off");
            break;
        case 'I': SetModeInvalid(thermostat, assertLine); break;
        default: break;
    }
}

// The thermostat says its own state is invalid: lost until a valid mode comes, and its set
// points not taken meanwhile.
void CRCSInterface::SetModeInvalid(CRCSTStat* thermostat, int assertLine) {
    Trace(". mode INVALID");
    thermostat->SetSetpointValid(false);
    std::unique_ptr<CHVACState> state = CHVACState::Factory(*thermostat);
    if (!dynamic_cast<CHVACState_CoolHeat*>(state.get())) {
        AssertWrap(kSource, assertLine);
    } else {
        thermostat->GetState(state.get());
        state->hvacState = CHVACSystem::kLost;
        thermostat->SetState(*state);
    }
    ReceiveError();
}

void CRCSInterface::ParseRelays(CRCSTStat* thermostat, const std::string& line) {
    if (const auto heat1 = NumberField(line, "H1A=")) {
        const long long sum = 0LL + *heat1 + NumberField(line, "H2A=").value_or(0) + NumberField(line, "H3A=").value_or(0);
        const bool on = sum > 0;
        thermostat->RegisterHeatRelayOn(on ? 1 : 0);
        if (on) Trace(". Heat relay On");
    }
    if (const auto cool1 = NumberField(line, "C1A=")) {
        const bool on = 0LL + *cool1 + NumberField(line, "C2A=").value_or(0) > 0;
        thermostat->RegisterCoolRelayOn(on ? 1 : 0);
        if (on) Trace(". Cool relay On");
    }
    if (const auto fan = NumberField(line, "FA=")) {
        thermostat->RegisterFanRelayOn(*fan ? 1 : 0);
        if (*fan) Trace(". Fan relay On");
    }
}

// Schedule control: 1 the thermostat runs its schedule, 0 it holds; a hold it starts itself
// takes the house's default hold.
void CRCSInterface::ParseScheduleControl(CRCSTStat* thermostat, int value) {
    const int program = thermostat->GetState().programState;
    if (value && program != CHVACState::kFollowSchedule) {
        thermostat->RegisterProgramState(CHVACState::kFollowSchedule);
    } else if (!value && program < CHVACState::kPermanentHold) {
        const int hold = CHVACServer::DefaultTempMode();
        if (hold == CHVACState::kTimedHold) thermostat->SetTempHoldTime(CHVACServer::DefaultTempTime() * 60);
        thermostat->RegisterProgramState(hold);
    }
}
