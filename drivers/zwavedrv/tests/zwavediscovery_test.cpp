// The whole house on the simulated mesh: a reset of the interface discovers the thermostats and
// the lighting nodes into real components, and what was found is there again after a restart.
#include "drivers/zwavedrv/ZWave_Light.h"
#include "drivers/zwavedrv/ZWave_TStat_WDTC20.h"
#include "drivers/zwavedrv/zwavelightdevice.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "zwavefixture.h"

namespace qmtest {
namespace {

class ZWaveDiscoveryTest : public ZWaveTest {
protected:
    static constexpr const char* kHouse = R"({ "name": "Lights", "type": 3035, "link": "ZWave" })";

    void SetUp() override {
        auto lock = sim.Lock();
        sim.AddNode(5, LevitonSimulator::kThermostat, "WDTC-20");
        sim.AddNode(7, LevitonSimulator::kSwitch, "Hall");
        sim.AddNode(8, LevitonSimulator::kDimmer, "Den");
        sim.AddNode(10, LevitonSimulator::kController, "Keypad").buttons[0] = {3, {7, 8}};
    }
    void TearDown() override {
        ZWaveTest::TearDown();
        CLightingServer::Clear();
    }
    CZWaveLightDeviceCtrl* Lights() { return Component<CZWaveLightDeviceCtrl>("Lights"); }
    CZWaveLightDevice* Device(const char* name) {
        return dynamic_cast<CZWaveLightDevice*>(Lights()->SubDeviceByName(CQMString(name)));
    }
    // The discovered thermostat, attached to the interface at its node.
    void ExpectThermostatOnNode5() {
        auto* tstat = Component<CThermostatZWaveWDTC20>("Z-Wave Thermostat #5");
        ASSERT_NE(tstat, nullptr);
        EXPECT_EQ(tstat->DeviceNetID(), 5);
        EXPECT_EQ(tstat->Manager(), bus);
        EXPECT_EQ(dynamic_cast<CThermostatZWaveWDTC20*>(bus->ClientByDeviceNetID(5)), tstat);
        EXPECT_EQ(system->NHVAC(), 1);
    }
    void ExpectLightingNodes() {
        struct Found {
            const char* name;
            int type, node;
        };
        for (const Found& f : {Found{"Switch #7", 8085, 7}, Found{"Dimmer #8", 8084, 8}, Found{"Controller #10", 8087, 10}}) {
            CZWaveLightDevice* device = Device(f.name);
            ASSERT_NE(device, nullptr) << f.name;
            EXPECT_EQ(device->TypeID(), f.type);
            EXPECT_EQ(device->Node(), f.node);
        }
        CZWaveLightDevice* keypad = Device("Controller #10");
        EXPECT_EQ(keypad->Button(0)->Scene(), 3);
        EXPECT_EQ(keypad->Button(0)->Nodes(), (std::vector<int>{7, 8}));
        const CLightingKeypad* pad = CLightingServer::KeypadByDevice(Lights()->ID(), keypad->ID());
        ASSERT_NE(pad, nullptr);
        EXPECT_TRUE(pad->Name() == "Controller #10");
        EXPECT_EQ(pad->NScenes(), 4);
    }
};

TEST_F(ZWaveDiscoveryTest, ResetFindsTheMeshAndARestartKeepsIt) {
    CLightingKeypad leviton(3035, 0, CQMString("Leviton"));
    for (int i = 0; i < 4; ++i) leviton.AddScene(1);
    CLightingServer::AddTemplate(leviton);
    StartHouse(kHouse);
    bus->SetTraceOn(1);
    bus->Reset();
    ASSERT_TRUE(PassUntil([&] { return TraceCount("Discovery completed successfully!") == 2 && Quiet(); }));
    const std::vector<std::string> sent = Commands();
    EXPECT_EQ(sent.front(), ">DE");
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2011, Z-Wave Thermostat #5, 1)"));
    EXPECT_TRUE(TraceHas("  New node discovered: #5"));
    for (const char* text : {"Device class to discover: Switch", "Device class to discover: Dimmer", "Device class to discover: Controller"})
        EXPECT_TRUE(TraceHas(text)) << text;
    ExpectThermostatOnNode5();
    ExpectLightingNodes();
    // The controller's buttons are read before the next controller is searched.
    const auto at = [&](const std::string& line) { return std::find(sent.begin(), sent.end(), line) - sent.begin(); };
    EXPECT_LT(at(">N10SE133,2,4"), at(">?FI0,2,0,2"));
    EXPECT_LT(at(">N10SE45,2,1"), at(">N10SE133,2,1"));
    // The core saves what changed on its next idle pass.
    Passes(2);

    StartHouse(kHouse);
    ExpectThermostatOnNode5();
    ExpectLightingNodes();
    // A second reset finds nothing new.
    CCallLog::Clear();
    bus->Reset();
    ASSERT_TRUE(PassUntil([&] { return TraceCount("Discovery completed successfully!") == 4 && Quiet(); }));
    EXPECT_FALSE(CCallLog::Contains("AddNewComponent("));
    EXPECT_EQ(Lights()->NSubDevices(), 3);
    Passes(2);

    // A house without the link leaves out what was found on it.
    ASSERT_TRUE(LoadHouse(QM_ZWAVEDRV_PLUGIN, R"({ "components": [ { "name": "Lights", "type": 3035 } ] })"));
    EXPECT_EQ(system->ComponentByName("Z-Wave Thermostat #5"), nullptr);
    EXPECT_TRUE(TraceHas("added component \"Z-Wave Thermostat #5\" was on link \"ZWave\", which the house no longer has"));
}

}  // namespace
}  // namespace qmtest
