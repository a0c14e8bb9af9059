// The receivers' internal tuners against the receiver simulator's tuner on a pseudo-terminal:
// their links, commands, HD tuning with its sub-channels, seeking, device presets and saved data.
#include <gtest/gtest.h>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "denonfixture.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/traceproducer.h"

namespace {

using Features = qmtest::DenonTuner::Features;
using Texts = std::vector<std::string>;

// The input types a tuner is bound to with Feed. A tuner offered to an input of another kind is
// not taken.
constexpr int kAmFmInput = 0, kXmInput = 19, kHdInput = 21, kSiriusInput = 26;

// Returns the features as a value, so that the case tables and Start calls can use them in place.
Features Hd() {
    Features features;
    features.hd = true;
    return features;
}

// Each Start makes a new simulator, so the command count begins at 1 again, even inside a loop.
// The tuner has no link of its own: its commands travel over the receiver it is bound to, which is
// why they are counted in the receiver's simulator.
class DenonTunerTest : public DenonTest {
protected:
    // One receiver with one tuner bound to its input; the receiver's tuner can receive three
    // stations: 98.1 MHz with three HD channels, 101.1 MHz analogue and 1010 kHz.
    void Start(int receiverType, int tunerType, int inputType, Features features = Features()) {
        // The device is filled before it moves into the simulator; later changes go through
        // WithReceiver.
        qmtest::DenonReceiver device;
        device.Tuner() = qmtest::DenonTuner(features);
        // Frequencies have the unit of the wire: 98.1 MHz is 9810 and 1010 kHz is 101000. The
        // number after the name is the count of HD channels, 0 for an analogue station.
        device.Tuner().AddStation({9810, "WXYZ", 3, "Artist", "Song"});
        device.Tuner().AddStation({10110, "", 0, "", ""});
        device.Tuner().AddStation({101000, "", 0, "", ""});
        device.Tuner().SetChannel(12, {"Jazz", "Miles", "So What"});
        simulator = std::make_unique<qmtest::DenonSerialSimulator>(std::move(device));
        ASSERT_TRUE(simulator->IsOpen());
        ASSERT_TRUE(Build(HouseWith(simulator->DevicePath(), receiverType, Unlinked("Tuner", tunerType))));
        ASSERT_TRUE(Exchange(*simulator, 1));
        tuner = Component<CAudioTuner>("Tuner");
        ASSERT_NE(tuner, nullptr);
        // The tuner is bound before it is switched on, since without a receiver it has no way to
        // send. While it is off, TuneTo refuses.
        Feed(receiver, inputType, tuner);
        tuner->TunerOn();
    }
    std::size_t Sent() const { return simulator->Commands().size(); }
    std::string LastSent() const { return simulator->Commands().back().text; }
    // Comm passes until the next command has gone and its answers are read.
    bool Next(std::size_t expected) { return Exchange(*simulator, expected); }
    // The idle pass once the HD tuner's pacing has passed, and the tune command it sends.
    bool SendHdTune() {
        clock.Advance(801);
        system->IdlePass();
        return Next(Sent() + 1);
    }
    // Waits until the driver has logged the line, so a test can check at once that a line had no
    // effect.
    void Report(const std::string& line) {
        simulator->Report(line);
        ASSERT_TRUE(CommUntil([&] { return Traced("recv MSG: " + line); }));
    }
    // The names LoadPresetInfo lists.
    Texts PresetNames() {
        CQMMSG msg(0, 0);
        tuner->LoadPresetInfo(nullptr, &msg, nullptr);
        // The message was just written; reading has to start again at its beginning.
        msg.ResetRead();
        Texts names;
        for (std::int32_t count = msg.X_GetInt(); count > 0; --count) {
            // An entry is a number, the name, a second text and two more numbers. The unused ones
            // must be read as well, or the next name would be looked for in the wrong place.
            msg.X_GetInt();
            names.push_back(static_cast<const char*>(msg.GetString()));
            msg.GetString();
            msg.X_GetInt();
            msg.X_GetInt();
        }
        return names;
    }

