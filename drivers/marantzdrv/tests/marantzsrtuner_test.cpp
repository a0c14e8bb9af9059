// The receivers' internal tuners against the receiver simulator: binding and the auto-status
// level, tuning through the listening zone's commands, reports, the HD multicast queries and
// the tuner's own presets.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "marantzfixture.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using Texts = std::vector<std::string>;
using Receiver = qmtest::MarantzReceiver;

constexpr int kSR6004 = 10110, kSR9600 = 10010;
constexpr int kTunerInput = 7;  // SR6004 "TUNER" (F); 8 "XM" (J)

// Adds tuners to the receiver under test. Tuning commands reach the line once Feed has put the
// tuner's ID on a suitable input, the tuner is on and the zone given listens to that input.
class MarantzSRTunerTest : public MarantzTest {
protected:
    // A receiver with tuners on the link (or, unlinked, reached only through the receiver).
    void StartWith(int receiverType, std::initializer_list<std::pair<const char*, int>> tuners, bool linked = true,
                   Receiver device = Receiver()) {
        // Each tuner becomes one more JSON component, with a leading comma because the text is
        // appended behind an entry that is already there.
        std::string more;
        for (const auto& [name, type] : tuners)
            more += std::string(R"(, { "name": ")") + name + R"(", "type": )" + std::to_string(type) +
                    (linked ? R"(, "link": "Marantz" })" : " }");
        Start(receiverType, std::move(device), qmtest::MarantzSimulator::Answer::kReport, more);
    }
    CAudioTuner* TunerNamed(const char* name) { return dynamic_cast<CAudioTuner*>(system->ComponentByName(name)); }
    // The tuner feeds the receiver's input at that position.
    void Feed(int position, CAudioTuner* tuner) {
        // The ID must be in place before the notification, which is when the receiver looks at its
        // inputs again and binds the tuner.
        receiver->Source(position)->SetSysCompID(tuner->ID());
        receiver->NotifySourceConfigChanged(receiver->Source(position));
    }
    // The zone listens to the input at that position; a sub-zone switched on for it holds the
    // line for 4 s.
    void Listen(int zone, int position) {
        receiver->SetActiveSource(Zone(zone), receiver->Source(position));
        // A zone that was off needs two rounds: the first lets the switch-on go out and its 4 s
        // pass, the second does the same for the source command and its answers. The count in
        // started then moves up, so a test sees only what follows.
        for (int i = 0; i < 2; ++i) {
            Settle();
            clock.Advance(4001);
        }
        Settle();
        ASSERT_EQ(Zone(zone)->ActiveLocalSourceID(), position);
        started = Sent();
    }
    static std::string StatusCall(CAudioTuner* tuner, int id, int value) {
        return "SetStatus(" + std::to_string(tuner->ID()) + ", " + std::to_string(id) + ", " + std::to_string(value) + ")";
    }
    void Passes(int n = 5) {
        for (int i = 0; i < n; ++i) {
            system->CommPass();
            system->IdlePass();
        }
    }
    void Report(const std::string& text, const std::string& logged) {
        EXPECT_TRUE(ReportTaken(text)) << text;
        Settle();
        if (!logged.empty()) {
            EXPECT_TRUE(CCallLog::Contains(logged)) << text;
        }
    }
};

// The code after the loop works on the last case, a Sirius tuner on input 9 of an SR6004. Clearing
// its ID and notifying brings the level back to 7; setting the ID again and running
// OnComponentInit brings F.
TEST_F(MarantzSRTunerTest, BindingSetsTheAutoStatusLevelAndSendsItOnceWhenItChanges) {
    struct Case {
        int receiverType;
        int tunerType;
        int position;
        Texts sent;  // after the tuner is fed to the input
    };
    const Case cases[] = {
        {kSR9600, 11065, 11, {}},                  // older models stay at "5"
        {kSR6004, 11065, kTunerInput, {"AST:F"}},  // an HD tuner
        {kSR6004, 11009, kTunerInput, {}},         // a plain tuner: "7", as without tuners
        {kSR6004, 11060, 8, {"AST:F"}},            // XM on the XM input
        {kSR6004, 11061, 9, {"AST:F"}},            // Sirius on the SIRIUS input
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.receiverType) + " " + std::to_string(c.tunerType));
        StartWith(c.receiverType, {{"Tuner", c.tunerType}});
        CAudioTuner* tuner = TunerNamed("Tuner");
        EXPECT_EQ(SendsOf([&] { Feed(c.position, tuner); }), c.sent);
        EXPECT_EQ(SendsOf([&] { Feed(c.position, tuner); }), Texts{}) << "an unchanged level is not sent again";
    }
    // Taken off its input, the tuner no longer counts; binding runs at start-up as well.
    receiver->Source(9)->SetSysCompID(CAudioSource::kNoComponent);
    EXPECT_EQ(SendsOf([&] { receiver->NotifyAudioSysComponentsChanged(0, 0); }), Texts{"AST:7"});
    receiver->Source(9)->SetSysCompID(TunerNamed("Tuner")->ID());
    EXPECT_EQ(SendsOf([&] { receiver->OnComponentInit(); }), Texts{"AST:F"});
}

