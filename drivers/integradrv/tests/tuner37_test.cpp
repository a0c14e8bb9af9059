// The 3.7 tuner on its own line against the simulated tuner: its framing and reply wait, tuning
// conversions, reports, presets and the follow-up queries.
#include "integrafixture.h"

namespace {

using Transport = qmtest::IscpSimulator::Transport;

// Start brings up a tuner that is already on and discards what its start-up sent, so a test's
// ExpectSent sees only commands caused by the test itself.
class Integra37 : public IntegraTest {
protected:
    void Start(int type = 11049) {
        Build(Transport::kSerial, {{"Tuner", type, true}}, "6",
              [](qmtest::IscpDevice& device) { device.tuner37.power = true; });
        tuner = Component<CAudioTuner>("Tuner");
        ASSERT_NE(tuner, nullptr);
        // The status queries after the port opened, and the tuning query of the power report.
        ASSERT_TRUE(PassUntil([&] { return TraceCount("receive MSG: TUN") == 2; }));
        // Only the simulator's record of commands is emptied. The trace keeps its two TUN lines,
        // so a later count has to start from two.
        sim->ClearReceived();
    }
    // The trace shows a message without its two-character prefix: "!6SLI31" is awaited as "receive
    // MSG: SLI31". Waiting for that line means the report has been handled before the test goes
    // on.
    void Report(const std::string& message) { SendTraced(message, "receive MSG: " + message.substr(2) + "\n"); }
    int Changes() { return CCallLog::Count("MarkChanged(" + std::to_string(tuner->ID()) + ")"); }
    // Sends the commands in turn, each once the tuner has answered the one before.
    void ExpectSent(std::initializer_list<const char*> commands) {
        for (const char* command : commands) EXPECT_TRUE(SettleSent(command)) << command;
    }

    CAudioTuner* tuner = nullptr;
};

TEST_F(Integra37, AsksForItsStateWhenThePortOpens) {
    Build(Transport::kSerial, {{"Tuner", 11054, true}}, "6");
    ASSERT_TRUE(PassUntil([&] { return sim->Received().size() == 2; }));  // the tuner is off: no answer
    // The tuner answers the power query with PWR00 but stays silent on SLIQSTN. The third query
    // therefore waits until the fake clock has passed the 600 ms reply wait.
    Advance(600);
    ASSERT_TRUE(SettleSent("!6TUNQSTN"));
    EXPECT_EQ(sim->Received(), (std::vector<std::string>{"!6PWRQSTN", "!6SLIQSTN", "!6TUNQSTN"}));
    // Nine characters and the carriage return that ends a command on this line.
    EXPECT_EQ(sim->RawReceived().substr(0, 10), "!6PWRQSTN\r");
    EXPECT_TRUE(Traced("receive MSG: PWR00"));
}

TEST_F(Integra37, TuneToConvertsTheCoresValues) {
    Start();
    EXPECT_EQ(tuner->TuneTo(1039, 0, nullptr), 0);  // off
    tuner->TunerOn();
    sim->WithDevice([](qmtest::IscpDevice& device) { device.tuner37.radio.hdPrograms = 1; });
    // The tens digit carries the HD program: 103910 is frequency 103900 with program 1, sent as
    // TUN10390, then HPR01 and a HTSQSTN query. The plain 1039 sends TUN10390 alone and is stored
    // as 103900.
    EXPECT_EQ(tuner->TuneTo(103910, 0, nullptr), 1);
    EXPECT_EQ(tuner->TuneTo(1039, 0, nullptr), 1);
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 103900);
    // An AM value is ten times the number sent, so 10100 goes out as TUN01010. A value as small as
    // 12 is taken as a satellite channel.
    EXPECT_EQ(tuner->TuneTo(10100, 0, nullptr), 1);
    EXPECT_EQ(tuner->TuneTo(12, 0, nullptr), 1);
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusXM), 12);
    ExpectSent({"!6PWR01", "!6TUN10390", "!6HPR01", "!6HTSQSTN", "!6TUN10390", "!6TUN01010", "!6TUN00012"});
    Advance(600);  // no satellite band selected: the tuner does not answer that one
    // Presets count from 0 here and from 1 on the wire, so 4 becomes PRS05.
    EXPECT_EQ(tuner->TuneToDevicePreset(nullptr, 4), 1);
    ExpectSent({"!6PRS05"});
}