    std::unique_ptr<qmtest::DenonSerialSimulator> simulator;
    CAudioTuner* tuner = nullptr;
};

TEST_F(DenonTunerTest, TuningGoesOutInEachTunersFormAndTheReportBecomesItsStatus) {
    Features an;
    an.anCommands = true;
    Features xm;
    xm.xm = true;
    Features sirius;
    sirius.sirius = true;
    // The plain tuners take FM in tenths of a MHz and AM in tenths of a kHz, and the command is
    // ten times that in six digits: 981 becomes 009810 and 10100 becomes 101000. Satellite
    // channels go out in three digits. Sirius shares the status id of XM.
    struct Case {
        int receiverType, tunerType, input;
        Features features;
        int value;
        const char* sent;
        int statusId, status;
    };
    for (const Case& c : {Case{10016, 11007, kAmFmInput, Features(), 981, "TF009810", CAudioTuner::kStatusFM, 981},
                          Case{10095, 11033, kAmFmInput, an, 10100, "TFAN101000", CAudioTuner::kStatusAM, 10100},
                          Case{10095, 11034, kXmInput, xm, 12, "TFXM012", CAudioTuner::kStatusXM, 12},
                          Case{10098, 11058, kSiriusInput, sirius, 12, "TFST012", CAudioTuner::kStatusXM, 12}}) {
        SCOPED_TRACE(c.sent);
        Start(c.receiverType, c.tunerType, c.input, c.features);
        ASSERT_EQ(tuner->TuneTo(c.value, 0, Zone(0)), 1);
        ASSERT_TRUE(Next(2));
        EXPECT_EQ(LastSent(), c.sent);
        EXPECT_TRUE(CommUntil([&] { return tuner->Status(c.statusId) == c.status; }));
    }
    // The satellite channel's texts came with it.
    EXPECT_TRUE(CommUntil([&] { return tuner->m_strTitle == "So What"; }));
    EXPECT_EQ(tuner->m_strStation, "Jazz");
    // The tuner left from the last case is the Sirius one. Channels 0 and 256 are refused, and so
    // is 13 once the tuner is off; the count of 2 at the end shows that no refused call sent a
    // command.
    EXPECT_EQ(tuner->TuneTo(0, 0, Zone(0)), 0);
    EXPECT_EQ(tuner->TuneTo(256, 0, Zone(0)), 0);
    tuner->TunerOff();
    EXPECT_EQ(tuner->TuneTo(13, 0, Zone(0)), 0);
    CommQuietly();
    EXPECT_EQ(Sent(), 2u);
}

TEST_F(DenonTunerTest, BandCommandsByTunerKindAndTheHdBandKeepsTheLineQuietForASecond) {
    struct Case {
        int tunerType, input;
        Features features;
        const char* am;
        const char* fm;
    };
    Features an;
    an.anCommands = true;
    for (const Case& c : {Case{11007, kAmFmInput, Features(), "TMAM", "TMFM"},
                          Case{11033, kAmFmInput, an, "TMANAM", "TMANFM"},
                          Case{11039, kHdInput, Hd(), "TMHDAM", "TMHDFM"}}) {
        SCOPED_TRACE(c.am);
        Start(10139, c.tunerType, c.input, c.features);
        clock.Advance(1001);  // the HD tuner takes reports once its last tune has settled
        EXPECT_EQ(tuner->TunerFM(Zone(0)), 1);  // on FM already: nothing to send
        ASSERT_EQ(tuner->TunerAM(Zone(0)), 1);
        ASSERT_TRUE(Next(2));
        EXPECT_EQ(LastSent(), c.am);
        // The simulated tuner moves to its AM station, so the new status comes from the receiver's
        // report and not from the driver.
        EXPECT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 10100; }));
        tuner->TunerFM(Zone(0));
        // After its band command the HD tuner leaves the line quiet for 1000 ms, answer or not.
        // For the other kinds the answer alone lets the FM command go.
        if (c.tunerType == 11039) {
            clock.Advance(999);
            CommQuietly();
            EXPECT_EQ(Sent(), 2u);
            clock.Advance(1);
        }
        ASSERT_TRUE(Next(3));
        EXPECT_EQ(LastSent(), c.fm);
    }
}

