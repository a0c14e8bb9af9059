// The Video Storm, Xantech, Key Digital and Gefen plug-ins loaded by one core from one house
// file, each line on its pseudo-terminal with its device's simulator: the core's routes and
// levels reach the right device (and the right unit of the chain), and the devices' reports
// register the zones.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "drivers/gefendrv/sim/hdmimatrixsimulator.h"
#include "drivers/keydigitaldrv/sim/mswsimulator.h"
#include "drivers/videostormdrv/sim/chainsimulator.h"
#include "drivers/xantechdrv/sim/hd44simulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridge.h"
#include "varkel/links/deviceinterface.h"

namespace {

using Serial = qmtest::DeviceWire::Transport;
using Model = qmtest::VideoStormChain::Model;

class FourSwitches : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        chain.AddUnit(0, Model::kCRM84, 4);
        chain.AddUnit(1, Model::kCMX, 8);
        chain.AddUnit(2, Model::kCMX, 8);
        chain.AddVideoSwitch();
        hd44.Keypad(3, true, 2);
        msw.Panel(6, 4, false);
        for (qmtest::DeviceWire* wire : {&chainWire, &hd44Wire, &mswWire, &hdmiWire}) ASSERT_TRUE(wire->IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + chainWire.DevicePath() + R"(", "COM2": ")" +
                                  hd44Wire.DevicePath() + R"(", "COM3": ")" + mswWire.DevicePath() + R"(", "COM4": ")" +
                                  hdmiWire.DevicePath() + R"(" },
  "links": [ { "name": "Chain", "interface": 26, "serial": { "port": "COM1" } },
             { "name": "HDMI", "interface": 62, "serial": { "port": "COM4" } } ],
  "components": [ { "name": "CRM84", "type": 10027, "link": "Chain" },
                  { "name": "Den", "type": 10115, "link": "Chain", "address": 1 },
                  { "name": "Loft", "type": 10115, "link": "Chain", "address": 2 },
                  { "name": "Video", "type": 10028, "link": "Chain" },
                  { "name": "HD44", "type": 10068, "serial": { "port": "COM2" } },
                  { "name": "MSW", "type": 10030, "serial": { "port": "COM3" } },
                  { "name": "Gefen", "type": 10125, "link": "HDMI" } ] })";
        system = std::make_unique<CSystem>();
        CHouse parsed;
        std::string error;
        for (const char* plugin : {QM_VIDEOSTORMDRV, QM_XANTECHDRV, QM_KEYDIGITALDRV, QM_GEFENDRV})
            ASSERT_TRUE(system->LoadPlugIn(plugin)) << plugin;
        ASSERT_TRUE(ParseHouse(house, &parsed, &error)) << error;
        ASSERT_TRUE(system->BuildHouse(parsed));
        for (const char* name : {"CRM84", "Den", "Loft", "Video", "HD44", "MSW", "Gefen"}) {
            CAudioZoneCtlr* controller = Controller(name);
            ASSERT_TRUE(controller) << name;
            for (int i = 0; i < controller->MaxSources(); ++i) controller->Source(i)->SetInputConfigured(1);
        }
        system->StartStepping();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }

    CAudioZoneCtlr* Controller(const char* name) { return Component<CAudioZoneCtlr>(name); }
    template <typename Device, typename F>
    auto On(qmtest::DeviceWire& wire, Device& device, F f) {
        auto lock = wire.Lock();
        return f(device);
    }
    bool Registered(const char* call, CAudioZoneCtlr* controller, int output, int sourceIndex) {
        return Logged(call, controller->ZoneByLogicalID(output), controller->Source(sourceIndex)->ID());
    }

    qmtest::VideoStormChain chain;
    qmtest::HD44Simulator hd44{8};
    qmtest::MSWSimulator msw{8};
    qmtest::HDMIMatrixSimulator hdmi{4};
    qmtest::DeviceWire chainWire{chain, Serial::kSerial};
    qmtest::DeviceWire hd44Wire{hd44, Serial::kSerial};
    qmtest::DeviceWire mswWire{msw, Serial::kSerial};
    qmtest::DeviceWire hdmiWire{hdmi, Serial::kSerial};
};

