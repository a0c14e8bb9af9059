// The Fujitsu, JVC, InFocus and NEC plug-ins in one house, each display on its own
// pseudo-terminal with its simulator: the JVC's power-on reaches its warm-up event on the fake
// clock, a Fujitsu input change opens and later closes its communication, every NEC frame passes
// the projector's sum check, and the silent InFocus is polled after 20 s.
#include <gtest/gtest.h>

#include <iostream>

#include "drivers/fujitsudrv/fujitsu.h"
#include "drivers/fujitsudrv/sim/fujitsusimulator.h"
#include "drivers/infocusdrv/infocus7210.h"
#include "drivers/infocusdrv/sim/infocussimulator.h"
#include "drivers/jvcdrv/maxx.h"
#include "drivers/jvcdrv/sim/maxxsimulator.h"
#include "drivers/necdrv/necgt6000.h"
#include "drivers/necdrv/sim/necsimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"

namespace {

class DisplayHouseTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        for (qmtest::DeviceWire* wire : {&fujitsuWire, &jvcWire, &infocusWire, &necWire}) ASSERT_TRUE(wire->IsOpen());
        system = std::make_unique<CSystem>();
        for (const char* plugin : {QM_FUJITSUDRV, QM_JVCDRV, QM_INFOCUSDRV, QM_NECDRV}) ASSERT_TRUE(system->LoadPlugIn(plugin));
        CHouse house;
        std::string error;
        ASSERT_TRUE(ParseHouse(R"({ "ports": { "COM1": ")" + fujitsuWire.DevicePath() + R"(", "COM2": ")" + jvcWire.DevicePath() +
                                   R"(", "COM3": ")" + infocusWire.DevicePath() + R"(", "COM4": ")" + necWire.DevicePath() + R"(" },
            "components": [
              { "name": "Plasma", "type": 19012, "serial": { "port": "COM1" } },
              { "name": "Cinema", "type": 19018, "serial": { "port": "COM2" } },
              { "name": "Den", "type": 19008, "serial": { "port": "COM3" } },
              { "name": "Hall", "type": 19009, "serial": { "port": "COM4" } } ] })",
                               &house, &error))
            << error;
        ASSERT_TRUE(system->BuildHouse(house));
        fujitsu = Component<CFujitsu>("Plasma");
        jvc = Component<CMaxx>("Cinema");
        infocus = Component<CInFocus7210>("Den");
        nec = Component<CNECGT6000>("Hall");
        ASSERT_TRUE(fujitsu && jvc && infocus && nec);
        {
            auto lock = jvcWire.Lock();
            jvcSim.warmUpMs = 3000;
        }
        {
            auto lock = infocusWire.Lock();
            infocusSim.silent = true;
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

    qmtest::FujitsuSimulator fujitsuSim;
    qmtest::MaxxSimulator jvcSim;
    qmtest::InFocusSimulator infocusSim;
    qmtest::NECSimulator necSim;
    qmtest::DeviceWire fujitsuWire{fujitsuSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire jvcWire{jvcSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire infocusWire{infocusSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire necWire{necSim, qmtest::DeviceWire::Transport::kSerial};
    CFujitsu* fujitsu = nullptr;
    CMaxx* jvc = nullptr;
    CInFocus7210* infocus = nullptr;
    CNECGT6000* nec = nullptr;
};

TEST_F(DisplayHouseTest, FourDisplaysOnTheirLinesThroughWarmUpCommunicationSumsAndSilence) {
    jvc->SetDisplayActive(1);
    fujitsu->SetDisplaySourceActive(4);
    nec->SetDisplayActive(1);
    for (int index = 0; index < 13; ++index) nec->SetDisplaySourceActive(index);
    ASSERT_TRUE(PassUntil([&] { return Taken(jvcWire, jvcSim).size() == 1; }));

    // The Fujitsu opens its communication for the input and its query.
    ASSERT_TRUE(PassUntil([&] { return Taken(fujitsuWire, fujitsuSim).size() == 3; }));
    ASSERT_TRUE(PassUntil([&] { return Traced(". source: VIDEO 5 - HDMI"); }));
    EXPECT_TRUE(fujitsu->CommunicationOpen());

    // Every NEC frame passed the projector's sum check.
    ASSERT_TRUE(PassUntil([&] { return Taken(necWire, necSim).size() == 14; }));
    {
        auto lock = necWire.Lock();
        EXPECT_EQ(necSim.badSums, 0);
        EXPECT_TRUE(necSim.power);
        EXPECT_EQ(necSim.input, 0x0C);
    }

    // The JVC polls every 2 s while it warms up; its first "on" answer confirms the power-up, and
    // the Fujitsu closes its communication 3 s after its last send.
    for (int poll = 0; poll < 4 && !CCallLog::Contains(Event(jvc, 2953)); ++poll) {
        clock.Advance(CMaxx::kPendingPollMs + 1);
        PassUntil([&] { return jvc->QueuedCommands() == 0 && jvc->PendingKind() == 0; });
    }
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(jvc, 2953)); }));
    EXPECT_EQ(jvc->State(), 1);
    ASSERT_TRUE(PassUntil([&] { return Taken(fujitsuWire, fujitsuSim).back() == "@Q"; }));
    ASSERT_TRUE(PassUntil([&] { return !fujitsu->CommunicationOpen(); }));

    // The InFocus, silent since it started, is asked its power and source after 20 s.
    EXPECT_TRUE(Taken(infocusWire, infocusSim).empty());
    clock.Advance(CInFocus7210::kPollMs);
    ASSERT_TRUE(PassUntil([&] { return Taken(infocusWire, infocusSim).size() == 2; }));
    EXPECT_EQ(Taken(infocusWire, infocusSim), (std::vector<std::string>{"PWR?", "SRC?"}));
}

}  // namespace
