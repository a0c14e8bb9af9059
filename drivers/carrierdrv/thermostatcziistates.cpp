// The zone state machine of a ComfortZone II thermostat: eight states, hold × 4 + override × 2 +
// (out or off), and a move between every two, whose action turns what the bus flags say into the
// core's program state or mode.
#include <cstdio>
#include <iterator>

#include "drivers/carrierdrv/thermostatczii.h"
#include "drivers/infrastructure_drv/SM_State.h"
#include "drivers/infrastructure_drv/SM_Transition.h"

namespace {

// Build uses a literal 7, one less than this, as the number of moves out of each state.
constexpr int kStates = 8;
// Only added to the trace line; a move marked this way is still made.
constexpr const char* kNotSupported = " TRANSITION NOT SUPPORTED (Out should NOT be scheduled)";

// What a move tells the core: kOverride a temporary hold, kHold a permanent hold, kClear following
// the schedule, kOut mode off, kBack the system's mode again. kNone leaves the core as it is.
enum class Action { kNone, kOverride, kHold, kClear, kOut, kBack };

// notSupported affects the trace alone; it is the action that decides what happens, and every row
// marked so has kNone. Three supported rows have kNone too: 100 to 110 and 110 to 100, where the
// permanent hold stays, and 111 to 011, where the zone stays out.
struct Move {
    const char* text;
    bool notSupported;
    Action action;
};

// By transition id: from × 7 + to, less one when to > from.
constexpr Move kMoves[] = {
    {"Out detected.", true, Action::kNone},  // 000 -> 001
    {"Override detected.", false, Action::kOverride},
    {"Out detected.", false, Action::kOut},
    {"Hold detected.", false, Action::kHold},
    {"Hold detected, Out detected.", true, Action::kNone},
    {"Hold detected.", false, Action::kHold},
    {"Hold detected, Out detected.", false, Action::kOut},
    {"Out released.", true, Action::kNone},  // 001 -> 000
    {"Override detected, Out released.", true, Action::kNone},
    {"Override detected.", true, Action::kNone},
    {"Hold detected, Out released.", true, Action::kNone},
    {"Hold detected.", true, Action::kNone},
    {"Hold detected, Override detected, Out released.", true, Action::kNone},
    {"Hold detected, Override detected.", true, Action::kNone},
    {"Override cleared.", false, Action::kClear},  // 010 -> 000
    {"Override cleared, Out detected.", true, Action::kNone},
    {"Out detected.", false, Action::kOut},
    {"Hold detected.", false, Action::kHold},
    {"Hold detected, Override cleared, Out detected.", true, Action::kNone},
    {"Hold detected.", false, Action::kHold},
    {"Hold detected, Out detected.", false, Action::kOut},
    {"Out released.", false, Action::kBack},  // 011 -> 000
    {"Override cleared.", true, Action::kNone},
    {"Out released.", true, Action::kNone},
    {"Hold detected, Override cleared, Out released.", true, Action::kNone},
    {"Hold detected, Override cleared.", true, Action::kNone},
    {"Hold detected, Out released.", true, Action::kNone},
    {"Hold detected.", false, Action::kHold},
    {"Hold released.", false, Action::kClear},  // 100 -> 000
    {"Hold released, Out detected.", true, Action::kNone},
    {"Hold released.", false, Action::kOverride},
    {"Hold released, Out detected.", false, Action::kOut},
    {"Out detected.", true, Action::kNone},
    {"Override detected.", false, Action::kNone},
    {"Out detected.", false, Action::kOut},
    {"Hold released, Out released.", true, Action::kNone},  // 101 -> 000
    {"Hold released.", true, Action::kNone},
    {"Hold released, Override detected, Out released.", true, Action::kNone},
    {"Hold released, Override detected.", true, Action::kNone},
    {"Out released.", true, Action::kNone},
    {"Override detected, Out released.", true, Action::kNone},
    {"Override detected.", true, Action::kNone},
    {"Hold released.", false, Action::kClear},  // 110 -> 000
    {"Hold released, Override cleared, Out detected.", true, Action::kNone},
    {"Hold released.", false, Action::kOverride},
    {"Hold released, Out detected.", false, Action::kOut},
    {"Override cleared.", false, Action::kNone},
    {"Override cleared, Out detected.", true, Action::kNone},
    {"Out detected.", false, Action::kOut},
    {"Hold released, Out released.", false, Action::kBack},  // 111 -> 000
    {"Hold released, Override cleared.", true, Action::kNone},
    {"Hold released, Out released.", true, Action::kNone},
    {"Hold released.", false, Action::kNone},
    {"Override cleared, Out released.", true, Action::kNone},
    {"Override cleared.", true, Action::kNone},
    {"Out released.", true, Action::kNone},
};
// Catches a missing or extra row, 8 × 7 = 56 being needed, but not two rows in the wrong order.
static_assert(std::size(kMoves) == kStates * (kStates - 1));

// "011" for 3.
struct Code {
    // Each digit is masked to one bit, so three digits and the closing null always fill the four
    // bytes exactly. State 6 gives "110".
    explicit Code(int state) { std::snprintf(text, sizeof text, "%d%d%d", state >> 2 & 1, state >> 1 & 1, state & 1); }
    char text[4];
};

}  // namespace

