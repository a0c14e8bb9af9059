// The Hunter controller on the simulated interface: zone commands in minutes, the long run sent
// again, the status poll, the triple writes, the reply time-out and the rain sensor.
#include <cstring>
#include <vector>

#include "irrigationfixture.h"
#include "platform/clock.h"

namespace {

using qmtest::HunterSimulator;

// Starts a house with just the Hunter controller and its three zones before each test. The zones
// used are Front Lawn, Back Lawn and Roses, which go out as zones 1, 2 and 3.
class HunterTest : public qmtest::IrrigationTest {
protected:
    void SetUp() override {
        // A fatal assertion inside Start only leaves Start, so this wrapper is what ends SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(Start(HunterEntry()));
        hunter = Hunter();
        ASSERT_NE(hunter, nullptr);
        ASSERT_EQ(hunter->NZones(), 3);
    }
    std::string Id() const { return std::to_string(hunter->ID()); }
    // Hands bytes straight to the controller's receive method, past the simulated line, so a test
    // decides exactly where the input is split.
    void Feed(const std::string& bytes) {
        hunter->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    CHunterSRC* hunter = nullptr;
};

// 150 seconds are 2.5 minutes and go out rounded up to 3. After 30 seconds 120 are left, which is
// exactly 2 minutes.
TEST_F(HunterTest, ARunOf150SecondsGoesOutAsThreeMinutesAndTwoMinutes30SecondsLater) {
    ASSERT_TRUE(HunterTook({10100, 0, 0}));
    CIrrigationZone* back = Zone(hunter, "Back Lawn");
    // Read before the run starts, so the time measured below cannot come out too short.
    const std::uint32_t ran = platform::TickCount();
    Run(hunter, back, 150);
    ASSERT_TRUE(HunterTook({10102, 2, 3}));
    // 10102 is 0x2776 and goes out low byte first, followed by zone 2 and 3 minutes.
    EXPECT_TRUE(Traced("SENDING: 76 27 02 00 03 00"));
    {
        // Each command is written three times in a row.
        auto lock = hunterSim.Lock();
        const std::vector<Command>& commands = hunterSim.Commands();
        const auto first = std::find(commands.begin(), commands.end(), Command{10102, 2, 3});
        // Also guards the next line, which reads two entries past the first; if nothing was found
        // the distance is 0.
        ASSERT_GE(commands.end() - first, 3);
        EXPECT_TRUE(first[1] == first[0] && first[2] == first[0]);
    }
    ASSERT_TRUE(HunterTook({10102, 2, 2}));
    EXPECT_GE(platform::TickCount() - ran, 30000u);
    // Three writes are one command, so the 3 minutes were not sent again in between.
    EXPECT_EQ(Taken({10102, 2, 3}), 3);

    // The zone's time runs out: none is active, so every zone goes off.
    ASSERT_TRUE(HunterTook({10104, 0, 0}));
    EXPECT_EQ(back->Active(), 0);
}

TEST_F(HunterTest, ARunOf7200SecondsIsSentAs99MinutesAndEvaluatedAgainAfter5930Seconds) {
    Run(hunter, Zone(hunter, "Roses"), 7200);
    ASSERT_TRUE(HunterTook({10102, 3, 99}));
    // 7200 seconds are 120 minutes, more than the 99 one command can carry. Ten seconds before the
    // refresh is due, still only the first command's three writes may have arrived.
    Advance(CHunterSRC::kLongRunRefreshS * 1000 - 10000);
    Passes();
    EXPECT_EQ(Taken({10102, 3, 99}), 3);
    Advance(10000);
    // About 1270 s are left by then: 22 minutes or less, each command's writes taking 3 s.
    ASSERT_TRUE(PassUntil([&] {
        auto lock = hunterSim.Lock();
        return hunterSim.Minutes() < 99 && hunterSim.RunningZone() == 3;
    }));
    auto lock = hunterSim.Lock();
    // 1270 seconds are 21.2 minutes, rounded up to 22. The lower bound leaves room for the clock
    // moving on during the passes.
    EXPECT_GE(hunterSim.Minutes(), 15);
    EXPECT_LE(hunterSim.Minutes(), 22);
}

// Roses is started first, yet the device gets Front Lawn, the lower zone. Roses is sent once Front
// Lawn is switched off, and the off command follows when neither is active.
TEST_F(HunterTest, TheFirstActiveZoneRunsAndTheZonesGoOffWhenNoneIsActive) {
    Run(hunter, Zone(hunter, "Roses"), 120);
    Run(hunter, Zone(hunter, "Front Lawn"), 60);
    ASSERT_TRUE(HunterTook({10102, 1, 1}));
    EXPECT_EQ(Taken({10102, 3, 2}), 0);
    EXPECT_EQ(hunter->SetZoneState(Zone(hunter, "Front Lawn"), 0), 1);
    ASSERT_TRUE(HunterTook({10102, 3, 2}));
    hunter->SetZoneState(Zone(hunter, "Roses"), 0);
    ASSERT_TRUE(HunterTook({10104, 0, 0}));

    // Only a zone the device has can be switched.
    CIrrigationZone beyond(1, CQMString("Beyond"), 64);
    // Controller ids count from 0 while the device counts from 1 (Roses has id 2 and is sent as
    // 3), so id 64 would be zone 65.
    EXPECT_EQ(hunter->SetZoneState(&beyond, 1), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(huntersrc"));
}

TEST_F(HunterTest, ASilentInterfaceShowsNotAnsweringAndItsNextReplyRestoresTheRememberedState) {
    // Waits for the first registered state, 2 for Auto, so that it cannot arrive after the user's
    // choice of off.
    ASSERT_TRUE(LogUntil("RegisterRunState(" + Id() + ", 2)"));
    hunter->SetSystemOff();
    EXPECT_EQ(hunter->RunState(), 1);
    hunterSim.SetAnswering(false);
    // Two time-outs in a row: the state the user set is what comes back, not Auto.
    for (int i = 0; i < 2; ++i) {
        // Cleared in each round, so the second round needs a time-out of its own.
        CCallLog::Clear();
        ASSERT_TRUE(PassUntil([&] {
            Advance(100);
            return CCallLog::Contains("RegisterRunState(" + Id() + ", 0)");
        }));
    }
    EXPECT_GE(TraceCount("ERROR: Timeout waiting for response"), 2);
    // State 0 is shown while the interface is silent but must not replace the remembered 1.
    EXPECT_EQ(hunter->RememberedRunState(), 1);
    hunterSim.SetAnswering(true);
    // Cleared again so that the check for no state 2 covers only the recovery.
    CCallLog::Clear();
    ASSERT_TRUE(PassUntil([&] {
        Advance(100);
        return hunter->RunState() == 1;
    }));
    EXPECT_TRUE(Logged("RegisterRunState(" + Id() + ", 1)"));
    EXPECT_FALSE(Logged("RegisterRunState(" + Id() + ", 2)"));
}

TEST_F(HunterTest, TheStatusReplyReportsTheRainSensor) {
    // Seeing the dry report first shows that the later 1 comes from a new status reply.
    ASSERT_TRUE(LogUntil("RegisterRain(" + Id() + ", 0)"));
    ASSERT_TRUE(hunterSim.Remote("rain on"));
    ASSERT_TRUE(PassUntil([&] {
        Advance(100);
        return Logged("RegisterRain(" + Id() + ", 1)");
    }));
}

TEST_F(HunterTest, NoiseAnOverflowAndFramesOfOtherCodesNeverStopTheLink) {
    Feed(std::string(40, '\x11'));
    EXPECT_TRUE(Traced("ERROR: Buffer Overflow"));
    // Leading bytes that start no frame, a frame of another code, then a status reply.
    CCallLog::Clear();
    Feed("\x01\x02" + qmtest::HunterBytes(9999, 1, 1) + qmtest::HunterBytes(10101, 1, 0));
    EXPECT_TRUE(Logged("RegisterRain(" + Id() + ", 1)"));
    // The reply is split after four bytes; its last two arrive together with a whole second reply.
    Feed(qmtest::HunterBytes(10101, 0, 0).substr(0, 4));
    Feed(qmtest::HunterBytes(10101, 0, 0).substr(4) + qmtest::HunterBytes(10101, 0, 0));
    EXPECT_TRUE(Logged("RegisterRain(" + Id() + ", 0)"));

    // This noise comes over the simulated line, and a run must still get through after it.
    ASSERT_TRUE(hunterSim.Remote("noise"));
    Run(hunter, Zone(hunter, "Front Lawn"), 60);
    EXPECT_TRUE(HunterTook({10102, 1, 1}));
}

TEST_F(HunterTest, TheSetStatesAreRegisteredRememberedAndKept) {
    struct Case {
        void (*set)(CHunterSRC*);
        int state;
    };
    // Lambdas without captures convert to plain function pointers, so each setter can sit beside
    // the state it must register.
    const Case cases[] = {{[](CHunterSRC* h) { h->SetSystemOff(); }, 1},
                          {[](CHunterSRC* h) { h->SetSystemAuto(); }, 2},
                          {[](CHunterSRC* h) { h->SetTimedRunState(5, 90); }, 3}};
    for (const Case& c : cases) {
        CCallLog::Clear();
        c.set(hunter);
        EXPECT_TRUE(Logged("RegisterRunState(" + Id() + ", " + std::to_string(c.state) + ")")) << c.state;
        EXPECT_TRUE(Logged("WriteMode(" + Id() + ", " + std::to_string(c.state) + ")")) << c.state;
        EXPECT_EQ(hunter->RememberedRunState(), c.state);
    }
    EXPECT_EQ(hunter->TimedValue(), 5);
    // The duration is given in seconds and kept in milliseconds: 90 becomes 90000.
    EXPECT_EQ(hunter->TimedDurationMs(), 90000);
}

}  // namespace
