// The protocol state machine: a star of an idle and two working states, whose actions write
// what ran and whether the machine lock was held.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "drivers/infrastructure_drv/SM_State.h"
#include "drivers/infrastructure_drv/SM_StateMachine.h"
#include "drivers/infrastructure_drv/SM_Transition.h"
#include "varkel/runtime/calllog.h"

namespace {

// States and transitions log through the machine, and the machine creates them, so their actions
// are defined after it.
class StarMachine;

class LoggedState : public CSMState {
public:
    LoggedState(int id, StarMachine* owner);
    void OnEnter() override;
    void OnExit() override;

private:
    // The machine under its own type: Owner() returns the base, which has no Log.
    StarMachine* m_pMachine;
};

class LoggedTransition : public CSMTransition {
public:
    LoggedTransition(int id, CSMState* from, CSMState* to, StarMachine* machine)
        : CSMTransition(id, from, to), m_pMachine(machine) {}
    void OnTransition() override;

private:
    StarMachine* m_pMachine;
};

// States 0 (idle), 1 and 2; transitions 1: 0→1, 2: 1→0, 3: 0→2, 4: 2→0.
class StarMachine : public CSMStateMachine {
public:
    // False leaves the initial state unset, for the test of a machine that starts with no current
    // state.
    explicit StarMachine(bool withInitial = true) : m_bWithInitial(withInitial) {}
    // Stopping here lets the last OnExit write to the log while it still exists; in the base
    // destructor it would be gone.
    ~StarMachine() override { Stop(); }

    // The states come first because the transitions take pointers to them. There is no transition
    // between 1 and 2, which gives the tests a move that must be refused.
    void Build() override {
        ++builds;
        CSMState* idle = new LoggedState(0, this);
        CSMState* one = new LoggedState(1, this);
        CSMState* two = new LoggedState(2, this);
        AddState(idle);
        AddState(one);
        AddState(two);
        AddTransition(new LoggedTransition(1, idle, one, this));
        AddTransition(new LoggedTransition(2, one, idle, this));
        AddTransition(new LoggedTransition(3, idle, two, this));
        AddTransition(new LoggedTransition(4, two, idle, this));
        // Nulls must be ignored: one stored in a list would be dereferenced by the next search
        // that reaches it.
        AddState(nullptr);
        AddTransition(nullptr);
        if (m_bWithInitial) SetInitialState(idle);
    }
    // An action run without the machine lock gets " unlocked" added, so each comparison of the log
    // also checks the locking.
    void Log(const std::string& action) { log.push_back(m_machineLock.HeldByCurrentThread() ? action : action + " unlocked"); }
    // -1 stands for no current state, as the ids here start at 0.
    int Current() { return CurrentState() ? CurrentState()->ID() : -1; }

