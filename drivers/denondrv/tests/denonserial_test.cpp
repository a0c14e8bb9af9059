// A receiver on the serial link against the simulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include "denonfixture.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"

namespace {

using Texts = std::vector<std::string>;

// A test calls Start itself, because the receiver type, the simulated device and the sources
// differ between tests, and the simulator has to exist before the house that opens its device
// path. Commands are counted from the start of the link: Start leaves the count at 1, so a test's
// own first command makes it 2. What the remote control or Report sends is not a command and does
// not count.
class DenonSerialTest : public DenonTest {
protected:
    // Builds the house around one receiver of the type; its link asks for the power state first.
    void Start(int typeId, qmtest::DenonReceiver device = qmtest::DenonReceiver(), const std::string& sources = "") {
        simulator = std::make_unique<qmtest::DenonSerialSimulator>(std::move(device));
        // A failed ASSERT leaves only this function, not the test that called it. The steps build
        // on each other, so the first one to fail is the one to look at.
        ASSERT_TRUE(simulator->IsOpen());
        ASSERT_TRUE(Build(SerialHouse(simulator->DevicePath(), typeId, 17, sources)));
        // The power query is waited out here, so that its answer cannot be taken for the answer to
        // a test's first command.
        ASSERT_TRUE(Exchange(*simulator, 1));
        ASSERT_EQ(simulator->CommandTexts(), Texts{"PW?"});
    }
    // The receiver switched on at its own remote control, and the driver told of it.
    void PowerOnAtTheRemote(const std::string& command, int zone) {
        simulator->RemoteControl(command);
        ASSERT_TRUE(CommUntil([&] { return Zone(zone)->IsOn(); }));
    }
    std::size_t Sent() const { return simulator->Commands().size(); }
    // Needs at least one recorded command; Start sees to that by waiting for PW?.
    std::string LastSent() const { return simulator->Commands().back().text; }

