#pragma once
#include <string>

#include "drivers/infrastructure_drv/SM_State.h"
#include "drivers/infrastructure_drv/SM_Transition.h"

class CToyInterface;

// The toy bus's link states: idle, where commands may leave and the status query polls, and two
// working states that wait for the reply to what was sent (a query, a set).
class CToyState : public CSMState {
public:
    enum { kIdle = 0, kQuery = 1, kSet = 2 };

    CToyState(int id, CToyInterface* owner);
    void OnEnter() override;
    void OnExit() override {}
    // The status query while the state is current.
    virtual int OnIdle() { return 1; }
    // A reply line (without its start mark and CR) while the state is current.
    virtual int OnReply(const std::string& line) = 0;

protected:
    CToyInterface* m_pInterface;
};

class CToyIdleState : public CToyState {
public:
    explicit CToyIdleState(CToyInterface* owner) : CToyState(kIdle, owner) {}
    int OnIdle() override;
    int OnReply(const std::string&) override { return 0; }
};

// Waits for ">VAL a,v" to a query or ">SCAN OK" / ">SCAN ERR" to a scan.
class CToyQueryState : public CToyState {
public:
    explicit CToyQueryState(CToyInterface* owner) : CToyState(kQuery, owner) {}
    int OnReply(const std::string& line) override;
};

// Waits for ">OK a".
class CToySetState : public CToyState {
public:
    explicit CToySetState(CToyInterface* owner) : CToyState(kSet, owner) {}
    int OnReply(const std::string& line) override;
};

class CToyTransition : public CSMTransition {
public:
    using CSMTransition::CSMTransition;
    void OnTransition() override {}
};
