// The Z-Wave RS-232 lighting controller on its own port, with the Leviton simulator in its
// selection mode: paced commands, node selection, replies on the idle pass, the synchronous
// discovery and what the line brings.
#include "drivers/zwavedrv/zwavelight.h"
#include "drivers/zwavedrv/zwavelightdevice.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "zwavefixture.h"

namespace qmtest {
namespace {

using Lines = std::vector<std::string>;

// Runs the lighting controller that owns its serial port, with no separate link. Its calls set the
// device states at once and stack lines that leave one at a time, a fixed spacing apart on the
// fake clock. Commands to several nodes are split in two: a selection of the nodes, which the
// interface remembers, and then the action. Replies are taken up on the idle pass, while the
// discovery runs on the communication thread and is awaited through its trace text. The class
// hides the fixture's Start and lights with its own, since there is no bus here.
class ZWaveRS232Test : public ZWaveTest {
protected:
    void Start(const std::string& devices = "") {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_ZWAVEDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "Lights", "type": 3026, "serial": { "port": "COM1" }, "devices": [ )" + devices + " ] } ] }"));
        lights = Component<CZWave>("Lights");
        ASSERT_NE(lights, nullptr);
        system->StartStepping();
    }
    // The core stops first, while the lighting server's data is still there for its components.
    // The server is shared by the whole process, so templates left in it would reach the next
    // test.
    void TearDown() override {
        ZWaveTest::TearDown();
        CLightingServer::Clear();
    }
    CZWaveLightDevice* Device(const char* name) {
        return dynamic_cast<CZWaveLightDevice*>(lights->SubDeviceByName(CQMString(name)));
    }
    // Passes, a second of the fake clock apart while commands wait, until the interface has
    // taken n more lines.
    bool SendAll(std::size_t n) {
        // The fake clock stands still by itself, so without the advance only the first stacked
        // command would leave.
        return PassUntil([&] {
            if (!lights->CommandStackEmpty()) clock.Advance(CZWave::kCommandSpacingMs);
            return Commands().size() >= n;
        });
    }

    CZWave* lights = nullptr;
};

// Only the entries; Start puts them between the brackets of the devices list.
constexpr const char* kLoads = R"({ "type": 8084, "name": "Den", "address": "5" }, { "type": 8085, "name": "Porch", "address": "7" },
    { "type": 8087, "name": "Keypad", "address": "10" }, { "type": 8088, "name": "Downstairs", "address": "20" })";

TEST_F(ZWaveRS232Test, CommandsLeaveASecondApart) {
    {
        auto lock = sim.Lock();
        sim.AddNode(5, LevitonSimulator::kDimmer, "Den");
        sim.AddNode(7, LevitonSimulator::kSwitch, "Porch");
    }
    Start(kLoads);
    EXPECT_EQ(lights->DimDeviceTo(Device("Den"), 50), 1);
    EXPECT_EQ(lights->ActivateDevice(Device("Porch")), 1);
    EXPECT_EQ(Device("Den")->QMState(), 200);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    // The second command is still stacked, although its device's call has already returned.
    EXPECT_EQ(lights->CommandStackEmpty(), 0);
    // 999 ms must hold the second command back and one more must release it, which pins the
    // spacing to exactly a second.
    clock.Advance(999);
    Passes();
    EXPECT_EQ(Commands(), Lines{">N5L49,UP"});
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 2; }));
    EXPECT_EQ(Commands(), (Lines{">N5L49,UP", ">N7ON,UP"}));
    EXPECT_EQ(lights->CommandStackEmpty(), 1);
    EXPECT_TRUE(TraceHas("SEND: >N5L49,UP"));
    auto lock = sim.Lock();
    // One line feed for each of the two commands sent.
    EXPECT_EQ(sim.NLineFeeds(), 2);
    EXPECT_EQ(sim.NodeByNumber(5)->level, 49);
}