// A tuner on an input not meant for it is reported but not bound. TuneTo still returns 1, yet
// nothing reaches the line even though a zone listens to that input.
TEST_F(MarantzSRTunerTest, ATunerOnAWrongInputIsReportedAndSteersNothing) {
    StartWith(kSR6004, {{"Tuner", 11009}});
    CAudioTuner* tuner = TunerNamed("Tuner");
    CCallLog::Clear();
    Feed(1, tuner);  // "DVD"
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(marantzSR, 2166)"));
    EXPECT_TRUE(Traced("Error: Internal Tuner assigned to input 1"));
    tuner->TunerOn();
    receiver->SetActiveSource(Zone(0), receiver->Source(1));
    Settle();
    EXPECT_EQ(SendsOf([&] { EXPECT_EQ(tuner->TuneTo(985, 0, Zone(0)), 1); }), Texts{});
}

// 985 and 98520 are both 98.5 MHz and go out as 009850. The tens digit of 98520 is the
// sub-channel, sent as TMC:002; a value without one asks for channel 1. 10100 is 1010 kHz and gets
// no multicast command. 600 lies in neither band, so nothing is sent although the call returns 1.
TEST_F(MarantzSRTunerTest, TuneToGoesOutInTheListeningZonesFamilyWithTheMulticastAfterIt) {
    struct Case {
        int zone;  // SR6004: 0 main, 1 zone A pre-out, 3 zone B
        int value;
        Texts sent;
    };
    const Case cases[] = {
        {0, 985, {"TFQ:009850", "TMC:001"}},   {0, 98520, {"TFQ:009850", "TMC:002"}},
        {0, 98500, {"TFQ:009850", "TMC:001"}}, {0, 10100, {"TFQ:001010"}},
        {0, 600, {}},                          {1, 98520, {"MTF:009850", "MMC:002"}},
        {3, 10100, {"MTF=001010"}},
    };
    StartWith(kSR6004, {{"HD", 11065}});
    CAudioTuner* hd = TunerNamed("HD");
    Feed(kTunerInput, hd);
    hd->TunerOn();
    // Switches the three zones on once, so the selections in the loop need no power command.
    for (int zone : {0, 1, 3}) Listen(zone, kTunerInput);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Only the zone of the case listens.
        for (int zone : {0, 1, 3})
            if (zone != c.zone) receiver->SetActiveSource(Zone(zone), receiver->Source(1));
        Settle();
        Listen(c.zone, kTunerInput);
        EXPECT_EQ(SendsOf([&] { EXPECT_EQ(hd->TuneTo(c.value, 0, Zone(c.zone)), 1); }), c.sent);
    }
}

