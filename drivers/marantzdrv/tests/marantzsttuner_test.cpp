// The stand-alone ST7001 tuner on a Marantz link of its own, against its simulator.
#include <gtest/gtest.h>

#include "drivers/marantzdrv/sim/marantzst7001.h"
#include "marantzfixture.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using Texts = std::vector<std::string>;
using Tuner = qmtest::MarantzST7001;

class MarantzSTTunerTest : public MarantzTest {
protected:
    // The component type picks the tuner, 11025 for XM and 11024 for AM/FM. The query handed to
    // StartOn is the last one sent on connecting, and the count beside it is 3 higher for XM,
    // which also asks for CHN, ARN and SON.
    void StartTuner(bool xm) {
        const int type = xm ? 11025 : 11024;
        StartOn(
            std::make_unique<Tuner>(xm),
            [&](const std::string& path) {
                return R"({ "ports": { "COM1": ")" + path + R"(" },
  "links": [ { "name": "Tuner", "interface": 19, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "ST", "type": )" + std::to_string(type) + R"(, "link": "Tuner" } ] })";
            },
            "Tuner", xm ? "SON:?" : "TFQ:?", xm ? 7 : 4);
        tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("ST"));
        ASSERT_NE(tuner, nullptr);
    }
    void Report(const std::string& text) {
        EXPECT_TRUE(ReportTaken(text)) << text;
    }

    CAudioTuner* tuner = nullptr;
};

// The queries are compared from the end of the list, so commands sent before them do not matter.
// The second StartTuner replaces the tuner under test, and the checks below it concern XM.
TEST_F(MarantzSTTunerTest, OnConnectionItSetsTheLevelAndAsksPowerAndFrequency) {
    StartTuner(false);
    EXPECT_TRUE(Traced("> Connected, Marantz Tuner"));
    const Texts all = simulator->Commands();
    EXPECT_EQ(Texts(all.end() - 3, all.end()), (Texts{"AST:F", "PWR:?", "TFQ:?"}));
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusPower), 0);  // the tuner is off and reports 0
    EXPECT_TRUE(Traced(". Power OFF"));

    StartTuner(true);
    const Texts xm = simulator->Commands();
    EXPECT_EQ(Texts(xm.end() - 6, xm.end()), (Texts{"AST:F", "PWR:?", "TFQ:?", "CHN:?", "ARN:?", "SON:?"}));
    EXPECT_EQ(NarrowText(tuner->m_strStation), "Hits 1");
}

// The steps build on each other, so their order matters. 985 (98.5 MHz) is sent as 009850 and
// 10100 (1010 kHz) as 001010. One seek moves the simulated tuner by 0.2 MHz, 985 to 987, or by 10
// kHz, 10100 to 10000.
TEST_F(MarantzSTTunerTest, CommandsOfTheAmFmTuner) {
    StartTuner(false);
    EXPECT_EQ(tuner->TuneTo(985, 0, nullptr), 0) << "off";
    EXPECT_EQ(SendsOf([&] { tuner->InUse(1); }), Texts{"BND:1"});  // in use while off wakes it
    EXPECT_EQ(SendsOf([&] { tuner->TunerOn(); }), Texts{"PWR:2"});
    EXPECT_EQ(SendsOf([&] { tuner->TunerFM(nullptr); }), Texts{}) << "already on FM";
    EXPECT_EQ(SendsOf([&] { EXPECT_EQ(tuner->TuneTo(985, 0, nullptr), 1); }), Texts{"TFQ:009850"});
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 985);
    EXPECT_EQ(SendsOf([&] { tuner->SeekUp(nullptr); }), (Texts{"TFQ:1", "TFQ:3"}));
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 987);
    EXPECT_EQ(SendsOf([&] { tuner->TunerAM(nullptr); }), Texts{"BND:2"});
    EXPECT_EQ(SendsOf([&] { tuner->TuneTo(10100, 0, nullptr); }), Texts{"TFQ:001010"});
    EXPECT_EQ(SendsOf([&] { tuner->SeekDown(nullptr); }), Texts{"TFQ:4"});
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 10000);
    EXPECT_EQ(SendsOf([&] { tuner->TunerOff(); }), Texts{"PWR:1"});
}

// Power is set to 1 by hand before each off report, so the 0 read afterwards comes from that
// report. Both TFQ:00000 and BND:0 mean off, while the texts in the last loop leave the frequency
// as it was.
TEST_F(MarantzSTTunerTest, ReportsSetTheStatusInTheTunersUnits) {
    StartTuner(false);
    Report("TFQ:01010");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 10100);
    Report("TFQ:09850");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 985);
    tuner->SetStatus(CAudioTuner::kStatusPower, 1);
    Report("TFQ:00000");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusPower), 0);
    tuner->SetStatus(CAudioTuner::kStatusPower, 1);
    Report("BND:0");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusPower), 0);
    for (const char* ignored : {"TFQ:", "TFQ:x", "TFQ:-0100", "PWR:"}) Report(ignored);
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 985);
}

// XM channels go out as plain numbers: 25 becomes 000025, and 300 is refused with 0. A reported
// 02000 sets the power status to 0.
TEST_F(MarantzSTTunerTest, TheXmTunerTunesChannelsAndFollowsItsTexts) {
    StartTuner(true);
    EXPECT_EQ(SendsOf([&] { tuner->InUse(1); }), Texts{"BND:4"});
    ASSERT_TRUE(CommUntil([&] { return tuner->IsOn(); }));
    EXPECT_TRUE(Traced(". XM Tuner ON"));
    EXPECT_EQ(tuner->TuneTo(300, 0, nullptr), 0);
    EXPECT_EQ(SendsOf([&] { EXPECT_EQ(tuner->TuneTo(25, 0, nullptr), 1); }), Texts{"TFQ:000025"});
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusXM), 25);
    EXPECT_EQ(SendsOf([&] { tuner->SeekUp(nullptr); }), Texts{"TFQ:3"});
    Report("ARN:Some Artist");
    EXPECT_EQ(NarrowText(tuner->m_strArtist), "Some Artist");
    Report("TFQ:02000");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusPower), 0);
}

}  // namespace
