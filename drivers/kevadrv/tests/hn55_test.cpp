// The HN55/HN33 tuners and their link, against the box simulator on a serial line and over TCP.
#include "devicefixture.h"

#include "common/memoryfile.h"
#include "drivers/kevadrv/hn55interfacers232.h"
#include "drivers/kevadrv/kevaHN55Tuner.h"
#include "drivers/kevadrv/sim/hn55box.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

using Transport = qmtest::DeviceWire::Transport;

class HN55Test : public KevaDeviceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(box.wire.IsOpen());
        BuildSerial(58, box.wire, {{"FM1", 11059, 1}, {"FM2", 11070, 2}, {"Sat", 11062, 1}});
        ASSERT_TRUE(Settled());
    }
    CKevaHN55Tuner* Tuner(const char* name = "FM1") { return Get<CKevaHN55Tuner>(name); }
    CHN55Interface* Link() { return LinkOf<CHN55Interface>(); }
    // Passes until the box has answered everything queued.
    bool Settled() {
        return PassUntil([&] { return Link()->NCommands() == 0 && !Link()->AwaitingReply(); });
    }
    bool SendAndSettle(const std::string& bytes) { return Deliver(box.wire, bytes, Link()) && Settled(); }

    Simulated<qmtest::Hn55Box> box;
};

TEST_F(HN55Test, ConnectingAsksForFeedbackPowerAndEveryTuner) {
    const std::vector<std::string> lines = box.Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"&HN,CH,UFB,ON", "&HN,CH,POWER,?", "&HN,R1,TUNE,?", "&HN,R2,TUNE,?",
                                        "&HN,S1,TUNE,?"}));
    EXPECT_EQ(Tuner()->Status(CAudioTuner::kStatusFM), 985);
    EXPECT_EQ(Tuner("Sat")->Status(CAudioTuner::kStatusSirius), 1);
    EXPECT_TRUE(Tuner()->IsOn());
    EXPECT_NE(TraceLog().find(">> HN55 RS232 Bridge Connected"), std::string::npos);
    EXPECT_EQ(Tuner()->ComponentFlags(), (1 << 30) | (1 << 15));
    EXPECT_TRUE(Tuner("FM2")->IsEuro100khzTuner());
    EXPECT_TRUE(Tuner("Sat")->IsSiriusTuner() && !Tuner("Sat")->IsHDTuner() && Tuner()->IsHDTuner());
}

// Each value in the tuner's units, the command in the box's units, the status it registers.
TEST_F(HN55Test, TuneToSpeaksTheBoxsUnits) {
    struct Case {
        int value;
        const char* command;
        int status;
    } cases[] = {{98500, "&HN,R1,TUNE,9850", CAudioTuner::kStatusFM},
                 {1011, "&HN,R1,TUNE,10110", CAudioTuner::kStatusFM},
                 {10100, "&HN,R1,TUNE,1010", CAudioTuner::kStatusAM}};
    for (const Case& c : cases) {
        EXPECT_EQ(Tuner()->TuneTo(c.value, 0, nullptr), 1);
        EXPECT_EQ(Tuner()->m_nCurrentPreset, -1);
        EXPECT_EQ(Tuner()->Status(c.status), c.value);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(box.Count(c.command), 1) << c.command;
        EXPECT_FALSE(Tuner()->TunePending()) << c.command;
    }
    const std::size_t sent = box.Lines().size();
    EXPECT_EQ(Tuner()->TuneTo(500, 0, nullptr), 1);
    Passes(5);
    EXPECT_EQ(box.Lines().size(), sent);
    EXPECT_EQ(Tuner("Sat")->TuneTo(184, 0, nullptr), 1);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("&HN,S1,TUNE,184"), 1);
    EXPECT_EQ(Tuner("Sat")->Status(CAudioTuner::kStatusSirius), 184);
}