// Two tuners in one receiver are told apart by the source character and by the separator, ':' for
// the first and '*' for the second. Zone(0) uses TFQ and Zone(1) MTF, so a command names both the
// zone and the tuner.
TEST_F(MarantzSRTunerTest, BandAndSeekCommandsUseTheTunersSourceCharacters) {
    StartWith(kSR9600, {{"First", 11009}, {"Second", 11009}}, true, Receiver({0, 1, 2}));
    CAudioTuner* first = TunerNamed("First");
    CAudioTuner* second = TunerNamed("Second");
    Feed(11, first);   // "TUNER1" (F)
    Feed(12, second);  // "TUNER2" (J)
    first->TunerOn();
    second->TunerOn();
    EXPECT_EQ(SendsOf([&] { EXPECT_EQ(first->TuneTo(985, 0, Zone(0)), 1); }), Texts{}) << "nobody listens";
    Listen(0, 12);
    EXPECT_EQ(SendsOf([&] { second->TunerAM(Zone(0)); }), (Texts{"SRC:L", "TFQ*?"}));  // the receiver's report asks for the frequency
    EXPECT_EQ(SendsOf([&] { second->SeekUp(Zone(0)); }), (Texts{"TFQ*3", "TFQ*?"}));
    EXPECT_EQ(SendsOf([&] { second->TuneTo(10100, 0, Zone(0)); }), (Texts{"TFQ*001010"}));
    // Listen moves started, so the position before its commands is kept here and the first two
    // after it are cut out of the full list.
    const std::size_t before = Sent();
    Listen(1, 11);
    // A zone switched on for the tuner gets its band's character, on the older models too.
    const Texts all = simulator->Commands();
    EXPECT_EQ(Texts(all.begin() + static_cast<std::ptrdiff_t>(before), all.begin() + static_cast<std::ptrdiff_t>(before) + 2),
              (Texts{"MPW:2", "MSC:G"}));
    EXPECT_EQ(SendsOf([&] { first->TunerFM(Zone(1)); }), (Texts{"MSC:G", "MTF:?"}));
    EXPECT_EQ(SendsOf([&] { first->SeekDown(Zone(1)); }), (Texts{"MTF:4", "MTF:?"}));
    // A tuner that is off refuses with 0, unlike the 1 above for a tuner that is on but has no
    // listener.
    first->TunerOff();
    EXPECT_EQ(first->TuneTo(985, 0, Zone(1)), 0);
}

// Reports count hundredths of a MHz or whole kHz, the tuner tenths of either: 09850 becomes 985
// and 01010 becomes 10100. Texts that are empty, not a number or outside both bands (05000, 20000)
// leave the last frequency alone.
TEST_F(MarantzSRTunerTest, FrequencyReportsAreTakenByTheTunerTheirSeparatorAddresses) {
    StartWith(kSR9600, {{"First", 11009}, {"Second", 11009}}, true, Receiver({0, 1, 2}));
    CAudioTuner* first = TunerNamed("First");
    CAudioTuner* second = TunerNamed("Second");
    Feed(11, first);
    Feed(12, second);
    Report("TFQ:09850", StatusCall(first, CAudioTuner::kStatusFM, 985));
    EXPECT_EQ(second->Status(CAudioTuner::kStatusFM), 0);
    Report("TFQ*01010", "");
    EXPECT_EQ(second->Status(CAudioTuner::kStatusAM), 10100);
    EXPECT_EQ(first->Status(CAudioTuner::kStatusAM), 0);
    for (const char* ignored : {"TFQ:", "TFQ:05000", "TFQ:20000", "MTF:x9850"}) Report(ignored, "");
    EXPECT_EQ(first->Status(CAudioTuner::kStatusFM), 985);
    EXPECT_EQ(second->Status(CAudioTuner::kStatusFM), 0);
}

// The character of the input follows the tuner's band: on FM it goes out as G, and once the tuner
// holds an AM frequency the same input goes out as H. The tuner has no link of its own, so the
// receiver fills in its status.
TEST_F(MarantzSRTunerTest, TheReceiverFoldsTheTunerInputByBandAndHandsFrequenciesToAnUnlinkedTuner) {
    StartWith(kSR6004, {{"HD", 11065}}, false);
    CAudioTuner* hd = TunerNamed("HD");
    Feed(kTunerInput, hd);
    // The receiver's report of the AM band and the frequency it then asks for.
    receiver->SetActiveSource(Zone(0), receiver->Source(kTunerInput));
    ASSERT_TRUE(CommUntil([&] { return hd->Status(CAudioTuner::kStatusFM) == 98500; })) << TraceLog();
    EXPECT_EQ(SentSinceStart(), (Texts{"AST:F", "PWR:2", "SRC:G", "TFQ:?"}));
    EXPECT_TRUE(Traced(". Tuner1 FM Freq 98.5"));
    hd->SetStatus(CAudioTuner::kStatusAM, 10100);
    started = Sent();
    receiver->SetActiveSource(Zone(0), receiver->Source(kTunerInput));
    ASSERT_TRUE(SendUntil(started + 2));
    EXPECT_EQ(SentSinceStart(), (Texts{"SRC:H", "TFQ:?"}));
}