TEST_F(DenonTunerTest, AnotherZoneThanTheMainOneIsTunedToTheBand) {
    Start(10016, 11007, kAmFmInput);
    // For a zone other than the main one no band command is sent. The tuner tunes to the AM
    // frequency it remembers, so one is set here: 10100 goes out as 101000.
    tuner->m_nAMFreq = 10100;
    ASSERT_EQ(tuner->TunerAM(Zone(1)), 1);
    ASSERT_TRUE(Next(2));
    EXPECT_EQ(LastSent(), "TF101000");
}

TEST_F(DenonTunerTest, HdTuneIsPacedAndItsSubChannelWaitsForTheMulticastReportWhereTheReceiverNeedsIt) {
    // An HD value is the frequency in tenths of a MHz, then the channel, then a 0: 98120 is 98.1
    // MHz, channel 2. The two parts travel as two commands. A wait of 0 means that the channel
    // command follows; otherwise it is the time after which the channel is given up, and the next
    // command is the HD? query.
    struct Case {
        int receiverType;
        int value;  // 98.1 MHz (channel 2) or 101.1 MHz (channel 2, not there)
        Texts sent;
        std::uint32_t wait;
    };
    for (const Case& c : {Case{10098, 98120, {"TFHD009810", "TFHDMC2"}, 0},
                          Case{10144, 98120, {"TFHD009810", "TFHDMC2"}, 0},
                          Case{10144, 101120, {"TFHD010110", "HD?"}, 6500},
                          Case{10139, 101120, {"TFHD010110", "HD?"}, 9500}}) {
        SCOPED_TRACE(c.receiverType);
        Start(c.receiverType, 11039, kHdInput, Hd());
        ASSERT_EQ(tuner->TuneTo(c.value, 0, Zone(0)), 1);
        // The status shows the requested station at once, before a command has gone out.
        EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), c.value);
        clock.Advance(800);
        system->IdlePass();
        CommQuietly();
        ASSERT_EQ(Sent(), 1u);  // the pacing has not passed
        ASSERT_TRUE(SendHdTune());
        EXPECT_EQ(LastSent(), c.sent[0]);
        if (c.wait) {
            // An analogue station: no multicast report releases the channel; it is dropped.
            clock.Advance(c.wait);
            system->IdlePass();
            CommQuietly();
            EXPECT_EQ(Sent(), 2u);
            // At exactly the limit the channel is still waited for; 6501 or 9501 ms after the tune
            // command it is given up.
            clock.Advance(1);
            system->IdlePass();
            EXPECT_TRUE(Traced("> tune SubChannel timed out"));
        } else {
            clock.Advance(1000);  // the tune command's gap
        }
        ASSERT_TRUE(Next(3));
        EXPECT_EQ(LastSent(), c.sent[1]);
        // Type 10144 holds the channel back until a multicast report releases it. Type 10098 sends
        // it after the gap without such a release, and an analogue station never gives one.
        EXPECT_EQ(Traced("> release MCast Channel command"), c.receiverType == 10144 && !c.wait);
        // The tuner's own echo is no news: the status it set stays.
        EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), c.value);
    }
}

TEST_F(DenonTunerTest, HdFrequencyReportsAfterTheTuneSettledBecomeTheStatusWithTheSubChannel) {
    Start(10098, 11039, kHdInput, Hd());
    // Until a second has passed the tuner treats frequency reports as the echo of its own tuning.
    clock.Advance(1001);
    ASSERT_EQ(tuner->SeekUp(Zone(0)), 1);
    ASSERT_TRUE(Next(2));
    EXPECT_EQ(LastSent(), "TFHDUP");
    // The seek goes from 98.1 to the next station, 101.1. It is analogue, so the channel digit is
    // 0: 1011 gives 101100.
    EXPECT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 101100; }));
    simulator->RemoteControl("TFHD009810");  // a station with channels: the main one plays
    EXPECT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 98110; }));
    EXPECT_TRUE(CommUntil([&] { return tuner->m_strStation == "WXYZ"; }));
    Report("TFHD101000");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 10100);
    EXPECT_TRUE(Traced(". HD frequency AM 1010"));
}

