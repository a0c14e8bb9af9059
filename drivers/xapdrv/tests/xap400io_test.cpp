// The outputs on the simulated mixer: the lines levels, mutes, the phone line and keys make, the
// poll, and what the mixer's replies change.
#include "xapfixture.h"

#include "drivers/xapdrv/xap400lines.h"

namespace {

using qmtest::XAPTest;

TEST(XAP400Levels, ConvertBetweenPanelLevelsAndMixerGains) {
    const std::pair<int, int> toGain[] = {{100, 20}, {0, -65}, {50, -22}, {1, -64}, {-5, -65}, {120, 20}};
    for (const auto& [level, gain] : toGain) EXPECT_EQ(XAPLevelToGain(level), gain) << level;
    // A gain past the mixer's range stays a level the panel shows.
    const std::pair<int, int> toLevel[] = {{-20, 53}, {20, 100}, {-65, 0}, {-22, 51}, {-80, 0}, {30, 100}};
    for (const auto& [gain, level] : toLevel) EXPECT_EQ(XAPGainToLevel(gain), level) << gain;
}

// Input gains on channels 5 and 2, output mutes on 3, the phone line of 4 and a mic mute
// controller without points.
class XAPOutputs : public XAPTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(Entry("Gains", 0, Point("Lobby", 5) + ", " + Point("Stage", 2)) + ", " +
                                      Entry("Mutes", 12, Point("Zone 3", 3)) + ", " + Entry("Phone", 13, Point("Line", 4)) + ", " +
                                      Entry("Spare", 11, "")));
    }
    int Gain(int channel, char letter) {
        auto lock = sim.Lock();
        return sim.Gain(channel, letter);
    }
};

TEST_F(XAPOutputs, LevelsMutesAndThePhoneLineReachTheMixer) {
    EXPECT_EQ(IO("Gains")->SetOutput(At("Gains", "Lobby"), 50), 1);
    EXPECT_EQ(At("Gains", "Lobby")->State(), 50);
    EXPECT_TRUE(CCallLog::Contains("SetVariableState(Lobby, 5, 50)"));
    ASSERT_TRUE(Took("#70 GAIN 5 I -22 A"));
    EXPECT_TRUE(PassUntil([&] { return Gain(5, 'I') == -22; }));
    EXPECT_TRUE(Traced("SEND: #70 GAIN 5 I -22 A"));

    EXPECT_EQ(IO("Mutes")->SetOutput(At("Mutes", "Zone 3"), 7), 1);
    EXPECT_TRUE(CCallLog::Contains("SetState(Zone 3, 3, 1)"));
    ASSERT_TRUE(Took("#70 MUTE 3 O 1"));
    EXPECT_EQ(IO("Phone")->SetOutput(At("Phone", "Line"), 1), 1);
    ASSERT_TRUE(Took("#70 TE 4 1"));
    EXPECT_EQ(IO("Phone")->SetOutput(At("Phone", "Line"), 0), 1);
    ASSERT_TRUE(Took("#70 TE 4 0"));
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.Mute(3, 'O'), 1);
        EXPECT_EQ(sim.PhoneLine(4), 0);
    }
    EXPECT_EQ(IO("Gains")->SetOutput(nullptr, 50), 0);
    EXPECT_EQ(bus->HasCommand(), 0);
}

TEST_F(XAPOutputs, DialKeysGoToTheFirstPointsChannelAndOtherKeysSendNothing) {
    for (int key = 1874; key <= 1883; ++key) EXPECT_EQ(IO("Gains")->ProcessTransportKey(key), 1) << key;
    EXPECT_EQ(IO("Gains")->ProcessTransportKey(1845), 1);
    EXPECT_EQ(IO("Gains")->ProcessTransportKey(1868), 1);
    ASSERT_TRUE(Took("#70 DIAL 5 #"));
    EXPECT_EQ(Lines().front(), "#70 DIAL 5 0");
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.Dialled(5), "0123456789*#");
    }
    // Without a point the key dials on channel 1.
    EXPECT_EQ(IO("Spare")->ProcessTransportKey(1868), 1);
    ASSERT_TRUE(Took("#70 DIAL 1 #"));
    for (int key : {0, 1844, 1846, 1867, 1869, 1873, 1884}) EXPECT_EQ(IO("Gains")->ProcessTransportKey(key), 0) << key;
    EXPECT_EQ(bus->HasCommand(), 0);
}