    int builds = 0;
    std::vector<std::string> log;

private:
    bool m_bWithInitial;
};

LoggedState::LoggedState(int id, StarMachine* owner) : CSMState(id, owner), m_pMachine(owner) {}
void LoggedState::OnEnter() { m_pMachine->Log("enter " + std::to_string(ID())); }
void LoggedState::OnExit() { m_pMachine->Log("exit " + std::to_string(ID())); }
void LoggedTransition::OnTransition() { m_pMachine->Log("move " + std::to_string(ID())); }

using Log = std::vector<std::string>;

class StateMachineTest : public testing::Test {
protected:
    // The call log is shared by the whole process, so it is cleared to keep an earlier test's
    // reports from satisfying a check here.
    StateMachineTest() {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~StateMachineTest() override { CCallLog::Enable(false); }
};

// The star declares no transition from 0 to 0, so without the early return this move would be
// reported.
TEST_F(StateMachineTest, GotoTheCurrentStateRunsNothing) {
    StarMachine machine;
    machine.Start();
    machine.log.clear();
    machine.GotoState(0);
    EXPECT_TRUE(machine.log.empty());
    EXPECT_EQ(machine.Current(), 0);
}

TEST_F(StateMachineTest, EachMoveRunsExitTransitionAndEnterOnceUnderTheLock) {
    StarMachine machine;
    machine.Start();
    EXPECT_EQ(machine.log, Log{"enter 0"});
    machine.log.clear();
    machine.GotoState(1);
    EXPECT_EQ(machine.log, (Log{"exit 0", "move 1", "enter 1"}));
    machine.log.clear();
    machine.GotoState(0);
    EXPECT_EQ(machine.log, (Log{"exit 1", "move 2", "enter 0"}));
    machine.log.clear();
    // Fired by its own id, 3, and not by the target state's, 2.
    machine.FireTransition(3);
    EXPECT_EQ(machine.log, (Log{"exit 0", "move 3", "enter 2"}));
    EXPECT_EQ(machine.Current(), 2);
}

TEST_F(StateMachineTest, NoTransitionBetweenWorkingStatesIsReportedAndLeavesTheLockFree) {
    StarMachine machine;
    machine.Start();
    machine.GotoState(1);
    machine.log.clear();
    machine.GotoState(2);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(SM_StateMachine, 247)"));
    EXPECT_TRUE(machine.log.empty());
    // Asked from another thread because the lock is re-entrant: this thread would get through even
    // if GotoState had left it held.
    auto other = std::async(std::launch::async, [&] { return machine.Current(); });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(other.get(), 1);
}

// State 0 is current throughout. Transition 2 exists but starts at state 1, so it reaches the last
// check (216); id 9 is unknown to both searches and stops at the first (196 and 234).
TEST_F(StateMachineTest, UnknownIdsAndTransitionsFromOtherStatesAreReportedAndChangeNothing) {
    StarMachine machine;
    machine.Start();
    machine.log.clear();
    const struct {
        // A member pointer lets one loop drive both calls, as they share a signature.
        void (CSMStateMachine::*call)(int);
        int id;
        const char* report;
    } cases[] = {{&CSMStateMachine::FireTransition, 2, "AssertWrap(SM_StateMachine, 216)"},
                 {&CSMStateMachine::FireTransition, 9, "AssertWrap(SM_StateMachine, 196)"},
                 {&CSMStateMachine::GotoState, 9, "AssertWrap(SM_StateMachine, 234)"}};
    for (const auto& c : cases) {
        // Cleared for each case, so a report from the one before cannot pass for this one.
        CCallLog::Clear();
        (machine.*c.call)(c.id);
        EXPECT_TRUE(CCallLog::Contains(c.report)) << c.report;
        EXPECT_TRUE(machine.log.empty()) << c.report;
        EXPECT_EQ(machine.Current(), 0) << c.report;
    }
}

// The second Start adds no entry since the machine runs already. After Stop, the third enters the
// initial state 0 again, not state 2 that was left.
TEST_F(StateMachineTest, BuildRunsOnceAcrossStartStopStart) {
    StarMachine machine;
    machine.Start();
    machine.Start();
    machine.GotoState(2);
    machine.Stop();
    EXPECT_EQ(machine.Current(), -1);
    machine.Start();
    EXPECT_EQ(machine.builds, 1);
    EXPECT_EQ(machine.log, (Log{"enter 0", "exit 0", "move 3", "enter 2", "exit 2", "enter 0"}));
    EXPECT_EQ(machine.Current(), 0);
}

// Start succeeds without entering anything. GotoState(1) then finds the state but has no place to
// move from, so it reports 247, the same as for an undeclared move.
TEST_F(StateMachineTest, BuildWithoutAnInitialStateRunsWithNoCurrentState) {
    StarMachine machine(false);
    machine.Start();
    EXPECT_EQ(machine.Current(), -1);
    EXPECT_TRUE(machine.log.empty());
    machine.GotoState(1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(SM_StateMachine, 247)"));
    EXPECT_EQ(machine.Current(), -1);
}

// The local types only supply empty actions so that the abstract bases can be created; the reports
// come from the constructors.
TEST_F(StateMachineTest, StatesAndTransitionsReportMissingParts) {
    struct Idle : CSMState {
        using CSMState::CSMState;
        void OnEnter() override {}
        void OnExit() override {}
    } orphan(5, nullptr);
    struct Move : CSMTransition {
        using CSMTransition::CSMTransition;
        void OnTransition() override {}
    } nowhere(6, nullptr, nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(SM_State, 32)"));
    // Each missing end has its own number, so a transition lacking both leaves two reports.
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(SM_Transition, 39)"));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(SM_Transition, 40)"));
}

}  // namespace
