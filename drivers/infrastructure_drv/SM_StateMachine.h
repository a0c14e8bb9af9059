#pragma once
#include "common/qmoblist.h"
#include "varkel/runtime/qmcritical.h"

class CSMState;
class CSMTransition;

// A protocol's link states: the machine owns its states and transitions, keeps one current state
// and moves only along declared transitions. Each move runs the old state's exit, the
// transition's action and the new state's enter, in that order, under the machine lock.
class CSMStateMachine {
public:
    CSMStateMachine() = default;
    virtual ~CSMStateMachine();
    CSMStateMachine(const CSMStateMachine&) = delete;
    CSMStateMachine& operator=(const CSMStateMachine&) = delete;

    // Creates the states and transitions (AddState, AddTransition) and sets the initial state;
    // runs once, on the first Start.
    virtual void Build() = 0;

    // Enters the initial state unless running already; Stop leaves the current one.
    void Start();
    void Stop();
    // The machine takes ownership; null is ignored. Only Build adds, before the machine runs.
    void AddState(CSMState* state);
    void AddTransition(CSMTransition* transition);
    void EnterState(CSMState* state);
    void ExitState();
    // The current state, or null.
    CSMState* CurrentState();
    CSMState* FindState(int id);
    CSMTransition* FindTransition(int id);
    CSMTransition* FindTransitionFromTo(int fromId, int toId);
    // Moves along the transition when it starts at the current state; a report otherwise.
    void FireTransition(int transitionId);
    // Moves to the state over the declared transition from the current one; nothing when it is
    // current already, a report when no transition leads there.
    void GotoState(int stateId);

protected:
    void SetInitialState(CSMState* state) { m_pInitialState = state; }

    CQMCritical m_machineLock;

private:
    int m_nBuilt = 0;
    CQMObList m_states;
    CQMObList m_transitions;
    CSMState* m_pInitialState = nullptr;
    int m_nRunning = 0;
    CSMState* m_pCurrentState = nullptr;
};
