// The Sharp XV-Z projector against its simulator on the fake clock: the power events through its
// warm-up and cool-down, the poll's pace, and an input's hold-off before its query.
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/sharpdispdrv/sharpxvz.h"
#include "drivers/sharpdispdrv/sim/sharpxvzsimulator.h"

namespace {

using Sim = qmtest::SharpXVZSimulator;

class SharpXVZTest : public qmtest::DisplayTest<Sim, CSharpXVZ> {
protected:
    void SetUp() override {
        Start(QM_SHARPDISPDRV, CSharpXVZ::kType);
        Device([](Sim& s) { return s.warmUpMs = 4000; });
    }
    std::vector<std::string> Commands() {
        return Device([](Sim& s) { return s.commands; });
    }
    int Polls() {
        return Device([](Sim& s) { return s.Count("TPOW   1"); });
    }
    // The clock moves on by ms; then passes until the poll count is n.
    bool PollsAfter(std::uint32_t ms, int n) {
        Advance(ms);
        return PassUntil([&] { return Polls() == n && display->QueuedCommands() == 0; });
    }
};

TEST_F(SharpXVZTest, PowerOnIsConfirmedByTheFirstOnAnswerAfterItsWarmUp) {
    EXPECT_TRUE(CCallLog::Contains("CheckEvent(" + std::to_string(display->ID()) + ", 2953, 19, 0)"));
    EXPECT_TRUE(CCallLog::Contains("AddMediaMap(" + std::to_string(display->ID()) + ", 2954)"));
    display->SetDisplayActive(1);
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    EXPECT_TRUE(display->PowerUpPending());
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    EXPECT_EQ(Commands().front(), "POWR   1");
    EXPECT_TRUE(Traced("send Sharp MSG:  POWR   1"));

    // Every 2 s while it warms up: standby, then on.
    ASSERT_TRUE(PollsAfter(CSharpXVZ::kPendingPollMs + 1, 1));
    Passes(3);
    EXPECT_TRUE(Traced(". Standby mode"));
    EXPECT_FALSE(CCallLog::Contains(Event(2953)));
    ASSERT_TRUE(PollsAfter(CSharpXVZ::kPendingPollMs + 1, 2));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(2953)); }));
    EXPECT_TRUE(Traced(". >> PowerUp Done"));
    EXPECT_EQ(display->State(), 1);
    EXPECT_FALSE(display->PowerUpPending());

    // Then every 12 s.
    Advance(CSharpXVZ::kPendingPollMs + 1);
    Passes();
    EXPECT_EQ(Polls(), 2);
    ASSERT_TRUE(PollsAfter(CSharpXVZ::kPollMs, 3));
    EXPECT_EQ(CCallLog::Count(Event(2953)), 1);
}

TEST_F(SharpXVZTest, PowerOffIsConfirmedAfterTheCoolDownAndQueuedQueriesAreNotDoubled) {
    display->SetDisplayActive(1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    Advance(5000);
    ASSERT_TRUE(PassUntil([&] { return display->State() == 1; }));
    Device([](Sim& s) {
        s.shutdownMs = 1000;
        return s.coolDownMs = 3000;
    });
    display->SetDisplayActive(0);
    EXPECT_EQ(CCallLog::Count(Event(2952)), 1);
    EXPECT_TRUE(display->PowerDownPending());
    ASSERT_TRUE(PassUntil([&] { return Commands().back() == "POWR   0"; }));
    const int before = Polls();
    ASSERT_TRUE(PollsAfter(CSharpXVZ::kPendingPollMs + 1, before + 1));
    ASSERT_TRUE(PassUntil([&] { return Traced(". Cool-down mode"); }));
    // The stored state follows at once; the event waits for standby.
    EXPECT_EQ(display->State(), 0);
    EXPECT_FALSE(CCallLog::Contains(Event(2954)));
    ASSERT_TRUE(PollsAfter(CSharpXVZ::kPendingPollMs + 1, before + 2));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(2954)); }));
    EXPECT_TRUE(Traced(". >> PowerDown Done"));

    // A silent projector: the poll's query waits its time-out, and the next poll adds no second.
    Device([](Sim& s) { return s.silent = true; });
    display->SetMode(2);
    ASSERT_TRUE(PassUntil([&] { return Commands().back() == "IRIS   1"; }));
    Advance(CSharpXVZ::kPollMs + 1);
    display->OnComponentIdle();
    Advance(CSharpXVZ::kPollMs + 1);
    display->OnComponentIdle();
    EXPECT_EQ(display->QueuedCommands(), 1);
}

TEST_F(SharpXVZTest, AnInputHoldsTheNextCommandForItsHoldOffThenItsQueryAsks) {
    EXPECT_EQ(display->SetDisplaySourceActive(7), 0);
    ASSERT_EQ(display->SetDisplaySourceActive(5), 1);
    ASSERT_TRUE(PassUntil([&] { return TraceCount(" CTS") == 1; }));
    EXPECT_EQ(Commands(), std::vector<std::string>{"IRGB   4"});
    Advance(CSharpXVZ::kInputHoldOffMs - 1);
    Passes();
    EXPECT_EQ(Commands().size(), 1u);
    Advance(2);
    ASSERT_TRUE(PassUntil([&] { return Traced(". source: HDMI 1"); }));
    EXPECT_EQ(Commands().back(), "ICHK????");
    EXPECT_EQ(display->ModeName(4), "High Contrast");
    EXPECT_EQ(display->ModeName(5), "Error");
    EXPECT_EQ(display->SetMode(5), 0);
}

}  // namespace
