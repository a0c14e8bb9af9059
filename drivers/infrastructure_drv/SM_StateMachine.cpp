/*
 * Moves a protocol between its states, and reports without acting on a request that the declared
 * transitions do not allow. The first Start has Build fill both lists, then enters the initial
 * state. FireTransition and GotoState check the request first, then run exit, action and enter
 * within one hold of m_machineLock. ExitState and EnterState take that lock again, so it must be
 * re-entrant.
 */
#include "drivers/infrastructure_drv/SM_StateMachine.h"

#include "drivers/infrastructure_drv/SM_State.h"
#include "drivers/infrastructure_drv/SM_Transition.h"
#include "varkel/runtime/assertwrap.h"

namespace {
// Goes with a number into each lock and report. The state machine tests look for texts such as
// "AssertWrap(SM_StateMachine, 247)", so this name and the report numbers change only together
// with them.
constexpr const char* kSource = "SM_StateMachine";
}  // namespace

// No OnExit runs here: a derived machine whose exit actions use its own members has to call Stop
// in its own destructor. The transitions go last and point to deleted states by then, so their
// destructors must not use FromState or ToState.
CSMStateMachine::~CSMStateMachine() {
    while (!m_states.IsEmpty()) delete static_cast<CSMState*>(m_states.RemoveHead());
    while (!m_transitions.IsEmpty()) delete static_cast<CSMTransition*>(m_transitions.RemoveHead());
}

void CSMStateMachine::Start() {
    if (!m_nBuilt) {
        Build();
        m_nBuilt = 1;
    }
    CQMCriticalLock lock(m_machineLock, kSource, 67);
    if (m_nRunning) return;
    // With no initial state this enters nothing, yet the machine counts as running and has no
    // current state.
    EnterState(m_pInitialState);
    m_nRunning = 1;
}

void CSMStateMachine::Stop() {
    CQMCriticalLock lock(m_machineLock, kSource, 85);
    if (!m_nRunning) return;
    ExitState();
    m_nRunning = 0;
}

void CSMStateMachine::AddState(CSMState* state) {
    if (state) m_states.AddTail(state);
}

void CSMStateMachine::AddTransition(CSMTransition* transition) {
    if (transition) m_transitions.AddTail(transition);
}

void CSMStateMachine::EnterState(CSMState* state) {
    if (!state) return;
    CQMCriticalLock lock(m_machineLock, kSource, 141);
    // Set before the action, so OnEnter already finds its own state as the current one.
    m_pCurrentState = state;
    state->OnEnter();
}

void CSMStateMachine::ExitState() {
    CQMCriticalLock lock(m_machineLock, kSource, 157);
    if (!m_pCurrentState) return;
    m_pCurrentState->OnExit();
    // Cleared after OnExit, so there is no current state while the transition's action runs; a
    // GotoState from there would be reported as 247.
    m_pCurrentState = nullptr;
}

CSMState* CSMStateMachine::CurrentState() {
    CQMCriticalLock lock(m_machineLock, kSource, 175);
    return m_pCurrentState;
}

CSMState* CSMStateMachine::FindState(int id) {
    for (CQMPos pos = m_states.GetHeadPosition(); pos;)
        if (auto* state = static_cast<CSMState*>(m_states.GetNext(pos)); state->ID() == id) return state;
    return nullptr;
}

CSMTransition* CSMStateMachine::FindTransition(int id) {
    for (CQMPos pos = m_transitions.GetHeadPosition(); pos;)
        if (auto* t = static_cast<CSMTransition*>(m_transitions.GetNext(pos)); t->ID() == id) return t;
    return nullptr;
}

CSMTransition* CSMStateMachine::FindTransitionFromTo(int fromId, int toId) {
    for (CQMPos pos = m_transitions.GetHeadPosition(); pos;) {
        auto* t = static_cast<CSMTransition*>(m_transitions.GetNext(pos));
        if (t->FromState() && t->ToState() && t->FromState()->ID() == fromId && t->ToState()->ID() == toId) return t;
    }
    return nullptr;
}

void CSMStateMachine::FireTransition(int transitionId) {
    CSMTransition* transition = FindTransition(transitionId);
    if (!transition) {
        AssertWrap(kSource, 196);
        return;
    }
    if (!transition->ToState() || !FindState(transition->ToState()->ID())) {
        AssertWrap(kSource, 202);
        return;
    }
    CQMCriticalLock lock(m_machineLock, kSource, 206);
    // The null test matters when there is no current state: two nulls would compare equal and let
    // a transition without a start fire.
    if (!transition->FromState() || transition->FromState() != m_pCurrentState) {
        AssertWrap(kSource, 216);
        return;
    }
    ExitState();
    transition->OnTransition();
    EnterState(transition->ToState());
}

void CSMStateMachine::GotoState(int stateId) {
    CSMState* state = FindState(stateId);
    if (!state) {
        AssertWrap(kSource, 234);
        return;
    }
    CQMCriticalLock lock(m_machineLock, kSource, 238);
    if (state == m_pCurrentState) return;
    // With no current state there is nothing to move from: reported like a missing transition.
    CSMTransition* transition = m_pCurrentState ? FindTransitionFromTo(m_pCurrentState->ID(), stateId) : nullptr;
    if (!transition) {
        AssertWrap(kSource, 247);
        return;
    }
    ExitState();
    transition->OnTransition();
    EnterState(transition->ToState());
}
