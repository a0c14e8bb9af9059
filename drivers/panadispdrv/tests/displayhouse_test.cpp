// The Panasonic plug-in in a house, a TH display and a PT projector each on its own
// pseudo-terminal with its simulator: what the core asks reaches each line in order, and a
// projector switched on by its remote is seen as on at the next poll.
#include <gtest/gtest.h>

#include <iostream>

#include "drivers/panadispdrv/panasonicpt.h"
#include "drivers/panadispdrv/panasonicth.h"
#include "drivers/panadispdrv/sim/panasonicsimulators.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"

namespace {

class PanasonicHouseTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(thWire.IsOpen());
        ASSERT_TRUE(ptWire.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_PANADISPDRV, R"({ "ports": { "COM1": ")" + thWire.DevicePath() + R"(", "COM2": ")" + ptWire.DevicePath() + R"(" },
            "components": [
              { "name": "Plasma", "type": 19002, "serial": { "port": "COM1" } },
              { "name": "Projector", "type": 19015, "serial": { "port": "COM2" } } ] })"));
        th = Component<CPanasonicTH>("Plasma");
        pt = Component<CPanasonicPT>("Projector");
        ASSERT_NE(th, nullptr);
        ASSERT_NE(pt, nullptr);
        system->StartStepping();
        system->CommPass();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }
    template <typename Sim>
    static std::vector<std::string> Frames(qmtest::DeviceWire& wire, Sim& sim) {
        auto lock = wire.Lock();
        return sim.frames;
    }

    qmtest::PanasonicTHSimulator thSim;
    qmtest::PanasonicPTSimulator ptSim;
    qmtest::DeviceWire thWire{thSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire ptWire{ptSim, qmtest::DeviceWire::Transport::kSerial};
    CPanasonicTH* th = nullptr;
    CPanasonicPT* pt = nullptr;
};

TEST_F(PanasonicHouseTest, BothDisplaysTakeTheCoresCommandsAndTheRemoteSwitchIsPolled) {
    th->SetDisplayActive(1);
    th->SetDisplaySourceActive(3);
    th->SetVolume(50);
    pt->SetDisplaySourceActive(6);
    ASSERT_TRUE(PassUntil([&] { return Frames(thWire, thSim).size() == 3 && Frames(ptWire, ptSim).size() == 2; }));
    EXPECT_EQ(Frames(thWire, thSim), (std::vector<std::string>{"PON", "IMS:PC1", "AVL:31"}));
    EXPECT_EQ(Frames(ptWire, ptSim), (std::vector<std::string>{"IIS:RG1", "QIN"}));
    {
        auto lock = thWire.Lock();
        EXPECT_TRUE(thSim.power);
        EXPECT_EQ(thSim.volume, 31);
    }

    {
        auto lock = ptWire.Lock();
        ptSim.power = true;  // its own remote
    }
    EXPECT_EQ(pt->State(), 0);
    Advance(CPanasonicPT::kPollIdleMs + 1);
    ASSERT_TRUE(PassUntil([&] { return pt->State() == 1; }));
    EXPECT_EQ(Frames(ptWire, ptSim)[2], "QPW");
    pt->SetDisplayActive(1);
    EXPECT_FALSE(CCallLog::Contains("RegisterEvent(" + std::to_string(pt->ID()) + ", 2951, 0)"));
}

}  // namespace
