// The Z-Wave light controller on the Leviton interface and its simulated mesh: light commands as
// the nodes receive them, areas and scene-controller buttons, and the states the reports set.
#include "drivers/zwavedrv/ZWave_Light.h"
#include "drivers/zwavedrv/zwavelightdevice.h"
#include "zwavefixture.h"

namespace qmtest {
namespace {

using Lines = std::vector<std::string>;

// Runs the plug-in's own light controller in a house with a dimmer pair, a switch, a keypad and an
// area. Calls on the controller set the device states at once and queue text commands on the link;
// passes then carry these to the simulator, whose nodes and command list are checked. In the other
// direction, levels, scenes and button events come in by direct calls or from the simulated line
// and change the states. States are numbers: 0 is on, 1 is off, and 150 plus the percentage is a
// dim level, so 200 means 50 percent.
class ZWaveLightTest : public ZWaveTest {
protected:
    // The nodes must be in the mesh before the house starts talking to it. The addresses in the
    // JSON are the same node numbers; the area has one of its own, 20.
    void SetUp() override {
        {
            auto lock = sim.Lock();
            sim.AddNode(5, LevitonSimulator::kDimmer, "Den");
            sim.AddNode(6, LevitonSimulator::kDimmer, "Hall");
            sim.AddNode(7, LevitonSimulator::kSwitch, "Porch");
            sim.AddNode(10, LevitonSimulator::kController, "Keypad");
            sim.AddNode(20, LevitonSimulator::kDimmer, "Downstairs group");
        }
        StartHouse(R"({ "name": "Lights", "type": 3035, "link": "ZWave", "devices": [
            { "type": 8084, "name": "Den", "address": "5" }, { "type": 8084, "name": "Hall", "address": "6" },
            { "type": 8085, "name": "Porch", "address": "7" }, { "type": 8087, "name": "Keypad", "address": "10" },
            { "type": 8088, "name": "Downstairs", "address": "20" } ] })");
        controller = Component<CZWaveLightDeviceCtrl>("Lights");
        ASSERT_NE(controller, nullptr);
    }
    CZWaveLightDevice* Device(const char* name) {
        return dynamic_cast<CZWaveLightDevice*>(controller->SubDeviceByName(CQMString(name)));
    }
    CZWaveLightButton* KeypadButton(int index) { return Device("Keypad")->Button(index); }
    // An area keeps its member nodes in its first button, the same store a keypad uses for each of
    // its buttons.
    CZWaveLightButton* Area() { return Device("Downstairs")->Button(0); }
    int Level(int node) {
        auto lock = sim.Lock();
        return sim.NodeByNumber(node)->level;
    }

    CZWaveLightDeviceCtrl* controller = nullptr;
};

// The states are checked before any pass runs, so they come from the call itself and not from a
// report.
TEST_F(ZWaveLightTest, LoadsGetTheirCommandsAndStatesAtOnce) {
    // 50 percent becomes state 200 and goes out as L49: the level sent is one less than the
    // percentage.
    EXPECT_EQ(controller->DimDeviceTo(Device("Den"), 50), 1);
    EXPECT_EQ(Device("Den")->QMState(), 200);
    EXPECT_EQ(controller->ActivateDevice(Device("Porch")), 1);
    EXPECT_EQ(Device("Porch")->QMState(), CLightingDevice::kOn);
    EXPECT_EQ(controller->DeactivateDevice(Device("Hall")), 1);
    EXPECT_EQ(Device("Hall")->QMState(), CLightingDevice::kOff);
    EXPECT_EQ(controller->ExecuteRampDevice(Device("Den"), 134), 1);
    // This one call makes two commands, >N5ST and >UP, which is why five accepted calls give six
    // lines.
    EXPECT_EQ(controller->ExecuteRampDevice(Device("Den"), 136), 1);
    // A controller has no load of its own; other ramp codes are not the interface's.
    EXPECT_EQ(controller->ActivateDevice(Device("Keypad")), 0);
    EXPECT_EQ(controller->ExecuteRampDevice(Device("Den"), 137), 0);
    ASSERT_TRUE(PassUntilCommands(6));
    EXPECT_EQ(Commands(), (Lines{">N5L49,UP", ">N7ON,UP", ">N6OFF,UP", ">N5BR", ">N5ST", ">UP"}));
    EXPECT_EQ(Level(5), 49);
    EXPECT_EQ(Level(7), 99);
    EXPECT_TRUE(TraceHas("SENT: >N5L49,UP  (0)"));
}

