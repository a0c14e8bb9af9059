// Both serial display plug-ins in one house, each display on its own pseudo-terminal with its
// simulator: what the core asks of each reaches that display's line, byte for byte and in order,
// while one display is silent and the other answers with noise and in pieces.
#include <gtest/gtest.h>

#include <iostream>

#include "drivers/lgdrv/lgdisplay.h"
#include "drivers/lgdrv/sim/lgdisplaysimulator.h"
#include "drivers/pioneerdrv/pioneerpdp.h"
#include "drivers/pioneerdrv/sim/pioneerpdpsimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"

namespace {

// The fixture builds one house with a component for each display, and each component's port is the
// pseudo-terminal of its own simulator. The tests act on the component pointers and judge by what
// the simulators recorded, so nothing between the two is replaced.
class DisplayHouseTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        // This must equal the address 7 in the house text below; it is also the "07" that begins
        // each expected frame.
        pioneerSim.address = 7;
        ASSERT_TRUE(pioneerWire.IsOpen());
        ASSERT_TRUE(lgWire.IsOpen());
        system = std::make_unique<CSystem>();
        ASSERT_TRUE(system->LoadPlugIn(QM_PIONEERDRV));
        CHouse house;
        std::string error;
        ASSERT_TRUE(ParseHouse(R"({ "ports": { "COM1": ")" + pioneerWire.DevicePath() + R"(", "COM2": ")" + lgWire.DevicePath() + R"(" },
            "components": [
              { "name": "Plasma", "type": 19011, "address": 7, "serial": { "port": "COM1" } },
              { "name": "Bedroom TV", "type": 19016, "serial": { "port": "COM2" } } ] })",
                               &house, &error))
            << error;
        ASSERT_TRUE(system->LoadPlugIn(QM_LGDRV));
        ASSERT_TRUE(system->BuildHouse(house));
        pioneer = Component<CPioneerPDP>("Plasma");
        lg = Component<CLGDisplay>("Bedroom TV");
        ASSERT_NE(pioneer, nullptr);
        ASSERT_NE(lg, nullptr);
        system->StartStepping();
        system->CommPass();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        // The core is stopped here because the wires and simulators are members of this class and
        // are destroyed before the inherited system, which would otherwise still be using them.
        StopCore();
    }
    // Returns a copy made under the wire's lock, so a test can compare it while the simulator goes
    // on taking frames.
    std::vector<std::string> PioneerFrames() {
        auto lock = pioneerWire.Lock();
        return pioneerSim.frames;
    }
    std::vector<std::string> LGCommands() {
        auto lock = lgWire.Lock();
        return lgSim.commands;
    }

    // The simulators stand before the wires because each wire is constructed with a reference to
    // its simulator and must be destroyed first.
    qmtest::PioneerPDPSimulator pioneerSim;
    qmtest::LGDisplaySimulator lgSim;
    qmtest::DeviceWire pioneerWire{pioneerSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire lgWire{lgSim, qmtest::DeviceWire::Transport::kSerial};
    CPioneerPDP* pioneer = nullptr;
    CLGDisplay* lg = nullptr;
};

TEST_F(DisplayHouseTest, TheCoresCommandsReachBothDisplaysInOrderThroughSilenceNoiseAndPieces) {
    {
        auto lock = pioneerWire.Lock();
        pioneerSim.noise = "\x15zz";
        pioneerSim.split = true;
    }
    {
        // The block gives the lock back before the passes below, whose conditions take it again
        // through LGCommands.
        auto lock = lgWire.Lock();
        lgSim.silent = true;
    }
    pioneer->SetDisplayActive(1);
    pioneer->SetDisplaySourceActive(1);
    pioneer->SetMode(6);
    lg->SetDisplayActive(1);
    lg->SetDisplaySourceActive(8);
    lg->SetMode(3);
    lg->SetVolume(25);

    // The Pioneer display answers every frame; the silent LG gets one command per reply wait.
    ASSERT_TRUE(PassUntil([&] { return PioneerFrames().size() == 4 && LGCommands().size() == 1; }));
    EXPECT_EQ(PioneerFrames(), (std::vector<std::string>{"07PON", "07PON", "07INPS02", "07SZMS08"}));
    // With n = 2, five passes on a still clock leave the count at 1; moving the clock just beyond
    // the reply wait then releases the second command.
    for (std::size_t n = 2; n <= 4; ++n) {
        Passes(5);
        EXPECT_EQ(LGCommands().size(), n - 1);
        clock.Advance(CLGDisplay::kReplyWaitMs + 1);
        ASSERT_TRUE(PassUntil([&] { return LGCommands().size() == n; }));
    }
    // The value is sent in hex, so volume 25 goes as 19.
    EXPECT_EQ(LGCommands(), (std::vector<std::string>{"ka 00 01", "kb 00 08", "kc 00 03", "kf 00 19"}));
    auto lock = lgWire.Lock();
    // Silence withholds only the answers: the simulator still carries out what it takes.
    EXPECT_TRUE(lgSim.power);
    EXPECT_EQ(lgSim.volume, 0x19);
}

}  // namespace