// Thirty three-digit numbers with their commas take 119 characters, so the selection can't fit one
// line of 70: the first starts with >N, and the rest follow as >AP lines.
TEST_F(ZWaveRS232Test, AButtonOfThirtyNodesIsSelectedOnceInLinesOfSeventyCharacters) {
    std::string devices = R"({ "type": 8088, "name": "House", "address": "1" })";
    std::vector<int> nodes;
    for (int node = 100; node < 130; ++node) {
        devices += R"(, { "type": 8084, "name": "D)" + std::to_string(node) + R"(", "address": ")" + std::to_string(node) + "\" }";
        nodes.push_back(node);
        auto lock = sim.Lock();
        sim.AddNode(node, LevitonSimulator::kDimmer, "D");
    }
    Start(devices);
    Device("House")->Button(0)->SetNodes(nodes);
    EXPECT_EQ(lights->DimDeviceTo(Device("House"), 100), 1);
    EXPECT_EQ(lights->DimDeviceTo(Device("House"), 40), 1);
    ASSERT_TRUE(SendAll(1));
    // SendAll(1) stops after the first line; this goes on until the second dim command is out and
    // nothing waits.
    ASSERT_TRUE(PassUntil([&] {
        if (!lights->CommandStackEmpty()) clock.Advance(CZWave::kCommandSpacingMs);
        return lights->CommandStackEmpty() && Contains(Commands(), ">L39,UP");
    }));
    const Lines sent = Commands();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0].rfind(">N100,101,", 0), 0u);
    // Ends up as the number of selection lines, which is also the index of the first action.
    std::size_t at = 1;
    while (at < sent.size() && sent[at].rfind(">AP", 0) == 0) ++at;
    EXPECT_GE(at, 2u);
    for (std::size_t i = 0; i < at; ++i) EXPECT_LE(sent[i].size(), CZWave::kSelectionLine) << sent[i];
    // The nodes stay selected for the second command.
    EXPECT_EQ(Lines(sent.begin() + static_cast<long>(at), sent.end()), (Lines{">L99,UP", ">L39,UP"}));
    {
        auto lock = sim.Lock();
        // The interface must hold all thirty nodes in their order, so none was lost or doubled
        // where the lines were split.
        EXPECT_EQ(sim.Selection(), nodes);
        EXPECT_EQ(sim.NodeByNumber(129)->level, 39);
        EXPECT_EQ(sim.NLineFeeds(), static_cast<int>(sent.size()));
    }
    EXPECT_EQ(Device("D129")->QMState(), 190);
    EXPECT_EQ(Device("House")->QMState(), 190);
    // A single-node command clears the selection, so the next group command selects again.
    ClearCommands();
    EXPECT_EQ(lights->ActivateDevice(Device("D100")), 1);
    EXPECT_EQ(lights->DeactivateDevice(Device("House")), 1);
    // The single command, the same number of selection lines as before, and the OFF: at + 2 lines.
    ASSERT_TRUE(SendAll(at + 2));
    EXPECT_EQ(Commands().front(), ">N100ON,UP");
    EXPECT_EQ(Commands()[1].rfind(">N100,101,", 0), 0u);
    EXPECT_EQ(Commands().back(), ">OFF,UP");
}

// Every accepted call adds its lines to one stack, which is compared as a whole at the end. The
// keypad button selects 5 and 7 once for its scene, ramp and off; the area then has another set of
// nodes, so >N5 comes before its ON, even for a single member.
TEST_F(ZWaveRS232Test, TheCommandTable) {
    {
        auto lock = sim.Lock();
        sim.AddNode(5, LevitonSimulator::kDimmer, "Den");
        sim.AddNode(7, LevitonSimulator::kSwitch, "Porch");
        sim.AddNode(10, LevitonSimulator::kController, "Keypad");
    }
    Start(kLoads);
    CZWaveLightButton* button = Device("Keypad")->Button(2);
    button->SetScene(4);
    button->SetNodes({5, 7});
    Device("Downstairs")->Button(0)->SetNodes({5});
    EXPECT_EQ(lights->ExecuteRampDevice(Device("Den"), 134), 1);
    EXPECT_EQ(lights->ExecuteRampDevice(Device("Den"), 136), 1);
    EXPECT_EQ(lights->DeactivateDevice(Device("Porch")), 1);
    // The first press sends scene 4; the second, after the ramp, turns the same members off.
    EXPECT_EQ(lights->ActivateDevicePreset(Device("Keypad"), 2), 1);
    EXPECT_EQ(lights->ExecuteRampDevice(Device("Keypad"), 135), 1);
    EXPECT_EQ(lights->ActivateDevicePreset(Device("Keypad"), 2), 1);
    EXPECT_EQ(lights->ActivateDevice(Device("Downstairs")), 1);
    EXPECT_EQ(Device("Downstairs")->QMState(), CLightingDevice::kOn);
    // These are refused with 0 and must stack nothing, or the list below would not match.
    for (int answer : {lights->ToggleDevice(Device("Den")), lights->DimDevice(Device("Den")), lights->BrightDevice(Device("Den")),
                       lights->ActivateDevicePreset(Device("Den"), 0), lights->DimDeviceTo(Device("Keypad"), 10)})
        EXPECT_EQ(answer, 0);
    EXPECT_EQ(lights->KeypadControlTargetType(), -1);
    const Lines expected = {">N5BR", ">N5ST", ">UP", ">N7OFF,UP", ">N5,7", ">S4,UP", ">DI", ">OFF,UP", ">N5", ">ON,UP"};
    ASSERT_TRUE(SendAll(expected.size()));
    EXPECT_EQ(Commands(), expected);
    auto lock = sim.Lock();
    // Scene 4 reached node 7 through the selection. Node 5 ends at 99 because the ON for the area
    // came last.
    EXPECT_EQ(sim.NodeByNumber(7)->scene, 4);
    EXPECT_EQ(sim.NodeByNumber(5)->level, 99);
}