TEST_F(FourSwitches, RoutesAndLevelsReachTheirDevicesAndTheReportsRegisterTheZones) {
    // The lines' first exchanges: the chain's report and the HD44's zone queries.
    ASSERT_TRUE(PassUntil([&] { return Traced(". >CTS") && On(hd44Wire, hd44, [](auto& d) { return d.commands.size(); }) >= 16u; }));
    EXPECT_TRUE(Registered("RegisterCurrentSource", Controller("HD44"), 3, 1));

    CAudioZoneCtlr* den = Controller("Den");
    CAudioZoneCtlr* loft = Controller("Loft");
    ASSERT_EQ(loft->SetActiveSource(loft->Zone(2), loft->Source(4)), 1);
    ASSERT_EQ(den->SetZoneVolume(den->Zone(0), 50), 1);
    ASSERT_EQ(Controller("MSW")->SetActiveSource(Controller("MSW")->Zone(1), Controller("MSW")->Source(6)), 1);
    ASSERT_EQ(Controller("Gefen")->SetActiveSource(Controller("Gefen")->Zone(3), Controller("Gefen")->Source(1)), 1);
    Controller("MSW")->ClientActivatedZone(Controller("MSW")->Zone(5));
    ASSERT_TRUE(PassUntil([&] {
        return On(chainWire, chain, [](auto& c) { return c.units[2].inputs[2] == 5 && c.units[1].levels[0] == 127; }) &&
               On(mswWire, msw, [](auto& d) { return d.inputs[1] == 7; }) &&
               On(hdmiWire, hdmi, [](auto& d) { return d.routes[3] == 2; });
    }));
    // Only the addressed units changed.
    EXPECT_TRUE(On(chainWire, chain, [](auto& c) { return c.units[1].inputs[2] == 0 && c.units[2].levels[0] == 0; }));
    EXPECT_TRUE(Registered("RegisterSourceIsOn", loft, 3, 4));
    EXPECT_TRUE(Registered("RegisterSourceIsOn", Controller("Gefen"), 4, 1));
    // The MSW's reports register its outputs, that of its front panel too.
    ASSERT_TRUE(PassUntil([&] { return Registered("RegisterCurrentSource", Controller("MSW"), 2, 6); }));
    ASSERT_TRUE(PassUntil([&] { return Registered("RegisterCurrentSource", Controller("MSW"), 6, 3); }));

    // A route made at the Den unit comes back with the next poll, for its unit only.
    On(chainWire, chain, [](auto& c) { return c.units[1].inputs[5] = 3; });
    // The poll's interval passes a step at a time, so that a command still in flight is answered
    // before the clock reaches its time-out.
    for (int step = 0; step < 30; ++step) {
        Advance(100);
        Passes(1);
    }
    Advance(1);
    den->ClientActivatedZone(den->Zone(0));
    ASSERT_TRUE(PassUntil([&] { return Registered("RegisterSourceIsOn", den, 6, 2); }));
    EXPECT_FALSE(Registered("RegisterSourceIsOn", loft, 6, 2));
}

TEST_F(FourSwitches, AChainThatStopsAnsweringIsMarkedAndRecoversWithTheNextAnswer) {
    CBridge* line = system->LinkByName("Chain")->CommThread();
    ASSERT_TRUE(PassUntil([&] { return Traced(". >CTS") && line->ConnectionState() == CBridge::kConnected; }));
    On(chainWire, chain, [](auto& c) { return c.silent = true; });
    CAudioZoneCtlr* den = Controller("Den");
    den->ClientActivatedZone(den->Zone(0));
    ASSERT_TRUE(PassUntil([&] { return On(chainWire, chain, [](auto& c) { return c.commands.size(); }) == 2u; }));
    Advance(5001);
    ASSERT_TRUE(PassUntil([&] { return line->ConnectionState() == CBridge::kNotResponding; }));
    EXPECT_TRUE(Traced(". No Ping Response"));
    On(chainWire, chain, [](auto& c) { return c.silent = false; });
    den->ClientActivatedZone(den->Zone(0));
    ASSERT_TRUE(PassUntil([&] { return line->ConnectionState() == CBridge::kConnected; }));
}

}  // namespace
