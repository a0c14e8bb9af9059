// The KNX output and input controllers on the Tapko interface against the simulated module: an
// output writes its switch telegram, the points of both follow the telegrams seen on the bus.
#include "drivers/knxtapkodrv/KNX_IOCtlr.h"
#include "knxtapkofixture.h"

namespace qmtest {
namespace {

class KnxIOTest : public KnxTapkoTest {
protected:
    void SetUp() override {
        StartHouse(R"({ "name": "Outputs", "type": 16201, "link": "KNX" }, { "name": "Inputs", "type": 17007, "link": "KNX" })");
        outputs = Component<CIOCtlrKNX_TX>("Outputs");
        inputs = Component<CIOCtlrKNX_RX>("Inputs");
        ASSERT_NE(outputs, nullptr);
        ASSERT_NE(inputs, nullptr);
        // 1/2/3 is group address 2563.
        out = outputs->AddNewIO(CQMString("Garden"), 2563);
        in = inputs->AddNewIO(CQMString("Garden"), 2563);
    }

    CIOCtlrKNX_TX* outputs = nullptr;
    CIOCtlrKNX_RX* inputs = nullptr;
    CIOPoint* out = nullptr;
    CIOPoint* in = nullptr;
};

TEST_F(KnxIOTest, AnOutputWritesItsSwitchTelegramAndFollowsTheBus) {
    EXPECT_EQ(outputs->ComponentFlags(), 8192);
    EXPECT_EQ(outputs->SetOutput(out, 1), 1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 1 && Quiet(); }));
    EXPECT_EQ(outputs->SetOutput(out, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 2 && Quiet(); }));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"tds (1/2/3 $00) $01", "tds (1/2/3 $00) $00"}));
    // The point's state is the bus's to set.
    EXPECT_EQ(out->State(), 0);
}

TEST_F(KnxIOTest, SwitchTelegramsSetThePointsOfBothControllers) {
    // A byte-long value for the address is no switch telegram.
    ASSERT_TRUE(sim.BusTelegram("1.1.5", "1/2/3", {1, "$01"}));
    ASSERT_TRUE(PassUntil([&] { return TraceHas("tdi (1.1.5 1/2/3 $01) $01"); }));
    EXPECT_EQ(out->State(), 0);
    EXPECT_EQ(in->State(), 0);
    ASSERT_TRUE(sim.BusTelegram("1.1.5", "1/2/3", {0, "$01"}));
    ASSERT_TRUE(PassUntil([&] { return out->State() == 1 && in->State() == 1; }));
    ASSERT_TRUE(sim.BusTelegram("1.1.5", "1/2/3", {0, "$00"}));
    ASSERT_TRUE(PassUntil([&] { return out->State() == 0 && in->State() == 0; }));
}

TEST_F(KnxTapkoTest, WithoutATapkoInterfaceAnOutputAnswersZero) {
    ASSERT_TRUE(LoadHouse(QM_KNXTAPKODRV_PLUGIN, R"({ "components": [ { "name": "Outputs", "type": 16201 } ] })"));
    auto* outputs = dynamic_cast<CIOCtlrKNX_TX*>(system->ComponentByName("Outputs"));
    ASSERT_NE(outputs, nullptr);
    EXPECT_EQ(outputs->SetOutput(outputs->AddNewIO(CQMString("Garden"), 2563), 1), 0);
}

}  // namespace
}  // namespace qmtest
