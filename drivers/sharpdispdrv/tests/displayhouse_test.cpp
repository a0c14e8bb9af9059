// The Panasonic and Sharp plug-ins in one house, a TH display, a PT projector, an LC television
// and an XV-Z projector each on its own pseudo-terminal with its simulator: the XV-Z's power-on
// reaches its warm-up event on the fake clock, a silent LC holds its command for eleven tries and
// then lets the next go, and a PT switched on by its remote is seen as on at the next poll.
#include <gtest/gtest.h>

#include <iostream>

#include "drivers/panadispdrv/panasonicpt.h"
#include "drivers/panadispdrv/panasonicth.h"
#include "drivers/panadispdrv/sim/panasonicsimulators.h"
#include "drivers/sharpdispdrv/sharplcd.h"
#include "drivers/sharpdispdrv/sharpxvz.h"
#include "drivers/sharpdispdrv/sim/sharplcdsimulator.h"
#include "drivers/sharpdispdrv/sim/sharpxvzsimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"

namespace {

class DisplayHouseTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        for (qmtest::DeviceWire* wire : {&thWire, &ptWire, &lcWire, &xvzWire}) ASSERT_TRUE(wire->IsOpen());
        system = std::make_unique<CSystem>();
        ASSERT_TRUE(system->LoadPlugIn(QM_PANADISPDRV));
        ASSERT_TRUE(system->LoadPlugIn(QM_SHARPDISPDRV));
        CHouse house;
        std::string error;
        ASSERT_TRUE(ParseHouse(R"({ "ports": { "COM1": ")" + thWire.DevicePath() + R"(", "COM2": ")" + ptWire.DevicePath() +
                                   R"(", "COM3": ")" + lcWire.DevicePath() + R"(", "COM4": ")" + xvzWire.DevicePath() + R"(" },
            "components": [
              { "name": "Plasma", "type": 19002, "serial": { "port": "COM1" } },
              { "name": "Cinema", "type": 19015, "serial": { "port": "COM2" } },
              { "name": "Kitchen TV", "type": 19003, "serial": { "port": "COM3" } },
              { "name": "Theatre", "type": 19017, "serial": { "port": "COM4" } } ] })",
                               &house, &error))
            << error;
        ASSERT_TRUE(system->BuildHouse(house));
        th = Component<CPanasonicTH>("Plasma");
        pt = Component<CPanasonicPT>("Cinema");
        lc = Component<CSharpLCD>("Kitchen TV");
        xvz = Component<CSharpXVZ>("Theatre");
        ASSERT_TRUE(th && pt && lc && xvz);
        {
            auto lock = xvzWire.Lock();
            xvzSim.warmUpMs = 5000;
        }
        system->StartStepping();
        system->CommPass();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }
    template <typename Sim>
    static std::vector<std::string> Taken(qmtest::DeviceWire& wire, Sim& sim) {
        auto lock = wire.Lock();
        return sim.commands;
    }
    std::string Event(CSystemComponent* component, int number) const {
        return "RegisterEvent(" + std::to_string(component->ID()) + ", " + std::to_string(number) + ", 0)";
    }

    qmtest::PanasonicTHSimulator thSim;
    qmtest::PanasonicPTSimulator ptSim;
    qmtest::SharpLCDSimulator lcSim;
    qmtest::SharpXVZSimulator xvzSim;
    qmtest::DeviceWire thWire{thSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire ptWire{ptSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire lcWire{lcSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire xvzWire{xvzSim, qmtest::DeviceWire::Transport::kSerial};
    CPanasonicTH* th = nullptr;
    CPanasonicPT* pt = nullptr;
    CSharpLCD* lc = nullptr;
    CSharpXVZ* xvz = nullptr;
};

TEST_F(DisplayHouseTest, FourDisplaysOnTheirLinesThroughWarmUpSilenceAndARemoteSwitch) {
    {
        auto lock = lcWire.Lock();
        lcSim.ignore = 11;
    }
    {
        auto lock = ptWire.Lock();
        ptSim.power = true;  // its own remote
    }
    th->SetDisplayActive(1);
    xvz->SetDisplayActive(1);
    EXPECT_TRUE(CCallLog::Contains(Event(xvz, 2951)));
    ASSERT_TRUE(PassUntil([&] { return Taken(xvzWire, xvzSim).size() == 1; }));

    // The XV-Z polls every 2 s while it warms up; its first "on" answer confirms the power-up.
    for (int poll = 0; poll < 3 && !CCallLog::Contains(Event(xvz, 2953)); ++poll) {
        clock.Advance(CSharpXVZ::kPendingPollMs + 1);
        ASSERT_TRUE(PassUntil([&] { return Taken(xvzWire, xvzSim).size() >= static_cast<std::size_t>(poll) + 2; }));
        PassUntil([&] { return xvz->QueuedCommands() == 0 && xvz->PendingKind() == 0; });
    }
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(xvz, 2953)); }));
    EXPECT_EQ(xvz->State(), 1);

    // The PT, switched on by its remote, is seen as on at its poll.
    ASSERT_TRUE(PassUntil([&] { return pt->State() == 1; }));

    // The silent LC (its waits pass on the line's clock): eleven tries of its first command, then the next.
    lc->SetMode(3);
    lc->SetDisplaySourceActive(9);
    ASSERT_TRUE(PassUntil([&] { return Taken(lcWire, lcSim).size() == 12; }));
    const auto lcTaken = Taken(lcWire, lcSim);
    EXPECT_EQ(std::count(lcTaken.begin(), lcTaken.end(), "WIDE3   "), 11);
    EXPECT_EQ(lcTaken.back(), "LINK0   ");
    ASSERT_TRUE(PassUntil([&] { return TraceCount("Response OK") == 1; }));
    auto lock = thWire.Lock();
    EXPECT_EQ(thSim.frames, std::vector<std::string>{"PON"});
}

}  // namespace