TEST_F(DenonTunerTest, HdSeekWaitsTwoSecondsForItsAnswer) {
    Start(10098, 11039, kHdInput, Hd());
    simulator->SetSilent(true);
    tuner->SeekDown(Zone(0));
    // The band command queues behind the unanswered seek and shows when the line is free: after
    // 2000 ms, not the 600 of an ordinary command.
    tuner->TunerAM(Zone(0));
    ASSERT_TRUE(Next(2));
    EXPECT_EQ(LastSent(), "TFHDDOWN");
    clock.Advance(1999);
    CommQuietly();
    EXPECT_EQ(Sent(), 2u);
    clock.Advance(1);
    ASSERT_TRUE(Next(3));
    EXPECT_EQ(LastSent(), "TMHDAM");
}

TEST_F(DenonTunerTest, OlderReceiversSeekWithTheMainZonesTunerOrNudgeTheDisplay) {
    Start(10016, 11007, kAmFmInput);
    // The main zone is not listening to the tuner, so the seek is refused. The call only reports a
    // state change, which refreshes the display, and sends nothing.
    EXPECT_EQ(tuner->SeekUp(Zone(0)), 0);
    EXPECT_TRUE(CCallLog::Contains("StateChanged(" + std::to_string(tuner->ID()) + ")"));
    CommQuietly();
    EXPECT_EQ(Sent(), 1u);
    // With the tuner as the main zone's source the same call goes out as TFUP.
    Zone(0)->RegisterCurrentSource(SourceOfType(kAmFmInput)->ID());
    ASSERT_EQ(tuner->SeekUp(Zone(0)), 1);
    ASSERT_TRUE(Next(2));
    EXPECT_EQ(LastSent(), "TFUP");
    EXPECT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 1011; }));
}

TEST_F(DenonTunerTest, MulticastChannelsStepWithinTheStationsChannels) {
    Start(10098, 11039, kHdInput, Hd());
    CCallLog::Clear();
    // The call returns 1 although nothing is sent.
    EXPECT_EQ(tuner->MultiCastChannelUp(2), 1);  // no channels known yet: the panel is refreshed
    EXPECT_TRUE(CCallLog::Contains("MarkChanged(" + std::to_string(tuner->ID()) + ")"));
    tuner->TuneTo(98110, 0, Zone(0));
    ASSERT_TRUE(SendHdTune());
    ASSERT_TRUE(CommUntil([&] { return Traced(". HD frequency FM 98.1"); }));
    // The channel command keeps the same distance of 1000 ms from the tune command.
    clock.Advance(1000);
    ASSERT_TRUE(Next(3));  // TFHDMC1
    tuner->MultiCastChannelUp(3);
    ASSERT_TRUE(Next(4));
    EXPECT_EQ(LastSent(), "TFHDMC3");
    EXPECT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 98130; }));
    // The station has three channels, so 4 wraps round to channel 1.
    tuner->MultiCastChannelUp(4);  // past the last: back to the first
    ASSERT_TRUE(Next(5));
    EXPECT_EQ(LastSent(), "TFHDMC1");
    // Channel 0 lies below the first. The call returns 1 but sends no command, and the count stays
    // at 5.
    EXPECT_EQ(tuner->MultiCastChannelDown(0), 1);
    CommQuietly();
    EXPECT_EQ(Sent(), 5u);
}

