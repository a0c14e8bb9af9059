// The ZPQ6 XM tuners against the box simulator: suffixed commands, code-matched replies, channel
// and text reports, and the tuners' own ten presets.
#include "devicefixture.h"

#include "drivers/kevadrv/kevazpq6interface.h"
#include "drivers/kevadrv/kevaZPQ6Tuner.h"
#include "drivers/kevadrv/sim/zpq6box.h"

namespace {

// Puts three tuners on one simulated box behind a single serial link. SetUp ends only when the
// connect exchange has settled, so the box's line list already holds the connect queries; tests
// that look at later traffic compare the tail of that list, its growth, or the count of one
// command.
class ZPQ6Test : public KevaDeviceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(box.wire.IsOpen());
        // The box gets its channels and texts before the link is built, because the queries sent
        // on connecting read them.
        box.With([](qmtest::Zpq6Box& b) {
            b.tuner(1).channel = 20;
            b.tuner(2).channel = 40;
            b.texts[20] = {"Hits", "Singer", "Song"};
        });
        BuildSerial(25, box.wire, {{"XM1", 11031, 1}, {"XM2", 11031, 2}, {"XM3", 11031, 3}});
        ASSERT_TRUE(Settled());
    }
    CKevaZPQ6Tuner* Tuner(int n) { return Get<CKevaZPQ6Tuner>("XM" + std::to_string(n)); }
    CKevaZPQ6Interface* Link() { return LinkOf<CKevaZPQ6Interface>(); }
    bool Settled() {
        // Both conditions are needed: with the queue empty, the last command sent may still be
        // waiting for its reply.
        return PassUntil([&] { return Link()->NCommands() == 0 && Link()->AwaitedCode().empty(); });
    }

    Simulated<qmtest::Zpq6Box> box;
};

TEST_F(ZPQ6Test, ConnectingAsksForStateAndEveryTunersChannel) {
    EXPECT_EQ(box.Lines(), (std::vector<std::string>{"*UN1", "*PR", "*CH1", "*CH2", "*CH31"}));
    EXPECT_EQ(Tuner(1)->PowerFlag(), 1);
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusXM), 20);
    EXPECT_EQ(Tuner(2)->Status(CAudioTuner::kStatusXM), 40);
    EXPECT_EQ(Tuner(3)->Status(CAudioTuner::kStatusXM), 1);
    EXPECT_EQ(Text8(Tuner(1)->m_strStation), "Hits");
    EXPECT_EQ(Text8(Tuner(1)->m_strArtist), "Singer");
    EXPECT_EQ(Text8(Tuner(1)->m_strTitle), "Song");
    // SetUp gives channel 40 no texts, and its station then reads as XM and the number.
    EXPECT_EQ(Text8(Tuner(2)->m_strStation), "XM40");
    EXPECT_TRUE(Tuner(1)->IsXMTuner());
    EXPECT_EQ(Tuner(1)->m_nBand, CAudioTuner::kBandSatellite);
    EXPECT_NE(TraceLog().find(" CTS"), std::string::npos);
}

