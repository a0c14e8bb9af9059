// The AV8 on its line against the simulator: volume both ways, sources, the power-on hold, the
// reply wait, the status polls and what the processor's lines register.
#include "arcamfixture.h"

#include "varkel/runtime/calllog.h"

namespace {

// The first round of status polls is over before each test, unless the test is about it.
class Av8Test : public ArcamTest {
protected:
    void SetUp() override {
        ArcamTest::SetUp();
        zone1 = av8->Zone(0);
        zone2 = av8->Zone(1);
        Use(av8Sim, av8Wire);
        if (SettlePolls()) Settle(6);
    }
    virtual bool SettlePolls() const { return true; }
    // Lines of the processor, then idle passes until done holds.
    bool Hear(const std::string& bytes, const std::function<bool()>& done) {
        return av8Wire.Send(bytes) && PassUntil(done);
    }

    CAudioZone* zone1 = nullptr;
    CAudioZone* zone2 = nullptr;
};

class Av8PollTest : public Av8Test {
protected:
    bool SettlePolls() const override { return false; }
};

TEST_F(Av8Test, VolumeMapsPercentToDbAndBackWithinTheirRanges) {
    struct Case {
        int percent, db;
    };
    for (const Case& c : {Case{0, -53}, Case{50, -21}, Case{100, 11}, Case{-20, -53}, Case{150, 19}})
        EXPECT_EQ(CARCAM::VolumeToDb(c.percent), c.db) << c.percent;
    for (const Case& c : {Case{51, -20}, Case{100, 11}, Case{100, 19}, Case{0, -53}, Case{0, -80}, Case{1, -52}})
        EXPECT_EQ(CARCAM::DbToVolume(c.db), c.percent) << c.db;

    ASSERT_TRUE(av8->SetZoneVolume(zone1, 50));
    ASSERT_TRUE(Exchange(1));
    EXPECT_EQ(Sent()[0], "Z1VOL-21");
    EXPECT_FALSE(Logged("RegisterVolume", zone1, 50));  // replies wait for the idle loop
    system->IdlePass();
    EXPECT_TRUE(Logged("RegisterVolume", zone1, 50));
    EXPECT_NE(TraceLog().find("SEND: Z1VOL-21"), std::string::npos);
    EXPECT_NE(TraceLog().find("RECV: Z1VOL-21"), std::string::npos);
}

TEST_F(Av8Test, LinesRegisterVolumeSourceAndPowerWhateverTheirEnding) {
    ASSERT_TRUE(Hear("Z1VOL-20\r\nZ2VOL11\nZ1AUDA\r", [&] { return zone1->ActiveSourceID() == av8->Source(9)->ID(); }));
    EXPECT_EQ(zone1->RegisteredVolume(), 51);
    EXPECT_EQ(zone2->RegisteredVolume(), 100);
    EXPECT_EQ(TraceLog().find("RECV: \n"), std::string::npos);  // CR LF is one ending, not an empty line
    ASSERT_TRUE(Hear("Z1VOL19\r", [&] { return Logged("RegisterVolume", zone1, 100); }));
    ASSERT_TRUE(Hear("Z2AUDB\r", [&] { return zone2->ActiveSourceID() == av8->Source(9)->ID(); }));
    ASSERT_TRUE(Hear("Z1VID3\r", [&] { return zone1->ActiveSourceID() == av8->Source(2)->ID(); }));
    ASSERT_TRUE(Hear("Z1AUD0\r", [&] { return !zone1->IsOn(); }));

    CCallLog::Clear();
    ASSERT_TRUE(Hear("Z3VOL-20\rZ0AUD1\rX1AUD1\rZ1VOL\rZ1VOLabc\rZ1VOL-\rZ1AUDZ\rZ1PWR1\rZ2MUT1\rZ1\r\n\r\nZ2VOL-30\r",
                     [&] { return Logged("RegisterVolume", zone2, 35); }));
    for (const std::string& entry : CCallLog::Entries()) {
        if (entry.rfind("Register", 0) == 0) {
            EXPECT_EQ(entry, Call("RegisterVolume", zone2->ID(), 35));
        }
    }
}

TEST_F(Av8Test, SourceOfAZoneThatIsOffPowersItAndHoldsTheLineTenSeconds) {
    ASSERT_TRUE(av8->SetActiveSource(zone2, av8->Source(4)));
    EXPECT_TRUE(zone2->IsOn());
    ASSERT_TRUE(Exchange(1));
    EXPECT_EQ(Sent()[0], "Z2PWR1");
    clock.Advance(9999);
    CommQuietly();
    EXPECT_EQ(Sent().size(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(Exchange(3));
    EXPECT_EQ(Sent()[1], "Z2AUD5");
    EXPECT_EQ(Sent()[2], "Z2VID5");
    system->IdlePass();
    EXPECT_EQ(zone2->ActiveSourceID(), av8->Source(4)->ID());

    // A zone that is on takes its input at once; an input past the tenth is none.
    ASSERT_TRUE(av8->SetActiveSource(zone2, av8->Source(9)));
    ASSERT_TRUE(Exchange(5));
    EXPECT_EQ(Sent()[3], "Z2AUDA");
    EXPECT_EQ(av8->SetActiveSource(zone2, nullptr), 0);
    EXPECT_EQ(av8->SourceName(av8->Source(7)), "MultiChannel");
    EXPECT_EQ(av8->SourceName(nullptr), "Error");
}

TEST_F(Av8Test, EachLineAwaitsAReplyForFiveSeconds) {
    av8Wire.SetAnswering(false);
    av8->ZoneCommand(zone1, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    av8->ZoneCommand(zone2, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(Exchange(1));
    clock.Advance(5000);
    CommQuietly();
    EXPECT_EQ(Sent().size(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(Exchange(2));
    EXPECT_EQ(Sent()[1], "Z2PWR0");
    EXPECT_NE(TraceLog().find("WARNING: Timeout wait for response"), std::string::npos);
    // Any line of the processor ends the wait.
    av8->ZoneCommand(zone1, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(av8Wire.Send("Z1PWR0\r"));
    ASSERT_TRUE(Exchange(3));
}

TEST_F(Av8PollTest, CommandsGoBeforeTheSixPollsWhichRepeatEveryMinuteReplacingUnsentOnes) {
    system->IdlePass();
    clock.Advance(60001);
    system->IdlePass();  // the second round replaces the first, unsent
    av8->SetZoneVolume(zone2, 0);
    ASSERT_TRUE(Exchange(7));
    CommQuietly(false);
    const std::vector<std::string> expected = {"Z2VOL-53", "?Z1PWR", "?Z2PWR", "?Z1VOL", "?Z2VOL", "?Z1AUD", "?Z2AUD"};
    EXPECT_EQ(Sent(), expected);
    clock.Advance(60000);
    CommQuietly(true);
    EXPECT_EQ(Sent().size(), 7u);
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Sent().size() == 13; }));
}

TEST_F(Av8Test, ANewerVolumeOfAZoneReplacesItsQueuedOne) {
    av8->SetZoneVolume(zone1, 10);
    av8->SetZoneVolume(zone2, 20);
    av8->SetZoneVolume(zone1, 100);
    ASSERT_TRUE(Exchange(2));
    CommQuietly();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Z2VOL-41", "Z1VOL11"}));
}

TEST_F(Av8Test, ZoneOnSelectsTheDefaultSourceOrPowersTheZone) {
    av8->ZoneCommand(zone1, CAudioZoneCtlr::kCmdZoneOn, 0, 0);  // no source yet: the first is selected
    ASSERT_TRUE(Exchange(1));
    clock.Advance(10000);
    ASSERT_TRUE(Exchange(3));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Z1PWR1", "Z1AUD1", "Z1VID1"}));
    system->IdlePass();
    av8->ZoneCommand(zone1, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    EXPECT_FALSE(zone1->IsOn());
    av8->ZoneCommand(zone1, CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    EXPECT_TRUE(zone1->IsOn());
    ASSERT_TRUE(Exchange(5));
    EXPECT_EQ(Sent()[3], "Z1PWR0");
    EXPECT_EQ(Sent()[4], "Z1PWR1");
    av8->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcam, 244)"));
}

TEST_F(Av8Test, OversizedDeliveriesAndOverflowsAreReportedAndEmptyTheBuffer) {
    const std::string big(512, 'Z');
    EXPECT_EQ(Deliver(av8, big), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcam, 372)"));
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(arcam, 378)"));
    Deliver(av8, "Z1VOL-");
    EXPECT_EQ(Deliver(av8, big.substr(0, 506)), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcam, 378)"));
    // The buffer starts again from what came last: a line of it, then a whole line.
    Deliver(av8, "\r");
    Deliver(av8, "Z1VOL-21\r");
    system->IdlePass();
    EXPECT_EQ(zone1->RegisteredVolume(), 50);
}

}  // namespace