TEST_F(DenonTunerTest, DevicePresetsAreListedRecalledAndNamedAfterTheirStation) {
    Start(10098, 11039, kHdInput, Hd());
    simulator->WithReceiver([](qmtest::DenonReceiver& device) {
        // Presets count from 0 and are shown in banks of eight: 9 is 8 + 1, the second place of
        // bank B, so B2 on the wire; 10 is B3.
        device.Tuner().SetPreset(9, 10110);
        device.Tuner().SetPreset(10, 9810);
    });
    // As long as no number of device presets is set, the list is empty and the request is logged
    // as an assertion.
    EXPECT_TRUE(PresetNames().empty());
    EXPECT_TRUE(Asserted("denonavrtuner", 1272));
    tuner->SetConfigDropList(32);
    CQMMSG list(0, 0);
    ASSERT_EQ(tuner->LoadConfigDropList(&list), 1);
    list.ResetRead();
    // The list starts with the current setting.
    EXPECT_EQ(list.X_GetInt(), 32);
    EXPECT_EQ(list.X_GetInt(), 5);
    EXPECT_EQ(list.GetString(), "Use Global Presets");
    Texts names = PresetNames();
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names[0], " A1");
    // 32 presets fill four banks, so index 31 is the last place of D.
    EXPECT_EQ(names[31], " D8");

    clock.Advance(1001);
    ASSERT_EQ(tuner->TuneToDevicePreset(Zone(0), 9), 1);
    ASSERT_TRUE(Next(3));  // the preset, then the receiver is asked what it tuned
    EXPECT_EQ(simulator->CommandTexts()[1], "TPHDB2");
    EXPECT_EQ(simulator->CommandTexts()[2], "TFHD?");
    ASSERT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 101100; }));
    EXPECT_EQ(tuner->m_nCurrentPreset, 9);
    // The preset had no name yet, so the station found there becomes its name and is written to
    // storage.
    EXPECT_TRUE(CommUntil([&] { return PresetNames()[9] == "FM 101.1"; }));
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));

    // A preset the user named keeps its name.
    tuner->SetPresetName(10, "Jazz");
    simulator->RemoteControl("TPHDB3");
    ASSERT_TRUE(CommUntil([&] { return tuner->m_nCurrentPreset == 10; }));
    EXPECT_TRUE(Traced("> set CheckPresetName flag"));
    // The preset report only marks the name for checking; the check needs the frequency that
    // follows. Waiting for it makes sure that the name below has been through the check.
    ASSERT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 98110; }));
    EXPECT_EQ(PresetNames()[10], "Jazz");
    // Index 56 is beyond the presets and is refused.
    EXPECT_EQ(tuner->TuneToDevicePreset(Zone(0), 56), 0);
}

TEST_F(DenonTunerTest, PresetsAreSavedWithTheirNamesAndReadFromVersion326On) {
    Start(10098, 11039, kHdInput, Hd());
    tuner->SetConfigDropList(16);
    tuner->SetPresetName(3, "News");
    {
        CQMFile file(u"\\tuner.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(tuner->WriteData(&file, CSystem::kDataVersion));
    }
    // The number and the name are changed after saving, so the 16 and the News below can only come
    // from the file.
    tuner->SetConfigDropList(0);
    tuner->SetPresetName(3, "");
    CQMFile file(u"\\tuner.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(tuner->ReadData(&file, CSystem::kDataVersion));
    Texts names = PresetNames();
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names[3], "News");
    CQMMSG list(0, 0);
    tuner->LoadConfigDropList(&list);
    list.ResetRead();
    EXPECT_EQ(list.X_GetInt(), 16);
    EXPECT_EQ(dynamic_cast<CTraceProducer*>(tuner)->ProducerName(), "Denon AVR Tuner HD AM/FM");

    // Older files hold the tuner's base data alone.
    {
        CQMFile old(u"\\old.dat");
        ASSERT_TRUE(old.Open(CQMFile::kWrite));
        // The qualified call bypasses the tuner's own WriteData, so the file ends after the base
        // data. Reading it as version 325 must not look for presets behind that.
        ASSERT_TRUE(tuner->CAudioTuner::WriteData(&old, 325));
    }
    CQMFile old(u"\\old.dat");
    ASSERT_TRUE(old.Open(CQMFile::kRead));
    EXPECT_TRUE(tuner->ReadData(&old, 325));
}

TEST_F(DenonTunerTest, OddAndShortTunerLinesChangeNothingAndTheLinkGoesOn) {
    Start(10098, 11039, kHdInput, Hd());
    tuner->SetConfigDropList(56);
    // Most lines stop right after a prefix or in the middle of a value. TPHDZ9 and TPHDA9 name
    // places outside the banks of eight, and the last number is too long for an integer.
    for (const char* line : {"TF", "TFHD", "TFHD12", "TFHDMC", "TP", "TPHD", "TPHDZ9", "TPHDA9", "HD", "HDMLT",
                             "HDMLT CAST CH ", "HDMLT CURRCH", "HDMLT CURRENT", "HDMODE", "HDST NAME", "TM", "TMHD",
                             "TFHDxxxxxxxxxx", "TFHD99999999999999999999"})
        simulator->Report(line);
    // Past the settling time, so the valid report that follows counts as news.
    clock.Advance(1001);
    // Tuned on the receiver's front panel: its report, and its answer to any query, say 101.1.
    simulator->WithReceiver([](qmtest::DenonReceiver& device) { device.Tuner().Handle("TFHD010110"); });
    Report("TFHD010110");
    EXPECT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 101100; }));
    // None of the broken preset lines may have selected a preset.
    EXPECT_EQ(tuner->m_nCurrentPreset, -1);
}