TEST_F(MarantzSRTunerTest, AfterAnHdTuningTheMulticastIsAskedAtTwoFourAndAHalfSixAndAHalfAndEightSeconds) {
    Receiver device;
    device.tuner.digital = false;  // analog: every batch goes out
    StartWith(kSR6004, {{"HD", 11065}}, true, device);
    CAudioTuner* hd = TunerNamed("HD");
    Feed(kTunerInput, hd);
    hd->TunerOn();
    Listen(0, kTunerInput);
    hd->TuneTo(98520, 0, Zone(0));
    Passes();
    // The queries count from the receiver's frequency report: the clock moves only once it is in.
    ASSERT_TRUE(CommUntil([&] { return Traced("FM Freq 98.5"); })) << TraceLog();
    Settle();
    const auto batches = [&] {
        std::size_t n = 0;
        for (const std::string& command : simulator->Commands()) n += command == "SST*?";
        return n;
    };
    // The steps add up to 1990, 2010, 4510, 6510, 8010 and 13010 ms: one just short of the first
    // query, one just past each of the four times, and one far beyond to show that no fifth batch
    // follows.
    const std::pair<int, std::size_t> steps[] = {{1990, 0}, {20, 1}, {2500, 2}, {2000, 3}, {1500, 4}, {5000, 4}};
    for (const auto& [advance, due] : steps) {
        clock.Advance(static_cast<std::uint32_t>(advance));
        Passes();
        // A batch due now may reach the simulator some passes later on a loaded machine.
        const std::size_t expected = due;
        // Waiting for at least the due number allows for a late batch; the exact check after
        // Settle then catches one too many. The loop variable is copied first because a lambda
        // cannot capture a structured binding before C++20.
        EXPECT_TRUE(CommUntil([&] { return batches() >= expected; })) << "after " << advance;
        Settle();
        EXPECT_EQ(batches(), expected) << "after " << advance;
    }
    EXPECT_EQ(hd->Status(CAudioTuner::kStatusFM), 98500);  // analog: no sub-channel
}

// The tuning asks for channel 1 and the device is then put on 2, so the first query after 2 s
// brings the difference: 98520 is 98.5 MHz with channel 2. The unchanged count after another 10 s
// shows that the remaining queries were dropped.
TEST_F(MarantzSRTunerTest, ADigitalReceptionReportSetsTheSubChannelAndEndsTheQueries) {
    StartWith(kSR6004, {{"HD", 11065}});
    CAudioTuner* hd = TunerNamed("HD");
    Feed(kTunerInput, hd);
    hd->TunerOn();
    Listen(0, kTunerInput);
    hd->TuneTo(985, 0, Zone(0));  // channel 1 asked; the receiver stays on 2
    Passes();
    Settle();
    simulator->WithDevice<Receiver>([](Receiver& r) { r.tuner.multicast = 2; });
    clock.Advance(2001);
    ASSERT_TRUE(PassUntil([&] { return hd->Status(CAudioTuner::kStatusFM) == 98520; })) << TraceLog();
    EXPECT_TRUE(Traced(". MultCast Ch. 2"));
    EXPECT_TRUE(Traced(". digital  ("));
    const std::size_t after = Sent();
    clock.Advance(10000);
    Passes();
    Settle();
    EXPECT_EQ(Sent(), after);
}