TEST_F(ZWaveRS232Test, RepliesAreHandledOnTheIdlePass) {
    Start(kLoads);
    lights->SetTraceOn(1);
    // Button 1 holds both loads, so its reports change Den as well as Porch.
    Device("Keypad")->Button(1)->SetNodes({5, 7});
    // The report gives scene 1 at level 50, so Den takes state 200 and remembers the scene.
    ASSERT_TRUE(sim.SceneReport(5, 1, 50));
    ASSERT_TRUE(PassUntil([&] { return Device("Den")->QMState() == 200; }));
    EXPECT_EQ(Device("Den")->LastScene(), 1);
    EXPECT_TRUE(TraceHas("RECV: <N005S001,050,000"));
    ASSERT_TRUE(sim.ButtonReport(10, 1, 1));
    ASSERT_TRUE(PassUntil([&] { return Device("Porch")->QMState() == CLightingDevice::kOn; }));
    EXPECT_EQ(Device("Keypad")->CurrentButton(), 1);
    ASSERT_TRUE(sim.ButtonReport(10, 1, 2));
    ASSERT_TRUE(PassUntil([&] { return Device("Porch")->QMState() == CLightingDevice::kOff; }));
    // Lines of no known form, and reports of nodes it does not hold, change nothing.
    ASSERT_TRUE(sim.Send("<E000\r\n<N099S001,050,000\r\n<N005Q\r\n<N005S\r\n"));
    Passes();
    // Den is off from the button's off event; neither the report cut short after its S nor the one
    // for node 99 may alter that.
    EXPECT_EQ(Device("Den")->QMState(), CLightingDevice::kOff);
    EXPECT_TRUE(Commands().empty());
    // An overlong line without its CR is dropped with the assertion; what follows is kept.
    ASSERT_TRUE(sim.Send(std::string(120, 'x')));
    Passes();
    // The y characters and their CR LF finish the broken line. The report behind them must be read
    // whole, and its level 99 counts as full, state 250.
    ASSERT_TRUE(sim.Send(std::string(20, 'y') + "\r\n<N005S002,099,000\r\n"));
    ASSERT_TRUE(PassUntil([&] { return Device("Den")->QMState() == 250; }));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(zwavelight, 668)"));
}

