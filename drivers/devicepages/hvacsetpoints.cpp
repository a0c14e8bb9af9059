#include "drivers/devicepages/hvacsetpoints.h"

#include "common/qmassert.h"
#include "varkel/climate/hvacstate.h"
#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/climate/hvacsystem_singlesp.h"

bool StateMatches(const CHVACSystem& system, const CHVACState& state) {
    if (CoolHeatKind(system.Kind()))
        return dynamic_cast<const CHVACSystem_CoolHeat*>(&system) && dynamic_cast<const CHVACState_CoolHeat*>(&state);
    if (system.Kind() == 2)
        return dynamic_cast<const CHVACSystem_SingleSP*>(&system) && dynamic_cast<const CHVACState_SingleSP*>(&state);
    return false;
}

std::unique_ptr<CHVACState> TakeHVACState(const CHVACSystem& system) {
    std::unique_ptr<CHVACState> state = CHVACState::Factory(system);
    if (!QM_VERIFY(state)) return nullptr;
    system.GetState(state.get());
    return state;
}

void StepSetpoint(CHVACSystem& system, const CHVACState& state, Setpoint which, double delta) {
    if (auto* coolHeat = dynamic_cast<CHVACSystem_CoolHeat*>(&system)) {
        if (which == Setpoint::kHeat) coolHeat->HeatSetpoint(state.heatSetpoint + delta);
        else if (which == Setpoint::kCool) coolHeat->CoolSetpoint(state.coolSetpoint + delta);
    } else if (auto* single = dynamic_cast<CHVACSystem_SingleSP*>(&system)) {
        if (which == Setpoint::kSingle) single->Setpoint(static_cast<const CHVACState_SingleSP&>(state).setpoint + delta);
    }
}