// These tests build their own house with several tuners and a second receiver, so they leave Start
// aside.
class DenonTunerLinks : public DenonTunerTest {};

TEST_F(DenonTunerLinks, EachTunerInputTakesItsKindsAndTheLinesGoToThemInOrder) {
    simulator = std::make_unique<qmtest::DenonSerialSimulator>();
    ASSERT_TRUE(simulator->IsOpen());
    ASSERT_TRUE(Build(HouseWith(simulator->DevicePath(), 10139,
                                Unlinked("AMFM", 11033) + Unlinked("HD", 11039) + Unlinked("XM", 11034) +
                                    R"(, { "name": "Other", "type": 10139, "link": "Denon" })")));
    auto* amfm = Component<CAudioTuner>("AMFM");
    auto* hd = Component<CAudioTuner>("HD");
    auto* xm = Component<CAudioTuner>("XM");
    auto* other = Component<CAudioZoneCtlr>("Other");
    ASSERT_TRUE(amfm && hd && xm && other);
    CommQuietly();
    // Two receivers may both have asked something at the start, so the count is taken as it
    // stands.
    const std::size_t startUp = simulator->Commands().size();
    Feed(receiver, kAmFmInput, xm);  // not a tuner for this input
    Feed(receiver, kXmInput, xm);
    Feed(receiver, kHdInput, hd);
    // The AM/FM tuner is bound after the HD tuner and still gets the line first, so the order does
    // not follow the binding.
    Feed(receiver, kAmFmInput, amfm);
    Report("TMFM");
    const std::string log = TraceLog();
    const std::size_t amfmLine = log.find("Denon AVR-xxxxCI Internal AM/FM Tuner: . Tuner FM band");
    const std::size_t hdLine = log.find("Denon AVR Internal HD Tuner: . Tuner FM band");
    ASSERT_NE(amfmLine, std::string::npos);
    ASSERT_NE(hdLine, std::string::npos);
    EXPECT_LT(amfmLine, hdLine);
    Report("TFXM012");
    EXPECT_EQ(xm->Status(CAudioTuner::kStatusXM), 12);
    // The XM tuner was offered to the AM/FM input first; the channel reaches it through its own
    // input and leaves the AM/FM tuner untouched.
    EXPECT_EQ(amfm->Status(CAudioTuner::kStatusXM), 0);

    // Another receiver takes the HD tuner over, and lets it go when it leaves the house.
    EXPECT_FALSE(Asserted("denonavr", 2542));
    Feed(other, kHdInput, hd);
    EXPECT_TRUE(Asserted("denonavr", 2542));
    other->UnInstall();
    // The HD tuner has no receiver any more, so its TMHDAM must not appear. The AM/FM tuner is
    // still bound, and its TMANAM is the one new command.
    hd->TunerAM(Zone(0));
    amfm->TunerAM(Zone(0));
    ASSERT_TRUE(Exchange(*simulator, startUp + 1));
    CommQuietly();
    EXPECT_EQ(simulator->Commands().size(), startUp + 1);
    EXPECT_EQ(simulator->Commands().back().text, "TMANAM");
}

}  // namespace
