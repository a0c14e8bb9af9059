// The SR receivers' commands and the receiver's reports, against the simulator on the line.
#include <gtest/gtest.h>

#include "marantzfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using Texts = std::vector<std::string>;
using Receiver = qmtest::MarantzReceiver;

// The driver's time windows run on a clock that moves when a test calls Advance, so a test has to
// step past a window itself before a report counts.
class MarantzSRTest : public MarantzTest {
protected:
    // The receiver answers after the 800 ms in which a volume report is taken for an echo.
    void SetVolumeAndAnswer(int zone, int volume) {
        // The delay is set before the command goes out because the answer to that very command is
        // the report to be registered. Without it the answer would arrive inside the 800 ms and be
        // dropped as an echo. It goes back to 0 at the end, so later commands are answered at
        // once.
        simulator->SetAnswerDelay(800);
        const std::size_t before = Sent();
        ASSERT_TRUE(receiver->SetZoneVolume(Zone(zone), volume));
        ASSERT_TRUE(SendUntil(before + 1));
        clock.Advance(800);
        Settle();
        simulator->SetAnswerDelay(0);
    }
    // A change at the receiver's front panel, reported to the core.
    void FrontPanel(const std::string& command, const std::string& logged) {
        simulator->FrontPanel(command);
        EXPECT_TRUE(CommUntil([&] { return CCallLog::Contains(logged); })) << command << "\n" << TraceLog();
    }
    int SourceId(int position) { return receiver->Source(position)->ID(); }
};