TEST_F(HN55Test, WhileATuneIsPendingOtherFrequenciesAreIgnored) {
    box.wire.SetAnswering(false);
    Tuner("FM2")->TuneTo(1011, 0, nullptr);
    ASSERT_TRUE(PassUntil([&] { return box.Count("&HN,R2,TUNE,10110") == 1; }));
    ASSERT_TRUE(Deliver(box.wire, "*HN,R2,TUNE,9000\r", Link()));
    EXPECT_EQ(Tuner("FM2")->Status(CAudioTuner::kStatusFM), 1011);
    EXPECT_TRUE(Tuner("FM2")->TunePending());
    box.wire.Send("*HN,R2,TUNE,10110\r");
    ASSERT_TRUE(PassUntil([&] { return !Tuner("FM2")->TunePending(); }));
    EXPECT_EQ(Tuner("FM2")->Status(CAudioTuner::kStatusFM), 1011);
    // Unconfirmed for a second: the tuner asks the box where it is.
    Tuner("FM2")->TuneTo(1013, 0, nullptr);
    Passes(3);
    clock.Advance(1001);
    ASSERT_TRUE(PassUntil([&] { return box.Count("&HN,R2,TUNE,?") == 2; }));
    EXPECT_FALSE(Tuner("FM2")->TunePending());
}

TEST_F(HN55Test, StatusLinesReachOnlyTheirTuner) {
    struct Case {
        const char* line;
        int am, fm, sirius;
    } cases[] = {
        {"*HN,R1,TUNE,500\r", 0, 985, 1},    // below the AM band
        {"*HN,R1,TUNE,8700\r", 87000, 985, 1},
        {"*HN,R1,TUNE,8701\r", 87000, 870, 1},
        {"*HN,R3,TUNE,9990\r", 87000, 870, 1},  // another tuner
        {"*HN,S2,TUNE,77\r", 87000, 870, 1},
        {"*HN,S1,TUNE,77\r", 87000, 870, 77},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SendAndSettle(c.line));
        EXPECT_EQ(Tuner()->Status(CAudioTuner::kStatusAM), c.am) << c.line;
        EXPECT_EQ(Tuner()->Status(CAudioTuner::kStatusFM), c.fm) << c.line;
        EXPECT_EQ(Tuner("Sat")->Status(CAudioTuner::kStatusSirius), c.sirius) << c.line;
    }
    // A line cut by noise and a stray byte before the "*" change nothing and stop nothing.
    ASSERT_TRUE(SendAndSettle("\x01\x02garbage*HN\r*HN,R1,TUNE,9110\r"));
    EXPECT_EQ(Tuner()->Status(CAudioTuner::kStatusFM), 911);
}

TEST_F(HN55Test, StationTextsWaitHalfASecondTitlesDoNot) {
    CKevaHN55Tuner* tuner = Tuner();
    tuner->m_bTextChanged = 0;
    ASSERT_TRUE(SendAndSettle("*HN,R1,MDF,S,WXYZ FM\r*HN,R1,MDF,S, blank first\r"));
    EXPECT_EQ(Text8(tuner->m_strStation), "WXYZ FM");
    EXPECT_EQ(tuner->m_bTextChanged, 0);
    clock.Advance(501);
    system->IdlePass();
    EXPECT_EQ(tuner->m_bTextChanged, 1);
    tuner->m_bTextChanged = 0;
    ASSERT_TRUE(SendAndSettle("*HN,R1,MDF,R,Song Title\r"));
    EXPECT_EQ(Text8(tuner->m_strTitle), "Song Title");
    EXPECT_EQ(tuner->m_bTextChanged, 1);
    // The Sirius tuner takes artist and title at once, but no title of digits only.
    ASSERT_TRUE(SendAndSettle("*HN,S1,MDF,A,Band\r*HN,S1,MDF,T,1234\r"));
    EXPECT_EQ(Text8(Tuner("Sat")->m_strArtist), "Band");
    EXPECT_TRUE(Tuner("Sat")->m_strTitle.IsEmpty());
    // A new frequency clears the texts.
    ASSERT_TRUE(SendAndSettle("*HN,R1,TUNE,9310\r"));
    EXPECT_TRUE(tuner->m_strStation.IsEmpty() && tuner->m_strTitle.IsEmpty());
}