TEST_F(Integra37, AnUnansweredCommandHoldsTheLineFor600Ms) {
    Start();
    sim->SetSilent(true);
    tuner->TunerOn();
    // The seek queues behind the unanswered power command, so the moment it appears measures the
    // reply wait: still held at 599 ms, released at 600.
    tuner->SeekUp(nullptr);
    ASSERT_TRUE(SettleSent("!6PWR01"));
    Advance(599);
    Passes();
    EXPECT_FALSE(Received("!6TUNUP"));
    Advance(1);
    EXPECT_TRUE(SettleSent("!6TUNUP"));
    EXPECT_TRUE(Traced("Command timed out"));
}

TEST_F(Integra37, ReportsSetBandFrequencyAndChannel) {
    Start();
    Report("!6SLI31");
    // The meaning of a TUN report depends on the input reported before it: after SLI31 it is a
    // channel, after SLI24 it no longer touches the XM channel.
    Report("!6TUN00012");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusXM), 12);
    EXPECT_EQ(tuner->IsXMTuner(), 1);
    Report("!6SLI24");
    Report("!6TUN00020");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusXM), 12);  // only remembered
    Report("!6TUN10390");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 103900);
    // The HTS report adds its program to the known frequency, turning 103900 into 103910.
    Report("!6HTS010101");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 103910);
    Report("!6HTIA Song");
    EXPECT_EQ(tuner->m_strTitle, "A Song");
    Report("!6XTIOther");
    EXPECT_EQ(tuner->m_strTitle, "A Song");
    ASSERT_TRUE(sim->Send("!1TUN01010"));  // another unit's
    // Bytes arrive in order, so once this report is traced the foreign one before it has been read
    // too. Without it, the missing trace line below could just mean "not yet".
    Report("!6HATQSTN");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 103910);
    EXPECT_FALSE(Traced("receive MSG: TUN01010"));
}

TEST_F(Integra37, AnUnchangedPresetReportDoesNotMarkTheTunerChanged) {
    Start();
    tuner->SetConfigDropList(1);
    const int before = Changes();
    Report("!6PRS05");
    EXPECT_EQ(tuner->m_nCurrentPreset, 4);
    EXPECT_EQ(Changes(), before + 1);
    // The same preset again leaves the count at one more than before.
    Report("!6PRS05");
    EXPECT_EQ(Changes(), before + 1);
}

TEST_F(Integra37, SeeksSettleAfterThreeSecondsAndBandsAreAskedForTheirTuning) {
    Start();
    tuner->TunerOn();
    tuner->SeekUp(nullptr);
    // The seek's tuning report is in before the settling is timed.
    ASSERT_TRUE(PassUntil([&] { return TraceCount("receive MSG: TUN") == 3; }));
    Passes();
    const int before = Changes();
    // The seek counts as settled only after more than 3000 ms: nothing changes at exactly 3000,
    // and one more millisecond marks the tuner changed.
    Advance(3000);
    Passes();
    EXPECT_EQ(Changes(), before);
    Advance(1);
    Passes();
    EXPECT_EQ(Changes(), before + 1);
    sim->ClearReceived();
    tuner->TunerAM(nullptr);
    ASSERT_TRUE(SettleSent("!6SLI25"));
    Advance(1701);
    EXPECT_TRUE(SettleSent("!6TUNQSTN"));
}

TEST_F(Integra37, NoiseAndOverLongInputIsDroppedAndTheLineGoesOn) {
    Start();
    ASSERT_TRUE(sim->SendRaw(std::string(300, 'z')));
    ASSERT_TRUE(PassUntil([&] { return Asserted("integra37Tuner", 314); }));
    // The noise before the "!" is skipped, and 0x1A ends the message in place of a carriage
    // return.
    ASSERT_TRUE(sim->SendRaw("zz!6TUN01010\x1A"));
    EXPECT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 10100; }));
}

}  // namespace
