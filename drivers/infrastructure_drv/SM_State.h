#pragma once

class CSMStateMachine;

// One state of a protocol's machine, known by an id unique within the machine. The machine owns
// it; the actions run while the machine moves into and out of it.
class CSMState {
public:
    CSMState(int id, CSMStateMachine* owner);
    virtual ~CSMState() = default;
    CSMState(const CSMState&) = delete;
    CSMState& operator=(const CSMState&) = delete;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;

    int ID() const { return m_nID; }
    CSMStateMachine* Owner() const { return m_pOwner; }

private:
    int m_nID;
    CSMStateMachine* m_pOwner;
};