TEST_F(HN55Test, BandAndPowerCommands) {
    CKevaHN55Tuner* tuner = Tuner();
    EXPECT_EQ(tuner->TunerFM(nullptr), 1);  // FM already: nothing sent
    EXPECT_EQ(tuner->TunerAM(nullptr), 1);
    EXPECT_EQ(tuner->TunerOff(), 1);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("&HN,R1,BAND,FM"), 0);
    EXPECT_EQ(box.Count("&HN,R1,BAND,AM"), 1);
    EXPECT_EQ(box.Count("&HN,CH,POWER,OFF"), 1);
    EXPECT_FALSE(tuner->IsOn());
    // Tuning an off tuner turns it on first.
    tuner->TuneTo(1011, 0, nullptr);
    ASSERT_TRUE(Settled());
    const std::vector<std::string> lines = box.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"&HN,CH,POWER,ON", "&HN,CH,DISPLAY,ON", "&HN,R1,TUNE,10110"}));
    // The box's own power report reaches every tuner.
    ASSERT_TRUE(SendAndSettle("*HN,CH,POWER,OFF\r"));
    EXPECT_FALSE(Tuner("Sat")->IsOn());
    EXPECT_FALSE(Tuner("FM2")->IsOn());
}

TEST_F(HN55Test, AnUnansweredCommandTimesOut) {
    box.wire.SetAnswering(false);
    Tuner()->SeekUp(nullptr);
    Tuner()->SeekUp(nullptr);
    ASSERT_TRUE(PassUntil([&] { return box.Count("&HN,R1,SEEK,UP") == 1; }));
    Passes(5);
    EXPECT_EQ(box.Count("&HN,R1,SEEK,UP"), 1);
    clock.Advance(501);
    ASSERT_TRUE(PassUntil([&] { return box.Count("&HN,R1,SEEK,UP") == 2; }));
    EXPECT_NE(TraceLog().find("Command timed out"), std::string::npos);
}

TEST_F(HN55Test, OverlongInputIsDroppedWithAReport) {
    ASSERT_TRUE(Deliver(box.wire, "*" + std::string(3000, 'x'), Link()));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevaHN55Tuner, 821)") ||
                CCallLog::Contains("AssertWrap(kevaHN55Tuner, 367)"));
    ASSERT_TRUE(SendAndSettle("\r*HN,R1,TUNE,9310\r"));
    EXPECT_EQ(Tuner()->Status(CAudioTuner::kStatusFM), 931);
}

TEST_F(HN55Test, ChoicesOfPresetDisplay) {
    int current = -1;
    const std::vector<std::string> choices = ChoiceList(Tuner(), &current);
    ASSERT_EQ(choices.size(), 8u);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(choices[3], "Tuner Page A,B, 20 Presets");
    EXPECT_EQ(ChoiceList(Tuner("Sat"), &current), std::vector<std::string>{"Use Global Presets"});
    Tuner()->SetConfigDropList(3);
    ChoiceList(Tuner(), &current);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(Tuner()->DisplayMode(), 2);
    EXPECT_TRUE(Tuner()->UsesDevicePresets());
    Tuner()->SetConfigDropList(0);
    ChoiceList(Tuner(), &current);
    EXPECT_EQ(current, 0);
}

class HN55PresetTest : public HN55Test {
protected:
    void SetUp() override {
        HN55Test::SetUp();
        box.With([](qmtest::Hn55Box& b) {
            b.AMFMPreset('A', 1) = {"FM", 9850};
            b.AMFMPreset('B', 5) = {"FM", 10110};
            b.AMFMPreset('C', 2) = {"AM", 1010};
            b.SiriusPreset('A', 3) = {"CH", 184};
        });
    }
    // Device presets on in the display mode; the dump that follows has run.
    void Dump(int choice) {
        const int dumps = box.Count("&HN,CH,CONFIG,PRESETS,STATUS");
        Tuner()->SetConfigDropList(choice);
        Passes(3);
        EXPECT_EQ(box.Count("&HN,CH,CONFIG,PRESETS,STATUS"), dumps);
        clock.Advance(1500);
        ASSERT_TRUE(PassUntil([&] { return box.Count("&HN,CH,CONFIG,PRESETS,STATUS") == dumps + 1; }));
        ASSERT_TRUE(Settled());
    }
};