// Dimming goes to the area's own node 20, while switching off lists the members 5 and 6. In both
// cases the members' states are set along with the area's.
TEST_F(ZWaveLightTest, AnAreaAddressesItsOwnNodeAndSetsItsMembers) {
    Area()->SetNodes({5, 6});
    EXPECT_EQ(controller->DimDeviceTo(Device("Downstairs"), 40), 1);
    EXPECT_EQ(Device("Den")->QMState(), 190);
    EXPECT_EQ(Device("Hall")->QMState(), 190);
    EXPECT_EQ(Device("Downstairs")->QMState(), 190);
    EXPECT_EQ(controller->DeactivateDevice(Device("Downstairs")), 1);
    EXPECT_EQ(Device("Den")->QMState(), CLightingDevice::kOff);
    EXPECT_EQ(controller->IsDeviceState(Device("Downstairs"), CLightingDevice::kOff, 0), 1);
    ASSERT_TRUE(PassUntilCommands(2));
    EXPECT_EQ(Commands(), (Lines{">N20L39,UP", ">N5,6 OFF,UP"}));

    // Scene members as the configuration client edits them, and back.
    std::vector<CLinkComponent> members{{1, controller->ID(), Device("Porch")->ID(), 0}, {1, controller->ID(), Device("Den")->ID(), 0}};
    EXPECT_EQ(controller->SetLinkComponents(Device("Downstairs"), members), 1);
    EXPECT_EQ(Area()->Nodes(), (std::vector<int>{7, 5}));
    std::vector<CLinkComponent> listed;
    EXPECT_EQ(controller->LoadLinkComponents(Device("Downstairs"), listed), 1);
    ASSERT_EQ(listed.size(), 2u);
    // The nodes are kept as given, 7 then 5, but the listing comes back with Den first, so callers
    // can't rely on the order they stored.
    EXPECT_EQ(listed[0].DeviceID(), Device("Den")->ID());
}

TEST_F(ZWaveLightTest, AreaStateFollowsItsMembers) {
    Area()->SetNodes({5, 6});
    // Worked through: 200 and 1 are 50 and 0 percent, average 25, so the area is 175; 250 and 200
    // average 75, so 225. With 0, the plain on, no average is taken.
    struct Case {
        int den, hall, area;
    };
    // Levels average over all members (off counts 0); a plain "on" makes the area on.
    for (const Case& c : {Case{200, 1, 175}, Case{0, 1, 0}, Case{1, 1, 1}, Case{250, 200, 225}}) {
        Device("Den")->QMState(c.den);
        Device("Hall")->QMState(c.hall);
        controller->OnLevelReport(99, 0);  // a node it does not hold changes nothing but the areas
        // Setting a member's state directly does not touch the area; the reports make the
        // controller work it out again. Node 7 is held but is no member, so it leaves den and hall
        // as they were set.
        controller->OnLevelReport(7, 0);
        EXPECT_EQ(Device("Downstairs")->QMState(), c.area) << c.den << " " << c.hall;
    }
    // An area without members is off, with no average over zero nodes.
    Area()->SetNodes({});
    controller->OnLevelReport(7, 0);
    EXPECT_EQ(Device("Downstairs")->QMState(), CLightingDevice::kOff);
}