// A zone state; the three digits of the code are its id's bits.
class CThermostatCZII::CCZII_TStat_State : public CSMState {
public:
    CCZII_TStat_State(int id, CThermostatCZII* owner) : CSMState(id, owner) {}
    // Entering and leaving do nothing because the action depends on both ends of a move: 000
    // reached from 010 means a cleared override, from 011 a zone that is back.
    void OnEnter() override {}
    void OnExit() override {}
};

// Looks up both end states while it is being constructed, so they must have been added to the
// thermostat before.
class CThermostatCZII::CCZII_TStat_Transition : public CSMTransition {
public:
    CCZII_TStat_Transition(int id, int from, int to, CThermostatCZII* thermostat)
        : CSMTransition(id, thermostat->FindState(from), thermostat->FindState(to)), m_pThermostat(thermostat) {}

    void OnTransition() override {
        // The id is the row number. The move from 010 to 000 has id 2 × 7 + 0 = 14, the row
        // "Override cleared.".
        const Move& move = kMoves[ID()];
        CThermostatCZII& t = *m_pThermostat;
        if (t.TraceOn())
            t.Trace("#%d: %s_%s - %s%s", t.Zone(), Code(FromState()->ID()).text, Code(ToState()->ID()).text, move.text,
                    move.notSupported ? kNotSupported : "");
        const CHVACState state = t.GetState();
        // While the core has the zone off or lost, the flags do not alter its program state.
        const bool known = state.hvacState != 0 && state.hvacState != kLost;
        switch (move.action) {
            case Action::kOverride:
                // A timed hold sets the same flags as a temporary one. When the core starts it,
                // the zone moves to 010 and arrives here; without this test the timed hold would
                // turn into a temporary one.
                if (known && state.programState != CHVACState::kTemporaryHold && state.programState != CHVACState::kTimedHold)
                    t.SetProgramStateFromBus(CHVACState::kTemporaryHold);
                break;
            case Action::kHold:
                if (known) t.SetProgramStateFromBus(CHVACState::kPermanentHold);
                break;
            case Action::kClear:
                if (known) t.SetProgramStateFromBus(CHVACState::kFollowSchedule);
                break;
            // Registers the mode with the core only. SetHVACState would queue a new mode setting
            // for the bus and clear the zone's flags.
            case Action::kOut: t.RegisterMode(kOff); break;
            case Action::kBack: t.RegisterSystemMode(); break;
            case Action::kNone: break;
        }
    }

private:
    CThermostatCZII* m_pThermostat;
};

// All states are added before the first transition, which looks them up by id. The target's number
// drops by one past the state itself, so the ids run from 0 to 55 without gaps: 010 to 110 is 2 ×
// 7 + 5 = 19, and 110 to 010 is 6 × 7 + 2 = 44. The initial state 0 matches the four flags, which
// start at 0.
void CThermostatCZII::Build() {
    for (int id = 0; id < kStates; ++id) AddState(new CCZII_TStat_State(id, this));
    for (int from = 0; from < kStates; ++from)
        for (int to = 0; to < kStates; ++to)
            if (to != from) AddTransition(new CCZII_TStat_Transition(from * 7 + (to < from ? to : to - 1), from, to, this));
    SetInitialState(FindState(0));
}

// Gives -1 while the machine has no current state, which keeps that case apart from state 0.
int CThermostatCZII::ZoneState() {
    CSMState* state = CurrentState();
    return state ? state->ID() : -1;
}
