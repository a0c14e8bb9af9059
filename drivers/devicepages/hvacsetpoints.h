#pragma once
#include <memory>

class CHVACState;
class CHVACSystem;

// The thermostat's state and set points as the remotes' and the keypads' climate pages take and
// move them.

// Kinds 1 and 3 have a heat and a cool set point, kind 2 a single one.
inline bool CoolHeatKind(int kind) { return kind == 1 || kind == 3; }

// The state of the moment, of the class the system's kind says, filled; null (with an assertion
// report) when the core makes none.
std::unique_ptr<CHVACState> TakeHVACState(const CHVACSystem& system);
// The system and its state are of the classes its kind says.
bool StateMatches(const CHVACSystem& system, const CHVACState& state);

// The set point moved by delta from the state's value: the system's limits are its own.
enum class Setpoint { kHeat, kCool, kSingle };
void StepSetpoint(CHVACSystem& system, const CHVACState& state, Setpoint which, double delta);