TEST_F(ZWaveLightTest, ReportedLevelsAndScenesSetTheStates) {
    struct Case {
        const char* device;
        int level, state;
    };
    // 99 is the top level and counts as full, 250; 120 is beyond it and is held to the same value,
    // while 49 gives 199. The switch has no levels: 40 is simply on.
    for (const Case& c : {Case{"Den", 99, 250}, Case{"Den", 0, 1}, Case{"Den", 120, 250}, Case{"Den", 49, 199}, Case{"Porch", 40, 0},
                          Case{"Porch", 0, 1}}) {
        controller->OnLevelReport(Device(c.device)->Node(), c.level);
        EXPECT_EQ(Device(c.device)->QMState(), c.state) << c.device << " " << c.level;
    }
    EXPECT_TRUE(CCallLog::Contains("UpdateScenes(1)"));
    // From the line: a scene report in idle, a level report answering the level query.
    ASSERT_TRUE(sim.SceneReport(6, 3, 50));
    ASSERT_TRUE(PassUntil([&] { return Device("Hall")->QMState() == 200; }));
    EXPECT_EQ(Device("Hall")->LastScene(), 3);
    {
        auto lock = sim.Lock();
        sim.NodeByNumber(5)->level = 99;
    }
    // The clock moves only while the queue is empty, so the timed level queries don't pile up
    // behind those still waiting.
    ASSERT_TRUE(PassUntil([&] {
        if (bus->NQueued() == 0) clock.Advance(100);
        return Device("Den")->QMState() == 250 && Contains(Commands(), ">?N7");
    }));
    EXPECT_TRUE(Contains(Commands(), ">?N6"));
    // The keypad and the area hold no load to ask for, so they are left out of the polling.
    EXPECT_FALSE(Contains(Commands(), ">?N10"));
    EXPECT_FALSE(Contains(Commands(), ">?N20"));
}

// The first press sends scene 3 to nodes 5 and 7 and notes it in the members. The second finds the
// scene active, sends OFF and sets the members' last scene back to 0.
TEST_F(ZWaveLightTest, AControllerButtonTogglesItsSceneThenItsMembersOff) {
    KeypadButton(0)->SetScene(3);
    KeypadButton(0)->SetNodes({5, 7});
    EXPECT_EQ(controller->ActivateDevicePreset(Device("Keypad"), 0), 1);
    EXPECT_EQ(Device("Den")->LastScene(), 3);
    EXPECT_EQ(controller->IsDeviceState(Device("Keypad"), 100, 0), 1);
    EXPECT_EQ(controller->ActivateDevicePreset(Device("Keypad"), 0), 1);
    EXPECT_EQ(Device("Den")->QMState(), CLightingDevice::kOff);
    EXPECT_EQ(Device("Den")->LastScene(), 0);
    // The current button ramps its members.
    EXPECT_EQ(controller->ExecuteRampDevice(Device("Keypad"), 135), 1);
    // A button without members sends nothing, on or off.
    EXPECT_EQ(controller->ActivateDevicePreset(Device("Keypad"), 1), 1);
    EXPECT_EQ(controller->ActivateDevicePreset(Device("Keypad"), 1), 1);
    ASSERT_TRUE(PassUntilCommands(3));
    // The wait ends at the third command; these passes would bring out a fourth if the empty
    // button had queued one.
    Passes();
    EXPECT_EQ(Commands(), (Lines{">N5,7 S3,UP", ">N5,7 OFF,UP", ">N5,7 DI"}));
}

TEST_F(ZWaveLightTest, ButtonReportsActivateWithoutSending) {
    KeypadButton(1)->SetNodes({5, 6});
    struct Case {
        int event;
        int den;
    };
    // 2 is off, 7 toggles, any other event is on.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{7, 0}, Case{7, 1}, Case{5, 0}}) {
        ASSERT_TRUE(sim.ButtonReport(10, 1, c.event));
        ASSERT_TRUE(PassUntil([&] { return Device("Den")->QMState() == c.den; })) << c.event;
    }
    EXPECT_EQ(Device("Keypad")->CurrentButton(), 1);
    Passes();
    // The reports only bring the states up to date; answering them with commands would switch the
    // loads a second time.
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ZWaveLightTest, ResetWithoutInterfaceAsksForOne) {
    // Without the link, Reset can only tell the user, and light commands are refused with 0.
    controller->SetBridge(nullptr);
    controller->Reset();
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(99, Please select the Communication Device!, 0)"));
    EXPECT_EQ(controller->DimDeviceTo(Device("Den"), 50), 0);
}

}  // namespace
}  // namespace qmtest
