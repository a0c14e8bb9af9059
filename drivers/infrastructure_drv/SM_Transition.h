#pragma once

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