TEST_F(ZWaveRS232Test, ResetDiscoversClassByClassOnTheCommThread) {
    {
        auto lock = sim.Lock();
        sim.AddNode(1, LevitonSimulator::kController, "Primary");
        sim.AddNode(7, LevitonSimulator::kSwitch, "Hall");
        sim.AddNode(8, LevitonSimulator::kDimmer, "Den");
        sim.AddNode(10, LevitonSimulator::kController, "Keypad").buttons[0] = {3, {7, 8}};
    }
    // A keypad template with four scenes has to be in the server before the discovery, since the
    // pad of a found controller is made from it.
    CLightingKeypad leviton(3026, 0, CQMString("Leviton"));
    for (int i = 0; i < 4; ++i) leviton.AddScene(1);
    CLightingServer::AddTemplate(leviton);
    // This device is not in the mesh; it is there to show that Reset drops what was configured.
    Start(R"({ "type": 8088, "name": "Upstairs", "address": "30" })");
    lights->SetTraceOn(1);
    lights->Reset();
    // The old devices are gone as soon as Reset returns, before the search has found any new ones.
    EXPECT_EQ(Device("Upstairs"), nullptr);
    ASSERT_TRUE(PassUntil([&] { return TraceHas("FindAllDevices() Done OK"); }));
    for (const char* text : {"Locating Switches", "Locating Dimmers", "Locating Controllers", "  Searching for Instance #2"})
        EXPECT_TRUE(TraceHas(text)) << text;
    struct Found {
        const char* name;
        int type, node;
    };
    // The class a node was found in decides its device type: 8085 for switches, 8084 for dimmers,
    // 8087 for controllers.
    for (const Found& f : {Found{"Hall", 8085, 7}, Found{"Den", 8084, 8}, Found{"Keypad", 8087, 10}, Found{"Primary", 8087, 1}}) {
        ASSERT_NE(Device(f.name), nullptr) << f.name;
        EXPECT_EQ(Device(f.name)->TypeID(), f.type);
        EXPECT_EQ(Device(f.name)->Node(), f.node);
    }
    EXPECT_EQ(Device("Keypad")->Button(0)->Scene(), 3);
    EXPECT_EQ(Device("Keypad")->Button(0)->Nodes(), (std::vector<int>{7, 8}));
    const CLightingKeypad* pad = CLightingServer::KeypadByDevice(lights->ID(), Device("Keypad")->ID());
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->NScenes(), 4);
    const Lines sent = Commands();
    EXPECT_EQ(sent.front(), ">?FI0,16,0,1");
    EXPECT_TRUE(Contains(sent, ">N7?NN"));
    // Node 10 is asked for its last button once, while node 1 is read twice.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ">N10SE133,2,4"), 1);
    // The primary controller is found as a controller and read once more at the end.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ">N1SE45,2,1"), 2);
    EXPECT_EQ(sent.back(), ">N1SE133,2,4");
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));

    // What it found is saved with it.
    Passes(2);
    // The house is loaded again from the same text, which names only Upstairs, so Keypad and Hall
    // can come only from the saved data.
    Start(R"({ "type": 8088, "name": "Upstairs", "address": "30" })");
    ASSERT_NE(Device("Keypad"), nullptr);
    EXPECT_EQ(Device("Keypad")->Button(0)->Nodes(), (std::vector<int>{7, 8}));
    EXPECT_EQ(Device("Hall")->Node(), 7);
}

TEST_F(ZWaveRS232Test, AnAnswerAfterTheWaitMovesTheDiscoveryOn) {
    {
        auto lock = sim.Lock();
        sim.AddNode(7, LevitonSimulator::kSwitch, "Hall");
    }
    Start();
    lights->SetTraceOn(1);
    // The answers are held back, not lost, so they can be let out after the search has given up.
    sim.Hold(true);
    lights->Reset();
    // The find query goes unanswered for the wait: the switches end there, and so on.
    ASSERT_TRUE(PassUntil([&] { return TraceHas("FindAllDevices() Done OK"); }));
    // One query per class: with no answer to instance 1, instance 2 is not tried and the next
    // class begins. The search still reports its normal end.
    EXPECT_EQ(Commands(), (Lines{">?FI0,16,0,1", ">?FI0,17,0,1", ">?FI0,2,0,1"}));
    sim.Hold(false);
    // The answers now come with no search running, and none of them may create a device.
    ASSERT_TRUE(sim.ReleaseHeld());
    Passes();
    EXPECT_EQ(lights->NSubDevices(), 0);
}

// The simulator cuts its answer to the first button query. The reading of that controller stops
// there with an assertion: SE133 is not asked for, the button keeps scene 0, and the discovery
// itself still runs to its end.
TEST_F(ZWaveRS232Test, AShortConfigurationAnswerEndsTheReading) {
    {
        auto lock = sim.Lock();
        sim.AddNode(10, LevitonSimulator::kController, "Keypad").shortReports = true;
    }
    Start(kLoads);
    lights->Reset();
    ASSERT_TRUE(PassUntil([&] { return TraceHas("FindAllDevices() Done OK"); }));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(zwavelight, 1277)"));
    EXPECT_FALSE(Contains(Commands(), ">N10SE133,2,1"));
    EXPECT_EQ(Device("Keypad")->Button(0)->Scene(), 0);
}

}  // namespace
}  // namespace qmtest