TEST_F(ZPQ6Test, TuneToGoesDirectToTheChannel) {
    EXPECT_EQ(Tuner(2)->TuneTo(184, 0, nullptr), 1);
    // The channel command is not waited for: the report comes when it comes.
    ASSERT_TRUE(PassUntil([&] { return Tuner(2)->Status(CAudioTuner::kStatusXM) == 184; }));
    const std::vector<std::string> lines = box.Lines();
    // Only the last two lines are compared, since the connect queries stand before them. Both
    // lines carry the tuner's number, which keeps the command from moving the other tuners.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{"*DIR2", "*CH2,184"}));
    EXPECT_EQ(Tuner(2)->Status(CAudioTuner::kStatusXM), 184);
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusXM), 20);  // a report for tuner 2 only
    const std::size_t sent = lines.size();
    // Channels 0 and 256 are refused with 0 while the tuner is on; once the box reports power off,
    // even channel 100 is. The unchanged line count below shows that none of the three reached the
    // box.
    EXPECT_EQ(Tuner(2)->TuneTo(0, 0, nullptr), 0);
    EXPECT_EQ(Tuner(2)->TuneTo(256, 0, nullptr), 0);
    box.wire.Send("*PR0\r\n");
    ASSERT_TRUE(PassUntil([&] { return Tuner(2)->PowerFlag() == 0; }));
    EXPECT_EQ(Tuner(2)->TuneTo(100, 0, nullptr), 0);
    Passes(5);
    EXPECT_EQ(box.Lines().size(), sent);
    // The station's name comes from the core's channel list when it has one.
    CTunerServer::SetXMStation(185, "Listed");
    // Power is still reported off here, yet seeking is sent all the same: unlike TuneTo it does
    // not depend on the power flag. The channel steps from 20 to 21.
    Tuner(1)->SeekUp(nullptr);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("*CU1"), 1);
    EXPECT_EQ(box.Count("*SL1"), 1);
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusXM), 21);
    // Power has to be reported on again, or the TuneTo below would be refused.
    box.wire.Send("*PR1\r\n");
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->PowerFlag() == 1; }));
    EXPECT_EQ(Tuner(1)->TuneTo(185, 0, nullptr), 1);
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->Status(CAudioTuner::kStatusXM) == 185; }));
    EXPECT_EQ(Text8(Tuner(1)->m_strStation), "Listed");
}

TEST_F(ZPQ6Test, PowerAndMuteReports) {
    // Each row gives a line from the box and the flags both tuners must show after it. The flag
    // follows muting as well as power: *MU and *PR act on both tuners by their last digit, whereas
    // *MZ2 and *UM2 name tuner 2 alone.
    struct Case {
        const char* line;
        int tuner1, tuner2;
    } cases[] = {{"*MU1\r\n", 0, 0}, {"*MU0\r\n", 1, 1}, {"*MZ2\r\n", 1, 0}, {"*UM2\r\n", 1, 1},
                 {"*PR0\r\n", 0, 0}, {"*PR1\r\n", 1, 1}};
    // The rows run in order on the same tuners, so each one starts from the state the row before
    // it left.
    for (const Case& c : cases) {
        ASSERT_TRUE(Deliver(box.wire, c.line, Link()));
        EXPECT_EQ(Tuner(1)->PowerFlag(), c.tuner1) << c.line;
        EXPECT_EQ(Tuner(2)->PowerFlag(), c.tuner2) << c.line;
    }
    // A line whose LF has not come yet waits for it.
    ASSERT_TRUE(Deliver(box.wire, "*PR0\r", Link()));
    EXPECT_EQ(Tuner(1)->PowerFlag(), 1);
    box.wire.Send("\n");
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->PowerFlag() == 0; }));
}

TEST_F(ZPQ6Test, RepliesEndTheWaitAndTimeOutsDoToo) {
    // The box takes commands but stays silent, so the test decides when a reply arrives and when a
    // wait runs out.
    box.wire.SetAnswering(false);
    Tuner(1)->TunerOff();
    Tuner(1)->SeekUp(nullptr);
    ASSERT_TRUE(PassUntil([&] { return box.Count("*PR0") == 1; }));
    // The wait is for a reply with the code PR. Until one comes, the seek queued behind the power
    // command must not go out.
    EXPECT_EQ(Link()->AwaitedCode(), "PR");
    Passes(5);
    EXPECT_EQ(box.Count("*CU1"), 0);
    box.wire.Send("*PR0\r\n");
    ASSERT_TRUE(PassUntil([&] { return box.Count("*CU1") == 1; }));
    // Seeking waits 1500 ms for its report.
    clock.Advance(1499);
    Passes(5);
    EXPECT_EQ(box.Count("*SL1"), 0);
    // This is the 1500th millisecond. One millisecond earlier *SL1 was still held back, so the
    // pair of steps pins the limit exactly.
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return box.Count("*SL1") == 1; }));
    EXPECT_NE(TraceLog().find("Command timed out"), std::string::npos);
    clock.Advance(600);
    // A box command with no time-out is never waited for.
    box.wire.Send("*PR1\r\n");
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->PowerFlag() == 1; }));
    Tuner(1)->TuneTo(50, 0, nullptr);
    Tuner(1)->TuneTo(60, 0, nullptr);
    ASSERT_TRUE(PassUntil([&] { return box.Count("*DIR1") == 1; }));
    // The first *DIR1 gets no reply and holds the queue until its wait runs out. Then *CH1,050 and
    // the second *DIR1 both go out without the clock moving again, which shows that the channel
    // command holds nothing back.
    clock.Advance(600);
    ASSERT_TRUE(PassUntil([&] { return box.Count("*DIR1") == 2; }));
    EXPECT_EQ(box.Count("*CH1,050"), 1);
}

