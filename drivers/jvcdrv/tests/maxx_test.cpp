// The JVC projector against its simulator on the fake clock: the power events through its
// warm-up and cool-down with the poll's pace, an input's hold-off before its query, and error
// replies that release the wait and change nothing.
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/jvcdrv/maxx.h"
#include "drivers/jvcdrv/sim/maxxsimulator.h"

namespace {

using Sim = qmtest::MaxxSimulator;

class MaxxTest : public qmtest::DisplayTest<Sim, CMaxx> {
protected:
    void SetUp() override {
        Start(QM_JVCDRV, CMaxx::kJVCType);
        Device([](Sim& s) { return s.warmUpMs = 3000; });
    }
    std::vector<std::string> Commands() {
        return Device([](Sim& s) { return s.commands; });
    }
    int Polls() {
        return Device([](Sim& s) { return s.Count("?1 Z03"); });
    }
    // The clock moves on by ms; then passes until the poll count is n and it was answered.
    bool PollsAfter(std::uint32_t ms, int n) {
        Advance(ms);
        return PassUntil([&] { return Polls() == n && display->QueuedCommands() == 0 && display->PendingKind() == 0; });
    }
};

TEST_F(MaxxTest, PowerOnIsConfirmedAfterItsWarmUpAndTheInputIsAskedLater) {
    EXPECT_TRUE(CCallLog::Contains("CheckEvent(" + std::to_string(display->ID()) + ", 2953, 19, 0)"));
    EXPECT_TRUE(CCallLog::Contains("AddMediaMap(" + std::to_string(display->ID()) + ", 2954)"));
    Device([](Sim& s) { return s.silent = true; });
    display->SetDisplayActive(1);
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    EXPECT_TRUE(display->PowerUpPending());
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    EXPECT_EQ(Commands().front(), "!1 U0F 0001");
    EXPECT_TRUE(Traced("send Maxx MSG:  !1 U0F 0001"));
    // Unanswered, the power command holds the poll for its 16 s.
    Advance(CMaxx::kPendingPollMs + 1);
    Passes();
    EXPECT_EQ(Commands().size(), 1u);
    Device([](Sim& s) { return s.silent = false; });
    Advance(CMaxx::kPowerOnTimeoutMs);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(2953)); }));
    EXPECT_TRUE(Traced(". Power ON"));
    EXPECT_TRUE(Traced(". >> PowerUp Done"));
    EXPECT_EQ(display->State(), 1);
    EXPECT_FALSE(display->PowerUpPending());

    // The input query that follows holds the next command for 8 s.
    ASSERT_TRUE(PassUntil([&] { return Traced(". source: VIDEO"); }));
    EXPECT_EQ(Commands().back(), "?1 U1A");
    display->SetMode(1);
    Advance(CMaxx::kPoweredUpQueryHoldOffMs - 1);
    Passes();
    EXPECT_EQ(Commands().back(), "?1 U1A");
    Advance(2);
    ASSERT_TRUE(PassUntil([&] { return Commands().back() == "!1 U00 0"; }));
    EXPECT_EQ(CCallLog::Count(Event(2953)), 1);
}

TEST_F(MaxxTest, PowerOffIsConfirmedAfterTheCoolDownAndErrorsChangeNothing) {
    display->SetDisplayActive(1);
    for (int poll = 1; poll < 4 && !CCallLog::Contains(Event(2953)); ++poll) ASSERT_TRUE(PollsAfter(CMaxx::kPendingPollMs + 1, poll));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(2953)); }));
    ASSERT_TRUE(PassUntil([&] { return Traced(". source: VIDEO"); }));
    Advance(CMaxx::kPoweredUpQueryHoldOffMs);
    Device([](Sim& s) { return s.coolDownMs = 3000; });
    display->SetDisplayActive(0);
    EXPECT_EQ(CCallLog::Count(Event(2952)), 1);
    ASSERT_TRUE(PassUntil([&] { return Device([](Sim& s) { return s.Count("!1 U0F 0000"); }) == 1; }));
    ASSERT_TRUE(PassUntil([&] { return display->QueuedCommands() == 0; }));
    const int before = Polls();
    ASSERT_TRUE(PollsAfter(CMaxx::kPendingPollMs + 1, before + 1));
    EXPECT_TRUE(Traced(". Cool-down mode"));
    EXPECT_EQ(display->State(), 0);
    EXPECT_FALSE(CCallLog::Contains(Event(2954)));
    ASSERT_TRUE(PollsAfter(CMaxx::kPendingPollMs + 1, before + 2));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(2954)); }));
    EXPECT_TRUE(Traced(". >> PowerDown Done"));

    // An error reply to the poll: traced, the wait released, the state kept.
    display->SetDisplayActive(1);
    Device([](Sim& s) { return s.errors = 3; });
    ASSERT_TRUE(PassUntil([&] { return TraceCount(". error response\n") == 1; }));
    ASSERT_TRUE(PollsAfter(CMaxx::kPendingPollMs + 1, before + 3));
    ASSERT_TRUE(PassUntil([&] { return TraceCount(". error response\n") == 2; }));
    EXPECT_TRUE(display->PowerUpPending());
    EXPECT_EQ(display->State(), 0);
    EXPECT_EQ(CCallLog::Count(Event(2953)), 1);
    const auto frame = [](const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); };
    EXPECT_EQ(display->ProcessMessage(frame("@1 1Z03 1\r"), 10), 0);
    EXPECT_EQ(display->ProcessMessage(frame("@1\r"), 3), 1);
    EXPECT_EQ(display->State(), 0);
}

TEST_F(MaxxTest, AnInputHoldsTheNextCommandForItsHoldOffThenItsQueryAsks) {
    EXPECT_EQ(display->SetDisplaySourceActive(5), 0);
    ASSERT_EQ(display->SetDisplaySourceActive(3), 1);
    ASSERT_TRUE(PassUntil([&] { return TraceCount(" CTS") == 1; }));
    EXPECT_EQ(Commands(), std::vector<std::string>{"!1 U1A 4"});
    Advance(CMaxx::kInputHoldOffMs - 1);
    Passes();
    EXPECT_EQ(Commands().size(), 1u);
    Advance(2);
    ASSERT_TRUE(PassUntil([&] { return Traced(". source: PC 2"); }));
    EXPECT_EQ(Commands().back(), "?1 U1A");
    ASSERT_EQ(display->SetMode(0), 1);
    EXPECT_EQ(display->SetMode(2), 0);
    ASSERT_TRUE(PassUntil([&] { return Commands().back() == "!1 U00 1"; }));
}

}  // namespace
