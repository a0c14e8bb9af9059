// The panels' commands as the adapter's command lines.
#include <algorithm>
#include <vector>

#include "drivers/pooldrv/jandycontroller.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/runtime/assertwrap.h"

namespace {

std::string Command(const char* format, int value) {
    // The longest text formed here, POOLSP2= with an 11 character number, takes 20 bytes with its
    // end, so 32 are enough.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool IsLight(int type) { return type == pool::kLight || type == pool::kDimmableAux; }

}  // namespace

// Brings the circuit's own state in line with a command just queued, without waiting for the
// adapter's answer. A repeated command changes nothing and registers no status; a real change
// registers one for lights and dimmers only.
void CJandyController::Switch(CPoolCircuit& circuit, int on) {
    if (circuit.IsOn() == on) return;
    circuit.IsOn(on);
    if (!IsLight(circuit.type)) return;
    Trace(on ? "..Register ON" : "..Register OFF");
    RegisterStatus(kLightOn, on, 1);
}

int CJandyController::SetCircuitLevel(CPoolCircuit* circuit, int level) {
    if (!circuit) return 0;
    Trace("> SetCircuitLevel %d", level);
    if (circuit->level != level) circuit->level = level;
    // A level outside 25 to 100 is remembered but not sent: 10 ends here with success, 60 goes out
    // as the circuit's command name and "=60".
    if (level < 25 || level > 100) return 1;
    Control(std::string(jandy::CommandName(circuit->deviceId)) + Command("=%d", level));
    if (!circuit->IsOn()) {
        circuit->IsOn(1);
        // Only a dimmer is expected to be switched on by a level. The assertion reports another
        // type, and the status is registered all the same.
        if (circuit->type != pool::kDimmableAux) AssertWrap("jandycommands", __LINE__);
        Trace("..Register ON");
        RegisterStatus(kLightOn, 1, 1);
    }
    return 1;
}

int CJandyController::ActivateCircuit(CPoolCircuit* circuit) {
    if (!circuit) return 0;
    Trace("> ActivateCircuit");
    // The pump's circuit and the spa take turns: with the spa on, its OFF is queued ahead of the
    // pump's command. The spa's own state is not changed here.
    if (circuit->deviceId == jandy::kPump)
        if (const CPoolCircuit* spa = CircuitByDeviceID(jandy::kSpa); spa && spa->IsOn()) Control("SPA=OFF");
    Control(std::string(jandy::CommandName(circuit->deviceId)) + "=1");
    Switch(*circuit, 1);
    return 1;
}

int CJandyController::DeactivateCircuit(CPoolCircuit* circuit) {
    if (!circuit) return 0;
    Trace("> DeactivateCircuit");
    Control(std::string(jandy::CommandName(circuit->deviceId)) + "=0");
    Switch(*circuit, 0);
    return 1;
}

// Sorts one panel value into three commands. 0 switches off and 1 switches on, so 1 is never a
// level; 100 is a level for a dimmer but plain on for the others; 50 is a level for either.
int CJandyController::SetCircuitOnOffLevel(int circuitId, int value) {
    Trace("> SetCircuitOnOffLevel %d", value);
    CPoolCircuit* circuit = CircuitByID(circuitId);
    if (!circuit) return 0;
    if (value == 0) return DeactivateCircuit(circuit);
    if (value == 1 || (value == 100 && circuit->type != pool::kDimmableAux)) return ActivateCircuit(circuit);
    return SetCircuitLevel(circuit, value);
}

int CJandyController::SetHeatSP(int body, int setpoint) {
    if (body != CJandyQueues::kPool && body != CJandyQueues::kSpa) return 0;
    const bool pool = body == CJandyQueues::kPool;
    Trace(pool ? "> SetTemp, PoolSP %d" : "> SetTemp, SpaSP %d", setpoint);
    const int low = ToControllerTemp(StatusInt(pool ? kPoolSPMin : kSpaSPMin));
    const int high = ToControllerTemp(StatusInt(pool ? kPoolSPMax : kSpaSPMax));
    // std::clamp needs its bounds in order, hence the min and max. With limits of 35 and 104 in
    // the controller's unit, 110 becomes 104, and that value is registered and sent.
    const int value = std::clamp(setpoint, std::min(low, high), std::max(low, high));
    RegisterStatus(pool ? kPoolHeatSP : kSpaHeatSP, value, 1);
    // Without a spa the second body is addressed as a second pool set point.
    const char* format = pool ? "POOLSP=%d" : m_bHasSpa ? "SPASP=%d" : "POOLSP2=%d";
    m_queues.SetPoint(body, CJandyCommand(Command(format, value), kSetPointReplyMs));
    return 1;
}

int CJandyController::SetHeatMode(int body, int mode) {
    if (body != CJandyQueues::kPool && body != CJandyQueues::kSpa) return 0;
    Trace("> SetTemp, mode %d", mode);
    const bool pool = body == CJandyQueues::kPool;
    RegisterStatus(pool ? kPoolHeatMode : kSpaHeatMode, mode, 1);
    const std::string heater = pool ? "POOLHT" : "SPAHT";
    // The configuration thread may change m_bSolar, so it is read once for the whole choice.
    const bool solar = m_bSolar;
    std::vector<std::string> commands;
    switch (mode) {
        case kHeatOff:
            commands = {heater + "=OFF"};
            if (solar) commands.push_back("SOLHT=OFF");
            break;
        case kSolarOnly:
            commands = {"SOLHT=ON", heater + "=OFF"};
            break;
        case kSolarPreferred:
            commands = {heater + "=ON"};
            if (solar) commands.push_back("SOLHT=ON");
            break;
        // For the pool without solar this sends just POOLHT=ON; for the spa it is SPAHT=ON and
        // then SOLHT=OFF.
        case kHeaterOnly:
            commands = {heater + "=ON"};
            // The spa's heater alone turns solar off even where none is known.
            if (solar || !pool) commands.push_back("SOLHT=OFF");
            break;
        default:
            break;
    }
    for (const std::string& command : commands) Control(command);
    // ProcessStatusQuery holds its LEDS query back until more than kLightsAfterHeatMs have passed
    // since this restart.
    m_heatChange.Restart();
    return 1;
}