TEST_F(HN55PresetTest, TheDumpFillsTheTablesOnAck) {
    Tuner()->SetPresetName(CHN55PresetTable::Index(0, 1), "Morning");
    Dump(3);
    const std::vector<std::string> lines = box.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"&HN,CH,UFB,OFF", "&HN,CH,CONFIG,PRESETS,STATUS", "&HN,CH,UFB,ON"}));
    EXPECT_NE(TraceLog().find("> PresetQuery ACK, done"), std::string::npos);
    CHN55PresetTable& table = Link()->Presets(false);
    EXPECT_EQ(table[103].band, CHN55Preset::kFM);
    EXPECT_EQ(table[103].value, 1011);
    EXPECT_EQ(Text8(table[103].name), "FM 101.1");
    EXPECT_EQ(table[199].band, CHN55Preset::kAM);
    EXPECT_EQ(table[199].value, 10100);
    EXPECT_EQ(Text8(table[0].name), "Morning");  // a user's name survives
    EXPECT_EQ(Text8(table[1].name), "(Preset A2)");
    EXPECT_EQ(Link()->Presets(true)[2].value, 184);
    // Page A and B, 20 presets each, in the order the panels see them.
    const std::vector<CListedPreset> listed = PresetList(Tuner());
    ASSERT_EQ(listed.size(), 40u);
    EXPECT_EQ(listed[19].index, 19);
    EXPECT_EQ(listed[20].index, 99);
    EXPECT_EQ(listed[39].index, 118);
    EXPECT_EQ(listed[24], (CListedPreset{103, "FM 101.1"}));
    // Active presets only.
    Tuner()->SetConfigDropList(1);
    EXPECT_EQ(PresetList(Tuner()).size(), 3u);
}

TEST_F(HN55PresetTest, ADumpWithoutAckKeepsTheTables) {
    Dump(3);
    box.With([](qmtest::Hn55Box& b) {
        b.AMFMPreset('B', 5) = {"FM", 8810};
        b.endDump = false;
    });
    const int feedbackOn = box.Count("&HN,CH,UFB,ON");
    Link()->QueryHN55Presets();
    ASSERT_TRUE(PassUntil([&] { return Link()->InPresetDump(); }));
    Passes(5);
    EXPECT_EQ(box.Count("&HN,CH,UFB,ON"), feedbackOn);
    clock.Advance(2750);
    ASSERT_TRUE(PassUntil([&] { return box.Count("&HN,CH,UFB,ON") == feedbackOn + 2; }));
    EXPECT_FALSE(Link()->InPresetDump());
    EXPECT_EQ(Link()->Presets(false)[103].value, 1011);
}

TEST_F(HN55PresetTest, TuningAndStoringDevicePresets) {
    Dump(3);
    EXPECT_EQ(Tuner()->TuneToDevicePreset(nullptr, 24), 1);  // B5
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("&HN,R1,GROUP,B"), 1);
    EXPECT_EQ(box.Count("&HN,R1,PRESET,5"), 1);
    EXPECT_EQ(Tuner()->m_nCurrentPreset, 24);
    EXPECT_EQ(Tuner()->Status(CAudioTuner::kStatusFM), 1011);
    EXPECT_EQ(Tuner()->TuneToDevicePreset(nullptr, 396), 1);
    EXPECT_EQ(Tuner()->TuneToDevicePreset(nullptr, 41), 0);  // past the list
    // Storing A7 with the tuner on 101.1 MHz.
    EXPECT_EQ(Tuner()->SaveDevicePreset(6), 1);
    ASSERT_TRUE(Settled());
    const std::vector<std::string> lines = box.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"&HN,R1,GROUP,A", "&HN,R1,TUNE,10110", "&HN,R1,PRESET,SAVE,7"}));
    EXPECT_EQ(Text8(Link()->Presets(false)[6].name), "A7: FM  101.1");
    EXPECT_EQ(box.With([](qmtest::Hn55Box& b) { return b.AMFMPreset('A', 7).value; }), 10110);
    // The Sirius tuner tunes its presets by channel.
    Tuner("Sat")->SetConfigDropList(1);
    PresetList(Tuner("Sat"));
    EXPECT_EQ(Tuner("Sat")->TuneToDevicePreset(nullptr, 0), 1);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("&HN,S1,TUNE,184"), 1);
}

TEST_F(HN55PresetTest, PowerOnWithDevicePresetsAsksForADump) {
    Dump(2);
    const int dumps = box.Count("&HN,CH,CONFIG,PRESETS,STATUS");
    ASSERT_TRUE(SendAndSettle("*HN,CH,POWER,ON\r"));
    clock.Advance(2499);
    Passes(3);
    EXPECT_EQ(box.Count("&HN,CH,CONFIG,PRESETS,STATUS"), dumps);
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return box.Count("&HN,CH,CONFIG,PRESETS,STATUS") == dumps + 1; }));
}