    std::unique_ptr<qmtest::DenonSerialSimulator> simulator;
};

TEST_F(DenonSerialTest, MainZoneVolumeGoesOutAsTwoDigitsAndTheAnswerIsRegistered) {
    Start(10095);
    PowerOnAtTheRemote("ZMON", 0);
    // The receiver answers after 600 ms, so that its answer is not taken for an echo.
    simulator->SetAnswerDelay(600);
    // The wire carries the volume less one: 46 goes out as 45 and comes back as 45 + 1 = 46. The
    // code 99 stands for volume 0, so 100 cannot use it; it is held at 98 and comes back as 99,
    // which is why the registered value has a field of its own.
    struct Case {
        int volume;
        const char* sent;
        int registered;
    };
    for (const Case& c : {Case{46, "MV45", 46}, Case{0, "MV99", 0}, Case{1, "MV00", 1}, Case{100, "MV98", 99}}) {
        CCallLog::Clear();
        // The simulator keeps its commands over the rounds, so each round counts from where it
        // began.
        const std::size_t before = Sent();
        ASSERT_TRUE(receiver->SetZoneVolume(Zone(0), c.volume));
        ASSERT_TRUE(CommUntil([&] { return Sent() == before + 1; }));
        EXPECT_EQ(LastSent(), c.sent);
        // The delayed answer falls due now. A volume report that follows our own command too
        // closely counts as its echo and is not registered; 600 ms is past that window.
        clock.Advance(600);
        EXPECT_TRUE(CommUntil([&] { return CCallLog::Contains(Call("RegisterVolume", Zone(0)->ID(), c.registered)); }))
            << c.sent;
    }
    EXPECT_NE(TraceLog().find("send Denon MSG: MV45"), std::string::npos);
    EXPECT_NE(TraceLog().find("recv MSG: MV45"), std::string::npos);
}

TEST_F(DenonSerialTest, ReceiverReportsOfItsOwnRegisterAndEchoesOfOurOwnDoNot) {
    Start(10095);
    PowerOnAtTheRemote("ZMON", 0);
    receiver->SetZoneVolume(Zone(0), 41);
    ASSERT_TRUE(Exchange(*simulator, 2));  // the echo MV40 comes at once
    EXPECT_FALSE(CCallLog::Contains(Call("RegisterVolume", Zone(0)->ID(), 41)));
    // The echo window is over after 501 ms, so from here a volume report is taken as the
    // receiver's own.
    clock.Advance(501);
    // MV455 has a third digit for the half step and registers like MV45, as 46. MVMAX 80 shares
    // the prefix but is no volume, so it must leave the 46 alone. MUON comes last as a marker:
    // once the zone is muted, both lines before it have been read.
    for (const char* report : {"MV455", "MVMAX 80", "MUON"}) simulator->Report(report);
    ASSERT_TRUE(CommUntil([&] { return Zone(0)->MuteState() == 1; }));
    EXPECT_EQ(Zone(0)->RegisteredVolume(), 46);
}

TEST_F(DenonSerialTest, OnlyTheNewestVolumeOfAZoneWaitsInTheQueue) {
    Start(10095);
    PowerOnAtTheRemote("ZMON", 0);
    // Without answers the mute command keeps the line busy, so the three volumes that follow have
    // to queue.
    simulator->SetSilent(true);
    receiver->SetMute(Zone(0), 1);
    for (int volume : {20, 30, 40}) receiver->SetZoneVolume(Zone(0), volume);
    ASSERT_TRUE(CommUntil([&] { return Sent() == 2; }));
    clock.Advance(600);
    ASSERT_TRUE(CommUntil([&] { return Sent() == 3; }));
    // A second time-out frees the line after MV39. Were 20 or 30 still queued, as MV19 or MV29,
    // one of them would go out now and show up in the list below.
    clock.Advance(600);
    CommQuietly();
    EXPECT_EQ(simulator->CommandTexts(), (Texts{"PW?", "MUON", "MV39"}));
}

TEST_F(DenonSerialTest, ReplyTimeOutLetsTheNextCommandGo) {
    Start(10095);
    simulator->SetSilent(true);
    receiver->SetZoneVolume(Zone(0), 46);
    receiver->SetMute(Zone(0), 1);
    ASSERT_TRUE(CommUntil([&] { return Sent() == 2; }));
    // MV45 went out at the current tick and gets no answer. At 599 ms MUON must still wait; the
    // 600th millisecond releases it.
    clock.Advance(599);
    CommQuietly();
    EXPECT_EQ(Sent(), 2u);
    clock.Advance(1);
    ASSERT_TRUE(CommUntil([&] { return Sent() == 3; }));
    EXPECT_EQ(LastSent(), "MUON");
    EXPECT_NE(TraceLog().find(".Command timed out MV"), std::string::npos);
}

// The counterpart of the time-out test: here the simulator answers, and the answer rather than the
// clock ends the wait.
TEST_F(DenonSerialTest, AnsweredCommandFreesTheLineAtOnce) {
    Start(10095);
    PowerOnAtTheRemote("ZMON", 0);
    receiver->SetZoneVolume(Zone(0), 46);
    receiver->SetMute(Zone(0), 1);
    ASSERT_TRUE(Exchange(*simulator, 3));  // no clock moved: MV45's answer released MUON
    EXPECT_EQ(LastSent(), "MUON");
}

TEST_F(DenonSerialTest, SourceInStandbyPowersTheZoneFirstAndWaitsForTheReceiver) {
    // The gap is the time in milliseconds between the power command and the source command, and it
    // depends on the receiver type.
    struct Case {
        int typeId;
        std::uint32_t gap;
    };
    for (const Case& c : {Case{10095, 4500}, Case{10074, 10500}}) {
        SCOPED_TRACE(c.typeId);
        CCallLog::Clear();
        Start(c.typeId);
        CAudioSource* dvd = SourceOfType(1);
        ASSERT_TRUE(receiver->SetActiveSource(Zone(0), dvd));
        ASSERT_TRUE(Exchange(*simulator, 2));
        EXPECT_EQ(LastSent(), "ZMON");
        // The zone counts as on once the power command has been exchanged, long before the source
        // command may follow.
        EXPECT_TRUE(Zone(0)->IsOn());
        // One millisecond short of the gap nothing more may go out, although ZMON has long been
        // answered: an answer does not shorten this wait.
        clock.Advance(c.gap - 1);
        CommQuietly();
        EXPECT_EQ(Sent(), 2u);
        // From here the simulator does not answer by itself, so the SIDVD report sent by hand
        // below is the one that registers the source.
        simulator->SetSilent(true);
        clock.Advance(1);
        ASSERT_TRUE(CommUntil([&] { return Sent() == 3; }));
        const auto commands = simulator->Commands();
        EXPECT_EQ(commands[2].text, "SIDVD");
        // The ticks recorded with the commands prove the exact distance, for example 4500 between
        // ZMON and SIDVD on type 10095.
        EXPECT_EQ(commands[2].tick - commands[1].tick, c.gap);
        simulator->Report("SIDVD");
        EXPECT_TRUE(CommUntil([&] { return CCallLog::Contains(Call("RegisterCurrentSource", Zone(0)->ID(), dvd->ID())); }));
        // The system lets go of its link before the next Start replaces the simulator at the other
        // end.
        system->Stop();
        system.reset();
    }
}

TEST_F(DenonSerialTest, WhileASelectionIsYoungOnlyTheRequestedInputIsBelieved) {
    Start(10095);
    PowerOnAtTheRemote("ZMON", 0);
    // With no answer to SIDVD the selection stays open, and the test alone decides which input is
    // reported first.
    simulator->SetSilent(true);
    ASSERT_TRUE(receiver->SetActiveSource(Zone(0), SourceOfType(1)));
    ASSERT_TRUE(CommUntil([&] { return Sent() == 2; }));
    EXPECT_EQ(LastSent(), "SIDVD");  // the zone is on: no power command first
    // The checks below look for the bare name of the call, so entries logged before the reports
    // must be gone.
    CCallLog::Clear();
    // CD is a valid input but not the requested one. Right after a selection it is ignored, so
    // that a late report of the old input cannot undo the choice.
    simulator->Report("SICD");
    CommQuietly();
    EXPECT_FALSE(CCallLog::Contains("RegisterCurrentSource"));
    simulator->Report("SIDVD");
    ASSERT_TRUE(CommUntil([&] { return CCallLog::Contains("RegisterCurrentSource"); }));
    EXPECT_EQ(Zone(0)->ActiveSourceID(), SourceOfType(1)->ID());
}

TEST_F(DenonSerialTest, UnaskedSourceReportCountsAfterTwoQuietSeconds) {
    Start(10095);
    PowerOnAtTheRemote("ZMON", 0);
    simulator->RemoteControl("SITUNER");
    const std::string registered = Call("RegisterCurrentSource", Zone(0)->ID(), SourceOfType(0)->ID());
    CommQuietly();
    // The report has been read by now, but it is the idle pass that registers it, and this one
    // comes too early. The same pass 2001 ms later does it.
    system->IdlePass();
    EXPECT_FALSE(CCallLog::Contains(registered));
    clock.Advance(2001);
    system->IdlePass();
    EXPECT_TRUE(CCallLog::Contains(registered));
    // The tuner input asks for the tuner's band and frequency.
    ASSERT_TRUE(Exchange(*simulator, 2));
    EXPECT_EQ(simulator->CommandTexts()[1], "TMAN?");
}

// A source report of zone 2 or 3 counts for a source the house has wired up; any other gives
// the zone no source.
TEST_F(DenonSerialTest, ZoneSourceReportsCountForTheSourcesTheHouseConfigures) {
    // Zone 2 is Zone(1) here. CD is wired up and comes out as the source of type 12; DVD is known
    // but not configured, so its report registers -1.
    Start(10095, qmtest::DenonReceiver(), R"([ { "name": "CD" }, { "name": "DVD", "configured": false } ])");
    PowerOnAtTheRemote("Z2ON", 1);
    clock.Advance(2001);  // no selection of ours is young
    simulator->RemoteControl("Z2CD");
    EXPECT_TRUE(CommUntil([&] { return Zone(1)->ActiveSourceID() == SourceOfType(12)->ID(); }));
    simulator->RemoteControl("Z2DVD");
    EXPECT_TRUE(CommUntil([&] { return CCallLog::Contains(Call("RegisterCurrentSource", Zone(1)->ID(), -1)); }));
}

TEST_F(DenonSerialTest, StandbyReportTurnsEveryZoneOff) {
    Start(10095);
    PowerOnAtTheRemote("ZMON", 0);
    PowerOnAtTheRemote("Z2ON", 1);
    simulator->RemoteControl("PWSTANDBY");
    // Both zones are waited for, since the one PWSTANDBY line has to reach them both.
    ASSERT_TRUE(CommUntil([&] { return !Zone(0)->IsOn() && !Zone(1)->IsOn(); }));
    simulator->Report("ZMON");  // while in standby it means nothing
    CommQuietly();
    EXPECT_FALSE(Zone(0)->IsOn());
}

TEST_F(DenonSerialTest, ZoneVolumesFollowEachSeriesAndStayWithinTheirRange) {
    // Three scales for zone 2. Type 10095 adds 9: 46 goes as 55, 100 is held at 98, and a reported
    // 05 would be 5 - 9 = -4 and becomes 0. Type 10143 sends seven tenths: 46 gives 32.2, sent as
    // 32, and 32 / 0.7 = 45.7 is registered as 46 again. Type 10016 sends the volume less one,
    // like the main zone.
    struct Case {
        int typeId;
        int volume;
        const char* sent;
        const char* report;
        int registered;
    };
    const Case cases[] = {
        {10095, 46, "Z255", "Z255", 46},
        {10095, 100, "Z298", "Z205", 0},  // the 2008 series would make -4 of Z205
        {10143, 46, "Z232", "Z232", 46},
        {10143, 100, "Z270", "Z270", 100},
        {10016, 46, "Z245", "Z245", 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        CCallLog::Clear();
        Start(c.typeId);
        PowerOnAtTheRemote("Z2ON", 1);
        const std::size_t before = Sent();
        ASSERT_TRUE(receiver->SetZoneVolume(Zone(1), c.volume));
        ASSERT_TRUE(Exchange(*simulator, before + 1));
        EXPECT_EQ(LastSent(), c.sent);
        // Past the echo window, or the report would be dropped as the echo of the volume just
        // sent.
        clock.Advance(501);
        simulator->RemoteControl(c.report);
        EXPECT_TRUE(CommUntil([&] { return CCallLog::Contains(Call("RegisterVolume", Zone(1)->ID(), c.registered)); }));
        system->Stop();
        system.reset();
    }
}

TEST_F(DenonSerialTest, ScaledZoneVolumeIsNotSentTwice) {
    Start(10143);
    PowerOnAtTheRemote("Z2ON", 1);
    receiver->SetZoneVolume(Zone(1), 46);
    // The scaled form is coarser than the volume, 46 going out as 32, yet the repeated request
    // must be recognised as the same and add no second Z232.
    receiver->SetZoneVolume(Zone(1), 46);
    ASSERT_TRUE(Exchange(*simulator, 2));
    CommQuietly();
    EXPECT_EQ(simulator->CommandTexts(), (Texts{"PW?", "Z232"}));
}

TEST_F(DenonSerialTest, ListenModeReportsSetTheSoundAttributes) {
    Start(10108);  // AVR-3310CI
    PowerOnAtTheRemote("ZMON", 0);
    CModeCategory* surround = receiver->ModeCategory(0);
    ASSERT_NE(surround, nullptr);
    int stereo = -1;
    // The option is looked up by its command text, so the test does not depend on the order of the
    // receiver's mode list.
    for (int i = 0; i < surround->NOptions(); ++i)
        if (surround->OptionData(i) == "MSSTEREO") stereo = i;
    ASSERT_GE(stereo, 0);
    ASSERT_TRUE(receiver->ExecuteListenMode(nullptr, Zone(0), 0, stereo));
    ASSERT_TRUE(Exchange(*simulator, 2));
    EXPECT_EQ(LastSent(), "MSSTEREO");
    EXPECT_EQ(simulator->Receiver().ListenMode(), "STEREO");
    // Sound attribute 2 holds the index of the option in the mode category, not the mode's text.
    EXPECT_EQ(Zone(0)->SoundAttrib(2), stereo);
    // A mode the receiver reports by its own name finds the option with the same start.
    simulator->Report("MSDOLBY PL2 C");
    ASSERT_TRUE(CommUntil([&] { return Zone(0)->SoundAttrib(3) == 1; }));
    EXPECT_EQ(surround->OptionData(Zone(0)->SoundAttrib(2)), "MSDOLBY DIGITAL");
    // The report is padded with blanks, which must not keep it from being recognised.
    simulator->Report("PSMODE:GAME   ");
    ASSERT_TRUE(CommUntil([&] { return Zone(0)->SoundAttrib(3) == 2; }));
    simulator->Report("MSNO SUCH MODE");
    CommQuietly();
    EXPECT_NE(TraceLog().find(". unknown Listen Mode"), std::string::npos);
}

TEST_F(DenonSerialTest, ToneControlIsSwitchedOnBeforeTheFirstChange) {
    Start(10143);
    PowerOnAtTheRemote("ZMON", 0);
    ASSERT_TRUE(receiver->AdjustSound(Zone(0), 0, 70));
    ASSERT_TRUE(Exchange(*simulator, 4));
    // The driver first asks whether tone control is on, switches it on because it is not, and then
    // sends the level. The numbers fit a scale with 50 as flat on both sides and 8 points a step:
    // 56 below gives 50 + 6 * 8 = 98, and 70 lies 2.5 steps up and goes out as 53.
    EXPECT_EQ(simulator->CommandTexts(), (Texts{"PW?", "PSTONE CTRL ?", "PSTONE CTRL ON", "PSBAS 53"}));
    // The echo carries the coarser 53; taking it over would move the level away from the requested
    // 70.
    EXPECT_EQ(Zone(0)->SoundAttrib(0), 70);
    // The receiver's echo within 800 ms does not move the level; a report after that does.
    clock.Advance(801);
    simulator->RemoteControl("PSBAS 56");
    ASSERT_TRUE(CommUntil([&] { return Zone(0)->SoundAttrib(0) == 98; }));
    receiver->AdjustSound(Zone(0), 1, 50);  // tone control is now on, treble is flat already
    CommQuietly();
    EXPECT_EQ(Sent(), 4u);
}

TEST_F(DenonSerialTest, SilentReceiverIsPingedWhileTheQueueIsEmpty) {
    Start(10095, qmtest::DenonReceiver());
    // The ping is tied to silence on the line, so the simulator must not say anything more.
    simulator->SetSilent(true);
    clock.Advance(15001);
    system->IdlePass();
    ASSERT_TRUE(CommUntil([&] { return Sent() == 2; }));
    EXPECT_EQ(LastSent(), "PW?");
    EXPECT_NE(TraceLog().find("Ping ..."), std::string::npos);
}

TEST_F(DenonSerialTest, GarbageAndOverlongLinesNeverStopTheLink) {
    Start(10095);
    PowerOnAtTheRemote("ZMON", 0);
    simulator->SendRaw(std::string(3000, 'x') + "\r");
    // The literal is split after \x04 because a hex escape takes in every hex digit that follows,
    // and the A would become part of it. The lines are empty, cut off after their prefix, or carry
    // values that do not exist.
    const char garbage[] = "\x04" "A binary\r\xff\xfe\r\rMV\rMVxy\rZ9ON\rZ2\rSI\rSIWHAT\rPS\rPSBAS \r\0\r";
    // The data contains a zero byte, at which a plain C string would end, so the length is passed
    // along; the 1 taken off is the literal's own terminator.
    simulator->SendRaw(std::string(garbage, sizeof garbage - 1));
    CommQuietly();
    CommQuietly();
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(denonavri, 402)"));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(denonavr, 2246)"));
    // The logged line starts behind the \x04 and the A that follows it.
    EXPECT_NE(TraceLog().find("recv MSG:  binary"), std::string::npos);
    // A normal command and its answer after the garbage show that the reader has found the line
    // ends again.
    receiver->SetMute(Zone(0), 1);
    ASSERT_TRUE(CommUntil([&] { return Zone(0)->MuteState() == 1; }));
    EXPECT_EQ(LastSent(), "MUON");
}

}  // namespace