// No tuner is fed to an input here, so the separator alone decides who takes a text: '*' the HD
// tuner, ':' XM and '#' Sirius. Satellite channels are stored as plain numbers, 00025 as 25.
TEST_F(MarantzSRTunerTest, StationTextsAreTakenWhenTheirSeparatorMatchesTheTunerType) {
    StartWith(kSR6004, {{"HD", 11065}, {"XM", 11060}, {"Sirius", 11061}});
    CAudioTuner* hd = TunerNamed("HD");
    CAudioTuner* xm = TunerNamed("XM");
    CAudioTuner* sirius = TunerNamed("Sirius");
    Report("CHN*HD One", "");
    Report("ARN:The Band", "");
    Report("CHN*           ", "");  // blanks only: no text
    EXPECT_EQ(NarrowText(hd->m_strStation), "");
    Report("SON*A Song", "");
    EXPECT_EQ(NarrowText(hd->m_strTitle), "A Song");
    EXPECT_EQ(NarrowText(xm->m_strArtist), "The Band");
    EXPECT_EQ(NarrowText(hd->m_strArtist), "");
    Report("TFQ:00025", StatusCall(xm, CAudioTuner::kStatusXM, 25));
    Report("TFQ#00150", StatusCall(sirius, CAudioTuner::kStatusSirius, 150));
    Report("CHN#Sirius One", "");
    EXPECT_EQ(NarrowText(sirius->m_strStation), "Sirius One");
    EXPECT_EQ(NarrowText(xm->m_strStation), "");
}

// Preset positions count from 0 in the tuner and from 1 on the line: position 6 is sent as
// TPR:007, and TPR:02 concerns position 1, whose name Jazz stays. Until a count is chosen the list
// is empty and reading it logs an assert.
TEST_F(MarantzSRTunerTest, DevicePresetsAreChosenByCountAndNamedAfterWhatTheyTune) {
    Receiver device;
    device.tuner.presets = {{7, 9850}, {8, 1010}};
    StartWith(kSR6004, {{"Tuner", 11009}}, true, device);
    CAudioTuner* tuner = TunerNamed("Tuner");
    Feed(kTunerInput, tuner);
    CCallLog::Clear();
    EXPECT_TRUE(PresetNames(tuner).empty());
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(marantzSRTuner, 954)"));
    tuner->SetConfigDropList(20);
    EXPECT_EQ(DropListValue(tuner), 20);
    EXPECT_EQ(PresetNames(tuner).size(), 20u);
    // The value 1 is a choice and not a length: the list has to reach position 7, which is read
    // below.
    tuner->SetConfigDropList(1);
    EXPECT_EQ(DropListValue(tuner), 1);
    tuner->SetPresetName(1, CQMString("Jazz"));
    tuner->TunerOn();
    Listen(0, kTunerInput);
    EXPECT_EQ(SendsOf([&] { tuner->TuneToDevicePreset(Zone(0), 6); }), Texts{"TPR:007"});
    ASSERT_TRUE(CommUntil([&] { return PresetNames(tuner)[6] == "FM 98.5"; })) << TraceLog();
    Report("TPR:02", "");  // named by the user: kept
    // The frequency is reported ahead of the preset number, so preset 8 has something to be named
    // after: 01010 gives "AM 1010".
    Report("TFQ:01010", "");
    Report("TPR:08", "");
    const Texts names = PresetNames(tuner);
    EXPECT_EQ(names[1], "Jazz");
    EXPECT_EQ(names[7], "AM 1010");
    tuner->SetConfigDropList(0);
    EXPECT_EQ(DropListValue(tuner), 0);
    EXPECT_EQ(PresetNames(tuner).size(), 0u);
}

// Before UnInstall the tuner is on and heard, a state in which TuneTo would send, so the empty
// list shows that the binding is gone.
TEST_F(MarantzSRTunerTest, UnInstallLeavesTheTunersUnbound) {
    StartWith(kSR6004, {{"Tuner", 11009}});
    CAudioTuner* tuner = TunerNamed("Tuner");
    Feed(kTunerInput, tuner);
    tuner->TunerOn();
    Listen(0, kTunerInput);
    receiver->UnInstall();
    EXPECT_EQ(SendsOf([&] { tuner->TuneTo(985, 0, Zone(0)); }), Texts{});
}

}  // namespace