// The core saves the link's data with the components' and gives it back at the next start.
TEST_F(HN55PresetTest, TheTablesTravelWithTheLinkData) {
    Dump(3);
    Tuner()->SetPresetName(5, "Talk");
    ASSERT_EQ(system->SaveData(), 1);
    system->Stop();
    system.reset();
    BuildSerial(58, box.wire, {{"FM1", 11059, 1}, {"FM2", 11070, 2}, {"Sat", 11062, 1}});
    EXPECT_EQ(Link()->Presets(false)[103].value, 1011);
    EXPECT_EQ(Text8(Link()->Presets(false)[5].name), "Talk");
    EXPECT_EQ(Link()->Presets(false)[5].custom, 1);
    EXPECT_EQ(Link()->Presets(true)[2].value, 184);
    EXPECT_EQ(Link()->SerialSettings().baud, 115200);
    EXPECT_TRUE(Tuner()->UsesDevicePresets());
    EXPECT_EQ(Tuner()->DisplayMode(), 2);
    EXPECT_EQ(TraceLog().find("could not be read"), std::string::npos);
}

// A stored table longer than the box's memory: the excess is read past and refused, and what
// follows it is still read in its place.
TEST(HN55PresetTable, AStoredCountAboveTheTablesIsRefused) {
    CCallLog::Enable(true);
    CCallLog::Clear();
    CMemoryFile file;
    file.WriteInt(CHN55PresetTable::kCount + 1);
    for (int i = 0; i <= CHN55PresetTable::kCount; ++i) {
        file.WriteInt(CHN55Preset::kFM);
        file.WriteInt(1000 + i);
        file.WriteString("x");
        file.WriteInt(0);
    }
    CHN55PresetTable sirius(CHN55Preset::kSirius);
    sirius[0].value = 77;
    sirius.Write(&file);
    CHN55PresetTable amfm(CHN55Preset::kFM);
    CHN55PresetTable read(CHN55Preset::kSirius);
    EXPECT_EQ(amfm.Read(&file), 1);
    EXPECT_EQ(read.Read(&file), 1);
    EXPECT_EQ(amfm[CHN55PresetTable::kCount - 1].value, 1000 + CHN55PresetTable::kCount - 1);
    EXPECT_EQ(read[0].value, 77);
    EXPECT_EQ(CCallLog::Count("AssertWrap(kevaHN55Tuner"), 1);
    CMemoryFile negative;
    negative.WriteInt(-1);
    EXPECT_EQ(amfm.Read(&negative), 0);
    CCallLog::Enable(false);
}

class HN55TcpTest : public KevaDeviceTest {
protected:
    HN55TcpTest() : box(Transport::kTcp) {}
    CKevaHN55Tuner* Tuner() { return Get<CKevaHN55Tuner>("FM1"); }
    bool Settled() {
        auto* link = LinkOf<CHN55Interface>();
        return PassUntil([&] { return link->NCommands() == 0 && !link->AwaitingReply(); });
    }

    Simulated<qmtest::Hn55Box> box;
};

TEST_F(HN55TcpTest, TuningOverTheNetworkAndReconnecting) {
    ASSERT_TRUE(box.wire.IsOpen());
    BuildTcp(57, box.wire, {{"FM1", 11059, 1}});
    ASSERT_TRUE(PassUntil([&] { return box.wire.Connections() == 1; }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(LinkOf<CDeviceInterface>()->LinkKind(), 2);
    Tuner()->TuneTo(98500, 0, nullptr);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("&HN,R1,TUNE,9850"), 1);
    EXPECT_FALSE(Tuner()->TunePending());
    EXPECT_NE(TraceLog().find(">> HN55 TCPBridge Connected OK"), std::string::npos);
    box.wire.DropConnection();
    ASSERT_TRUE(PassUntil([&] { return box.wire.Connections() == 2; }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("&HN,CH,UFB,ON"), 2);
    EXPECT_NE(TraceLog().find(">> HN55 TCP Disconnected"), std::string::npos);
    CBridge::Statistics stats = system->BridgeByID(LinkOf<CDeviceInterface>()->BridgeID())->GetStatistics();
    EXPECT_GT(stats.nReceives, 0);
    EXPECT_GT(stats.nSends, 0);
}

}  // namespace