// Walks through the models' volume scales. 10110 sends whole units, while 10010 sends tenths: its
// ends are -800 and +180, so 50 percent is their midpoint, (-800 + 180) / 2 = -310.
TEST_F(MarantzSRTest, MainZoneVolumeOfEachModelGoesOutInItsUnitsAndTheReportRegisters) {
    struct Case {
        int typeId;
        Receiver device;
        int volume;
        const char* sent;
        int registered;
    };
    const Case cases[] = {
        {10110, Receiver(), 50, "VOL:0-27", 50},
        {10110, Receiver(), 100, "VOL:0+18", 100},
        {10138, Receiver({0, 1}, true), 50, "VOL:0-270", 50},
        {10010, Receiver({0, 1, 2}), 50, "VOL:0-310", 50},
        {10010, Receiver({0, 1, 2}), 0, "VOL:0-800", 0},
        {10010, Receiver({0, 1, 2}), 100, "VOL:0+180", 100},
        {10011, Receiver({0, 1}), 50, "VOL:0-41", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        Start(c.typeId, c.device);
        // Drops what start-up logged, so the RegisterVolume found below belongs to this case.
        CCallLog::Clear();
        SetVolumeAndAnswer(0, c.volume);
        EXPECT_EQ(LastSent(), c.sent);
        EXPECT_TRUE(CCallLog::Contains(Call("RegisterVolume", Zone(0)->ID(), c.registered)));
    }
}

// Neighbouring percent values can share one step of the receiver. 19 is above the registered 18,
// so the driver goes up from -55 to -54; 9 is below the registered 10, so it goes down from -63 to
// -64. Without the extra step a small change would send the value the receiver already has.
TEST_F(MarantzSRTest, VolumeThatTheReceiverAlreadyShowsMovesOneStepFurther) {
    Start(10110);
    FrontPanel("VOL:0-55", Call("RegisterVolume", Zone(0)->ID(), 18));
    clock.Advance(800);
    ASSERT_TRUE(receiver->SetZoneVolume(Zone(0), 19));  // 19 is -55 as well
    ASSERT_TRUE(SendUntil(started + 1));
    EXPECT_EQ(LastSent(), "VOL:0-54");
    clock.Advance(800);
    FrontPanel("VOL:0-63", Call("RegisterVolume", Zone(0)->ID(), 10));
    clock.Advance(800);
    ASSERT_TRUE(receiver->SetZoneVolume(Zone(0), 9));  // 9 is -63 as well
    ASSERT_TRUE(SendUntil(started + 2));
    EXPECT_EQ(LastSent(), "VOL:0-64");
}

// Key and separator together name the zone: Zone(1) and Zone(3) share MVL and differ in ':' and
// '='. The scale starts at -90 for 0 percent, so 50 gives -45 and a reported -18 gives 72 / 90 =
// 80 percent.
TEST_F(MarantzSRTest, ZoneVolumeIsAnAttenuationWithTheZonesKeyAndSeparator) {
    Start(10129, Receiver({0, 1, 2, 3, 5}));
    for (int zone : {3, 4, 1}) receiver->SetZoneVolume(Zone(zone), 50);
    ASSERT_TRUE(SendUntil(started + 3));
    EXPECT_EQ(SentSinceStart(), (Texts{"MVL=0-45", "MSV=0-45", "MVL:0-45"}));
    clock.Advance(800);
    FrontPanel("MVL:0-18", Call("RegisterVolume", Zone(1)->ID(), 80));
    FrontPanel("MSV=0-90", Call("RegisterVolume", Zone(4)->ID(), 0));
}

// The mute command gets no answer, so what follows waits in the queue and can be replaced. A
// replacement drops the old entry and joins at the end: the untouched treble goes out first, then
// zone 0's 30 (-45), the second bass value and zone 1's 40 (-54).
TEST_F(MarantzSRTest, NewerVolumeOrToneOfAZoneReplacesOnlyTheQueuedOneOfItsKind) {
    Start(10110);
    simulator->SetSilent(true);
    receiver->SetMute(Zone(0), 1);  // holds the line
    receiver->SetZoneVolume(Zone(0), 20);
    receiver->AdjustSound(Zone(0), 0, 50);
    receiver->SetZoneVolume(Zone(1), 20);
    receiver->AdjustSound(Zone(0), 1, 100);
    receiver->SetZoneVolume(Zone(0), 30);
    receiver->AdjustSound(Zone(0), 0, 0);
    receiver->SetZoneVolume(Zone(1), 40);
    ASSERT_TRUE(SendUntil(started + 1));
    // A silent receiver does not free the line, so each remaining command goes out after 600 ms
    // without an answer. The mute plus four rounds make the five texts expected.
    for (int i = 0; i < 4; ++i) {
        clock.Advance(600);
        ASSERT_TRUE(SendUntil(started + 2 + static_cast<std::size_t>(i)));
    }
    EXPECT_EQ(SentSinceStart(), (Texts{"AMT:2", "TOT:0+06", "VOL:0-45", "TOB:0-06", "MVL:0-54"}));
}

// A zone that is off needs two commands in order, power and then input. For the main zone they
// follow each other directly, while the speaker zone gets its input after the 4000 ms given to
// MSP:2.
TEST_F(MarantzSRTest, SourceOnAZoneThatIsOffSwitchesItOnFirst) {
    Start(10110);
    ASSERT_TRUE(receiver->SetActiveSource(Zone(0), receiver->Source(7)));  // TUNER, no tuner bound
    ASSERT_TRUE(SendUntil(started + 2));
    // The tuner input's report asks for the frequency.
    ASSERT_TRUE(SendUntil(started + 3));
    EXPECT_EQ(SentSinceStart(), (Texts{"PWR:2", "SRC:F", "TFQ:?"}));
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterSourceIsOn", Zone(0)->ID(), SourceId(7))));
    EXPECT_TRUE(Zone(0)->IsOn());  // from the receiver's report
    // Zone A (speaker) of an SR6004 takes "SSC:", and its old source, reported as it wakes, is
    // not taken for the new one.
    CCallLog::Clear();
    ASSERT_TRUE(receiver->SetActiveSource(Zone(2), receiver->Source(0)));
    ASSERT_TRUE(SendUntil(started + 4));
    EXPECT_EQ(LastSent(), "MSP:2");
    clock.Advance(4000);
    ASSERT_TRUE(SendUntil(started + 5));
    EXPECT_EQ(LastSent(), "SSC:M");
    // The pre-out twin shows the same source.
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterCurrentSource", Zone(1)->ID(), SourceId(0))));
    EXPECT_EQ(CCallLog::Count(Call("RegisterCurrentSource", Zone(2)->ID(), SourceId(0))), 0);
}

TEST_F(MarantzSRTest, SourceReportsAfterASourceChangeAndUnknownInputs) {
    Start(10110);
    // The zone is switched on first, so the change of source sends just SRC:2 without a power
    // command before it.
    FrontPanel("PWR:2", "RegisterIsOn(" + std::to_string(Zone(0)->ID()) + ", 1, 1)");
    receiver->SetActiveSource(Zone(0), receiver->Source(1));
    ASSERT_TRUE(SendUntil(started + 1));
    EXPECT_EQ(LastSent(), "SRC:2");
    // A report of another source from before the change is ignored for 3.5 s.
    simulator->Report("SRC:99");
    Settle();
    EXPECT_TRUE(Traced("> ignore"));
    clock.Advance(3500);
    FrontPanel("SRC:9", Call("RegisterCurrentSource", Zone(0)->ID(), SourceId(4)));
    // An input the model does not have leaves the zone without a source.
    simulator->Report("SRC:ZZ");
    EXPECT_TRUE(CommUntil([&] { return CCallLog::Contains(Call("RegisterCurrentSource", Zone(0)->ID(), -1)); }));
    // A tuner input asks for the frequency.
    FrontPanel("SRC:H", Call("RegisterCurrentSource", Zone(0)->ID(), SourceId(7)));
    ASSERT_TRUE(CommUntil([&] { return LastSent() == "TFQ:?"; }));
}

// In these texts 2 means on and 1 off. Zones 1 and 2 are the two outputs of zone A, so switching
// zone 2 off sends both MPW:1 and MSP:1, and four calls give five commands.
TEST_F(MarantzSRTest, PowerMuteAndZoneCommands) {
    Start(10110);
    FrontPanel("MPW:2", "RegisterIsOn(" + std::to_string(Zone(1)->ID()) + ", 1, 1)");
    FrontPanel("MSM:2", Call("RegisterMute", Zone(2)->ID(), 1));
    receiver->ZoneCommand(Zone(2), CAudioZoneCtlr::kCmdMuteToggle, 0, 0);
    receiver->ZoneCommand(Zone(2), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    receiver->ZoneCommand(Zone(3), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    receiver->SetMute(Zone(3), 1);
    ASSERT_TRUE(SendUntil(started + 5));
    EXPECT_EQ(SentSinceStart(), (Texts{"MSM:1", "MPW:1", "MSP:1", "MPW=1", "MAM=2"}));
    EXPECT_TRUE(CommUntil([&] { return !Zone(1)->IsOn() && Zone(2)->MuteState() == 0; }));
    CCallLog::Clear();
    // A null zone is refused with 0. The logged number has to match the one the driver passes to
    // AssertWrap.
    EXPECT_EQ(receiver->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOn, 0, 0), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(marantzSR, 1088)"));
}

// Shortly after its own source change the driver drops a PWR:1, so the zone stays on; the same
// text 2000 ms later switches it off.
TEST_F(MarantzSRTest, PowerOffReportJustAfterASourceChangeIsIgnoredOnTheSR5005) {
    Start(10138, Receiver({0, 1}, true));
    FrontPanel("PWR:2", "RegisterIsOn(" + std::to_string(Zone(0)->ID()) + ", 1, 1)");
    receiver->SetActiveSource(Zone(0), receiver->Source(1));
    ASSERT_TRUE(SendUntil(started + 1));
    simulator->Report("PWR:1");
    Settle();
    EXPECT_TRUE(Zone(0)->IsOn());
    clock.Advance(2000);
    FrontPanel("PWR:1", "RegisterIsOn(" + std::to_string(Zone(0)->ID()) + ", 0, 1)");
}

// Tone maps 0 to 100 percent onto -6 to +6, so 50 gives +00 and a reported +03 gives 9 / 12 = 75
// percent. Zone(1) is refused with 0.
TEST_F(MarantzSRTest, ToneGoesOutInDecibelsAndOnlyTheReceiversOwnChangeRegisters) {
    Start(10110);
    receiver->AdjustSound(Zone(0), 0, 50);
    ASSERT_TRUE(SendUntil(started + 1));
    receiver->AdjustSound(Zone(0), 0, 0);
    ASSERT_TRUE(SendUntil(started + 2));
    EXPECT_EQ(SentSinceStart(), (Texts{"TOB:0+00", "TOB:0-06"}));
    EXPECT_EQ(receiver->AdjustSound(Zone(1), 0, 50), 0);
    EXPECT_FALSE(CCallLog::Contains(Call("SoundAttrib", Zone(0)->ID(), 0)));  // the echo
    clock.Advance(1001);
    FrontPanel("TOT:0+03", "SoundAttrib(" + std::to_string(Zone(0)->ID()) + ", 1, 75)");
    EXPECT_TRUE(CCallLog::Contains("BroadcastZoneSoundAttribs(" + std::to_string(Zone(0)->ID()) + ", 0)"));
}

// The logged attribute is the mode group plus 2: group 0 appears as 2 and group 1 as 3, each with
// the chosen option. NGT:2 matches no option and gives -1.
TEST_F(MarantzSRTest, ListenModesAreSentAndTheReportedStatusSelectsTheOption) {
    Start(10129, Receiver({0, 1, 2, 3, 5}));
    ASSERT_TRUE(receiver->ExecuteListenMode(nullptr, Zone(0), 0, 23));  // "THX: On"
    ASSERT_TRUE(receiver->ExecuteListenMode(nullptr, Zone(0), 1, 2));   // "M-DAX: High"
    ASSERT_TRUE(SendUntil(started + 2));
    EXPECT_EQ(SentSinceStart(), (Texts{"THX:2", "MDA:3"}));
    const std::string attrib = "SoundAttrib(" + std::to_string(Zone(0)->ID()) + ", ";
    EXPECT_TRUE(CCallLog::Contains(attrib + "2, 23)"));  // the THX byte B2
    EXPECT_TRUE(CCallLog::Contains(attrib + "3, 2)"));
    FrontPanel("NGT:2", attrib + "4, -1)");
    simulator->Report("SUR:?");
    Settle();
    EXPECT_TRUE(Traced(". unknown Listen Mode"));
    EXPECT_EQ(receiver->ExecuteListenMode(nullptr, Zone(0), 7, 0), 0);
}

TEST_F(MarantzSRTest, ExtraCommandsSendTheirTexts) {
    Start(10111, Receiver());
    receiver->ExecuteCommand(static_cast<CServerClient*>(nullptr), 40);  // beyond the 19 offered, but known
    receiver->ExecuteCommand(static_cast<CServerClient*>(nullptr), 41);
    receiver->ExecuteCommand(static_cast<CServerClient*>(nullptr), 10);
    ASSERT_TRUE(SendUntil(started + 2));
    EXPECT_EQ(SentSinceStart(), (Texts{"URT:x", "ALS:0"}));
}

TEST_F(MarantzSRTest, StatusIsAskedEveryTenSecondsUntilTheFirstAutoStatusReply) {
    // The receiver only acknowledges: no reply reaches the driver.
    Start(10110, Receiver(), qmtest::MarantzSimulator::Answer::kAck);
    for (std::size_t i = 1; i <= 2; ++i) {
        clock.Advance(10001);
        system->IdlePass();
        ASSERT_TRUE(SendUntil(started + i));
        EXPECT_EQ(LastSent(), "AST:?");
    }
    simulator->Report("AST:7");  // no internal tuner bound: level "7"
    Settle();
    // Had the reply not been taken, these further 10001 ms would bring a third AST:? and the count
    // below would be one higher.
    clock.Advance(10001);
    system->IdlePass();
    Settle();
    EXPECT_EQ(Sent(), started + 2);  // after an "AST" reply, every five minutes
    // A receiver that reports another level is set back to the driver's.
    simulator->Report("AST:0");
    ASSERT_TRUE(SendUntil(started + 3));
    EXPECT_EQ(LastSent(), "AST:7");
}

// The valid AMT:2 sent last is a marker: once its mute is registered, the texts before it have
// been handled too, so the log can be checked without a fixed wait. It may then hold nothing but
// calls that begin with RegisterMute.
TEST_F(MarantzSRTest, RepliesTooShortOrForZonesTheModelLacksChangeNothing) {
    Start(10110);
    CCallLog::Clear();
    clock.Advance(1001);
    for (const char* report : {"VOL", "VOL:", "VOL:x", "MSV=0-10", "MVL:", "TOB:+", "SRC:", "PWR", "MSP=2",
                               "MAM", "THX:", "AST", "\x06", "ZZZ:1"})
        simulator->Report(report);
    simulator->Report("AMT:2");
    ASSERT_TRUE(CommUntil([&] { return Zone(0)->MuteState() == 1; }));
    const std::vector<std::string> calls = CCallLog::Entries();
    for (const std::string& call : calls) EXPECT_EQ(call.rfind("RegisterMute", 0), 0u) << call;
}

}  // namespace