TEST_F(XAPOutputs, EveryTenSecondsThePointsNotSkippedAreAskedFor) {
    At("Gains", "Stage")->SetSkipFlag(1);
    Advance(CXAP400_IO::kPollMs - 1);
    Passes();
    EXPECT_TRUE(Lines().empty());
    Advance(1);
    ASSERT_TRUE(Took("#70 MUTE 4  "));  // the phone line's letter is blank
    const std::vector<std::string> polled = Lines();
    EXPECT_EQ(std::vector<std::string>(polled.begin(), polled.begin() + 3), (std::vector<std::string>{"#70 GAIN 5 I", "#70 MUTE 3 O", "#70 MUTE 4  "}));
    Taken();
    Advance(CXAP400_IO::kPollMs - 1);
    Passes();
    EXPECT_TRUE(Lines().empty());
    Advance(1);
    ASSERT_TRUE(Took("#70 GAIN 5 I"));
    // The first answers set the points; the mixer had everything at 0 dB and unmuted.
    EXPECT_TRUE(StateBecomes("Gains", "Lobby", 76));
    EXPECT_EQ(At("Gains", "Stage")->State(), 0);
}

TEST_F(XAPOutputs, RepliesSetThePointsOfTheirClassAndLetterOnly) {
    // Each line below changes nothing; the last one shows they were all read.
    sim.Send("70 GAIN 5 I 0 A\r\n#70\r\n#70 GAIN\r\n#70 GAIN x I 0 A\r\n#70 VOL 5 I 0 A\r\n#70 GAIN 5 I 0\r\n#70 GAIN 5 II 0 A\r\n"
             "#70 GAIN 5 O 0 A\r\n#70 GAIN 5 I loud A\r\n#70 MUTE 3 I 1\r\n#70 GAIN 3 O 0 A\r\n#70 TE 5 1\r\n#70 TE 3 1\r\n#70 MUTE 4 O 1\r\n");
    sim.Send("noise#70 GAIN 2 i -20.00 A\r\n");
    ASSERT_TRUE(StateBecomes("Gains", "Stage", 53));
    EXPECT_EQ(At("Gains", "Lobby")->State(), 0);
    EXPECT_EQ(At("Mutes", "Zone 3")->State(), 0);
    EXPECT_EQ(At("Phone", "Line")->State(), 0);
    EXPECT_TRUE(Traced("RECV: noise#70 GAIN 2 i -20.00 A"));

    sim.Send("#70 MUTE 3 o 1\r\n#70 TE 4 1\r\n");
    EXPECT_TRUE(StateBecomes("Mutes", "Zone 3", 1));
    EXPECT_TRUE(StateBecomes("Phone", "Line", 1));
    // Other devices on the line and noise change nothing either, and the link goes on.
    sim.Remote("foreign");
    sim.Remote("noise");
    Passes();
    EXPECT_EQ(At("Mutes", "Zone 3")->State(), 1);
    EXPECT_EQ(At("Gains", "Lobby")->State(), 0);
    EXPECT_EQ(IO("Gains")->SetOutput(At("Gains", "Lobby"), 100), 1);
    EXPECT_TRUE(Took("#70 GAIN 5 I 20 A"));
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(XAPOutputs, LongChunksAndOverflowsAreReportedAndDropped) {
    Feed(std::string(1000, 'x') + "#70 GAIN 5 I -20 A\r\n");
    EXPECT_TRUE(Asserted("xap400I", 171));
    Feed("#70 GAIN 5 I -20 A" + std::string(100, ' '));
    Feed(std::string(900, 'y'));
    EXPECT_TRUE(Asserted("xap400I", 177));
    // The cut reply went with the buffer; the bytes after it still make lines.
    Feed("\r\n#70 GAIN 2 I 20 A\r\n");
    ASSERT_TRUE(StateBecomes("Gains", "Stage", 100));
    EXPECT_EQ(At("Gains", "Lobby")->State(), 0);
    // 999 bytes at once still fit.
    Feed(std::string(980, 'z') + "#70 GAIN 5 I 20 A\r\n");
    EXPECT_TRUE(StateBecomes("Gains", "Lobby", 100));
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 2);
}

TEST_F(XAPOutputs, ASilentMixerStopsNeitherThePollNorTheCommands) {
    sim.SetAnswering(false);
    Advance(CXAP400_IO::kPollMs);
    ASSERT_TRUE(Took("#70 MUTE 4  "));
    Taken();
    EXPECT_EQ(IO("Mutes")->SetOutput(At("Mutes", "Zone 3"), 1), 1);
    ASSERT_TRUE(Took("#70 MUTE 3 O 1"));
    Advance(CXAP400_IO::kPollMs);
    ASSERT_TRUE(Took("#70 GAIN 5 I"));
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.Mute(3, 'O'), 1);
    }
    // Once it answers again the next poll's replies set the points.
    sim.SetAnswering(true);
    Advance(CXAP400_IO::kPollMs);
    EXPECT_TRUE(StateBecomes("Gains", "Lobby", 76));
}

TEST_F(XAPOutputs, ANewConnectionDropsTheLinesQueuedBeforeIt) {
    IO("Gains")->SetOutput(At("Gains", "Lobby"), 10);
    ASSERT_EQ(bus->HasCommand(), 1);
    bus->Connected(1);
    EXPECT_EQ(bus->HasCommand(), 0);
}

}  // namespace