TEST_F(ZPQ6Test, PresetsOfTheTuner) {
    Tuner(1)->SetConfigDropList(1);
    // Saving stores the channel the tuner is on, so preset 3 takes 20.
    EXPECT_EQ(Tuner(1)->SaveDevicePreset(3), 1);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("*PRE1"), 1);
    EXPECT_EQ(box.Count("*PP1,31"), 1);
    EXPECT_EQ(Tuner(1)->Preset(3).channel, 20);
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->m_nCurrentPreset == 3; }));  // from the box's report
    // A preset report stores its channel and makes it current.
    box.wire.Send("*PS1,5,77,XM77,Jazz,A,T\r\n");
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->Preset(5).channel == 77; }));
    EXPECT_EQ(Tuner(1)->m_nCurrentPreset, 5);
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusXM), 77);
    // The tuner is on 77 by now, so a return to 20 can only come from what preset 3 holds.
    EXPECT_EQ(Tuner(1)->TuneToDevicePreset(nullptr, 3), 1);
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->Status(CAudioTuner::kStatusXM) == 20; }));
    EXPECT_EQ(box.Count("*PS1,3"), 1);
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusXM), 20);
    EXPECT_EQ(Tuner(1)->m_nCurrentPreset, 3);
    // A channel held by no preset: none is current.
    box.wire.Send("*CH1,99,XM99,S,A,T\r\n");
    // The presets set here hold 20 and 77; a report of channel 99 matches neither, and the current
    // preset becomes -1.
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->m_nCurrentPreset == -1; }));

    Tuner(1)->SetPresetName(3, "Morning");
    const std::vector<CListedPreset> listed = PresetList(Tuner(1));
    ASSERT_EQ(listed.size(), 10u);
    // A preset without a name of its own is listed under its number, counted from 0.
    EXPECT_EQ(listed[0], (CListedPreset{0, "Preset 0"}));
    EXPECT_EQ(listed[3], (CListedPreset{3, "Morning"}));
}

// The table holds ten presets: two-digit numbers from the box and out-of-range operations are
// reported and go no further.
TEST_F(ZPQ6Test, PresetsBeyondTheTableAreRefused) {
    Tuner(1)->SetConfigDropList(1);
    // The whole report is dropped and not just its preset part: channel 88 does not reach the
    // tuner, which stays on 20.
    ASSERT_TRUE(Deliver(box.wire, "*PS1,12,88,XM88,S,A,T\r\n", Link()));
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusXM), 20);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevaZPQ6Tuner"));
    const std::size_t sent = box.Lines().size();
    // Valid presets run from 0 to 9, so 10 and -1 are the nearest values outside at either end.
    EXPECT_EQ(Tuner(1)->TuneToDevicePreset(nullptr, 10), 0);
    EXPECT_EQ(Tuner(1)->SaveDevicePreset(-1), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevaZPQ6Tuner, 488)"));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevaZPQ6Tuner, 515)"));
    Passes(5);
    EXPECT_EQ(box.Lines().size(), sent);
}

TEST_F(ZPQ6Test, OversizedInputIsDropped) {
    // A line that never ends: 401 bytes and then 200 more, with no line end among them.
    box.wire.Send("*" + std::string(400, 'x'));
    Passes(3);
    box.wire.Send(std::string(200, 'y'));
    Passes(3);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevaZPQ6Tuner, 737)"));
    // A complete report straight afterwards must be read on its own, so nothing of the dropped
    // bytes may remain in front of it.
    box.wire.Send("*CH1,33,XM33,S,A,T\r\n");
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->Status(CAudioTuner::kStatusXM) == 33; }));
}

}  // namespace
