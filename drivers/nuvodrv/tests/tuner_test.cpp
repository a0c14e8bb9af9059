// The T2 box's two tuners on their own line, beside a Grand Concerto: the whole house as the
// core loads it.
#include <gtest/gtest.h>

#include "nuvofixture.h"

namespace {

class NuvoT2Test : public NuvoTest {
protected:
    void SetUp() override { StartWith(11021); }
    void StartWith(int tunerAType) {
        Start(CNuvo::kGC8, true, tunerAType);
        ASSERT_TRUE(BoxTook("*T'B'STATUS"));
        Passes(20);
    }
    int BoxCount(const std::string& line) {
        auto lock = t2wire.Lock();
        return box.Count(line);
    }
    bool BoxTook(const std::string& line, int times = 1) {
        return PassUntil([&] { return BoxCount(line) >= times; });
    }
    void BoxSays(const std::string& bytes) {
        ASSERT_TRUE(t2wire.Send(bytes));
        Passes(20);
    }
    std::string Station(CAudioTuner* t) { return NarrowText(t->m_strStation); }
};

TEST_F(NuvoT2Test, ConnectingAsksBothTunersAndTheirStatusRegisters) {
    EXPECT_EQ(BoxCount("*T'A'VER"), 1);
    EXPECT_EQ(BoxCount("*T'A'STATUS"), 1);
    EXPECT_TRUE(Logged("SetStatus(" + std::to_string(tunerA->ID()) + ", 3103, 971)"));
    EXPECT_EQ(tunerA->m_nFMFreq, 971);
    EXPECT_EQ(tunerB->m_nFMFreq, 971);
    BoxSays("#T'B'ON,AM1010\r");
    EXPECT_EQ(tunerB->m_nAMFreq, 10100);
    EXPECT_EQ(tunerA->m_nFMFreq, 971);  // the other letter's line
}

TEST_F(NuvoT2Test, BandsTuningAndSeekInTheBoxsTexts) {
    tunerA->TunerOn();
    EXPECT_TRUE(BoxTook("*T'A'ON"));
    tunerA->TunerAM(nullptr);
    EXPECT_TRUE(BoxTook("*T'A'SRCAM"));
    Passes(20);
    tunerA->TuneTo(10100, 0, nullptr);
    EXPECT_TRUE(BoxTook("*T'A'AM1010"));
    tunerA->TunerFM(nullptr);
    ASSERT_TRUE(BoxTook("*T'A'SRCFM"));
    Passes(20);
    tunerA->TuneTo(1019, 0, nullptr);
    EXPECT_TRUE(BoxTook("*T'A'FM101.90"));
    Passes(20);
    EXPECT_EQ(tunerA->m_nFMFreq, 1019);
    tunerA->SeekUp(nullptr);
    EXPECT_TRUE(BoxTook("*T'A'SEEK+"));
    Passes(20);
    EXPECT_EQ(tunerA->m_nFMFreq, 1021);
}

TEST_F(NuvoT2Test, TheSiriusTunerTunesByRangeAndAsksForItsTexts) {
    tunerB->TunerOn();
    ASSERT_TRUE(BoxTook("*ON"));
    struct Case {
        int value;
        const char* sent;
        int status, reported;
    };
    for (const Case c : {Case{971, "*T'B'FM97.10", 3103, 971}, {97100, "*T'B'FM97.10", 3103, 97100},
                         {5500, "*T'B'AM550", 3102, 5500}, {25, "*T'B'SR25", 3105, 25}}) {
        EXPECT_EQ(tunerB->TuneTo(c.value, 0, nullptr), 1);
        const int reported = c.status == 3103 ? tunerB->m_nFMFreq : c.status == 3102 ? tunerB->m_nAMFreq : tunerB->m_nChannel;
        EXPECT_EQ(reported, c.reported) << c.value;
        EXPECT_TRUE(BoxTook(c.sent, c.value == 97100 ? 2 : 1)) << c.sent;
        Passes(10);
    }
    const int sent = BoxCount("*T'B'FM97.10") + BoxCount("*T'B'AM550");
    EXPECT_EQ(tunerB->TuneTo(3000, 0, nullptr), 1);
    Passes(10);
    EXPECT_EQ(BoxCount("*T'B'FM97.10") + BoxCount("*T'B'AM550"), sent);

    // A Sirius channel: the texts asked for 1.5 s later.
    Passes(20);
    EXPECT_EQ(BoxCount("*T'B'CHAN"), 0);
    clock.Advance(1501);
    ASSERT_TRUE(BoxTook("*T'B'TITLE"));
    Passes(20);
    EXPECT_TRUE(tunerB->IsSiriusTuner());
    EXPECT_EQ(Station(tunerB), "Deep Tracks");
    EXPECT_EQ(NarrowText(tunerB->m_strTitle), "The Title");
    EXPECT_EQ(tunerB->m_bTextChanged, 1);

    // The box switched off resets both tuners.
    tunerB->TunerOff();
    ASSERT_TRUE(BoxTook("*OFF"));
    Passes(20);
    EXPECT_FALSE(tunerA->IsOn());
    EXPECT_FALSE(tunerB->IsOn());
    EXPECT_EQ(Station(tunerB), "");
    EXPECT_EQ(tunerB->TuneTo(25, 0, nullptr), 0);
}

TEST_F(NuvoT2Test, ShortAndOverlongLinesAreTakenAsFarAsTheyGo) {
    for (const char* line : {"#\r", "#T\r", "#T'A'\r", "#T'A'ON\r", "#T'A'ON,FM\r", "#T'A'ON,XM\r", "#T'A'DISP\r",
                             "#T'A'RDSRT\r", "noise#T'B'ON,AM\r", "#O\r"})
        BoxSays(line);
    // A run too long for a line is reported and dropped; a long burst of lines is taken whole.
    BoxSays(std::string(200, '#') + "\r");
    EXPECT_TRUE(Logged("AssertWrap(nuvoT2tuner, 797)"));
    std::string burst;
    for (int i = 0; i < 12; ++i) burst += "#T'B'ON,AM" + std::to_string(530 + i * 10) + "\r";
    BoxSays(burst + "#T'B'ON,AM1600\r");
    EXPECT_EQ(tunerB->m_nAMFreq, 16000);
    BoxSays("#T'A'ON,FM99.50\r");
    EXPECT_EQ(tunerA->m_nFMFreq, 995);
    // A garbled frequency's long run of digits is read as far as a frequency goes (it overflowed
    // the status it is scaled into).
    BoxSays("#T'B'ON,AM10188888888888888888888\r#T'A'ON,FM97188888888888888888.1\r");
    EXPECT_EQ(tunerB->m_nAMFreq, 10188888 * 10);
    EXPECT_EQ(tunerA->m_nFMFreq, 971888880);
}

TEST_F(NuvoT2Test, XMChannelsAreTypedAsKeysAndTheirNamesShown) {
    StartWith(11022);
    EXPECT_EQ(tunerA->TuneTo(7, 0, nullptr), 0);  // off
    tunerA->TunerOn();
    EXPECT_EQ(tunerA->TuneTo(256, 0, nullptr), 0);
    EXPECT_EQ(tunerA->TuneTo(7, 0, nullptr), 1);
    ASSERT_TRUE(BoxTook("*T'A'ENTER"));
    Passes(20);
    std::vector<std::string> keys;
    {
        auto lock = t2wire.Lock();
        const auto& lines = box.Lines();
        keys.assign(lines.end() - 5, lines.end());
    }
    EXPECT_EQ(keys, (Lines{"*T'A'DIR", "*T'A'ZERO", "*T'A'ZERO", "*T'A'SEVEN", "*T'A'ENTER"}));
    EXPECT_EQ(tunerA->m_nChannel, 7);
    EXPECT_EQ(Station(tunerA), "Deep Tracks");
    BoxSays("#T'A'DISP\"Art\xe9st\"\r");
    EXPECT_EQ(NarrowText(tunerA->m_strArtist), "Art st");
}

// The whole house: a volume and a source from the core reach the controller, its replies
// register, a panel's keypad gets its hook and page, and a tuning reaches the box.
TEST_F(NuvoT2Test, EndToEnd) {
    SettleStart();
    nuvo->SetZoneVolume(ZoneAt(1), 50);
    nuvo->SetActiveSource(ZoneAt(1), nuvo->Source(3));
    ASSERT_TRUE(Took(Zone(2, "ON")));
    clock.Advance(1000);
    ASSERT_TRUE(Took(Zone(2, "SRC4")));
    Passes(20);
    EXPECT_EQ(ZoneAt(1)->ActiveSourceID(), nuvo->Source(3)->ID());
    EXPECT_TRUE(ZoneAt(1)->IsOn());
    clock.Advance(600);
    ASSERT_TRUE(Took(Zone(2, "STATUS?")));
    Passes(20);
    EXPECT_EQ(ZoneAt(1)->RegisteredVolume(), 50);
    Watch(1);
    ASSERT_TRUE(Took("*S4DISPLINE?"));
    ASSERT_TRUE(PassUntil([&] { return ZoneAt(1)->KeypadControlList().NControls() > 20; }));
    tunerA->TunerOn();
    tunerA->TuneTo(1035, 0, nullptr);
    EXPECT_TRUE(BoxTook("*T'A'FM103.50"));
}

}  // namespace
