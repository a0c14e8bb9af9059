#pragma once
#include "drivers/infrastructure_drv/SM_StateMachine.h"

class CSMState;

// A declared move from one state to another, with the action run between leaving the one and
// entering the other. The machine owns it.
class CSMTransition {
public:
    CSMTransition(int id, CSMState* from, CSMState* to);
    virtual ~CSMTransition() = default;
    CSMTransition(const CSMTransition&) = delete;
    CSMTransition& operator=(const CSMTransition&) = delete;

    virtual void OnTransition() = 0;

    int ID() const { return m_nID; }
    CSMState* FromState() const { return m_pFrom; }
    CSMState* ToState() const { return m_pTo; }

private:
    int m_nID;
    CSMState* m_pFrom;
    CSMState* m_pTo;
};

// A transition with no action of its own, between two states the machine already holds.
template <int Id, int From, int To>
class CSMPlainTransition : public CSMTransition {
public:
    explicit CSMPlainTransition(CSMStateMachine* machine) : CSMTransition(Id, machine->FindState(From), machine->FindState(To)) {}
    void OnTransition() override {}
};
