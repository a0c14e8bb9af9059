#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "drivers/sonydrv/sim/sonyvplsim.h"
#include "drivers/sonydrv/sim/sonyvw100netsim.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/displays/display.h"

// A core of its own for each test, in step mode on the fake clock, with sonydrv loaded and a
// projector of the type the test names: a serial one on a pseudo-terminal with the projector's
// simulator at the far end, the network one on a loopback port of the network simulator.
class ProjectorTest : public qmtest::PluginCoreTest {
protected:
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulators it talks to
    }

    // A serial projector (19019, 19020 or 19006) named "Projector".
    void StartSerial(int type) {
        if (!serialWire) serialWire = std::make_unique<qmtest::DeviceWire>(serialSim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(serialWire->IsOpen());
        Build(R"({ "ports": { "COM1": ")" + serialWire->DevicePath() + R"(" }, "components": [
            { "name": "Projector", "type": )" + std::to_string(type) + R"(, "serial": { "port": "COM1" } } ] })");
    }
    // The network projector named "Projector" at a port; extra is more of its house entry.
    void StartNetwork(int port, const std::string& extra = "") {
        Build(R"({ "components": [ { "name": "Projector", "type": 19005,
            "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(port) + "}" + extra + " } ] }");
    }
    // Both kinds in one house: a VW85 "Projector" on the pseudo-terminal, a VW100 "Network" on
    // the network simulator.
    void StartBoth() {
        serialWire = std::make_unique<qmtest::DeviceWire>(serialSim, qmtest::DeviceWire::Transport::kSerial);
        OpenNetworkWire();
        ASSERT_TRUE(serialWire->IsOpen());
        Build(R"({ "ports": { "COM1": ")" + serialWire->DevicePath() + R"(" }, "components": [
            { "name": "Projector", "type": 19020, "serial": { "port": "COM1" } },
            { "name": "Network", "type": 19005, "tcp": { "host": "127.0.0.1", "port": )" +
              std::to_string(netWire->Port()) + " } } ] }");
    }
    void OpenNetworkWire(int port = 0) {
        netWire = std::make_unique<qmtest::DeviceWire>(netSim, qmtest::DeviceWire::Transport::kTcp, port);
        ASSERT_TRUE(netWire->IsOpen());
    }

    void Build(const std::string& house) {
        ASSERT_TRUE(LoadHouse(QM_SONYDRV, house));
        projector = dynamic_cast<CDisplay*>(system->ComponentByName("Projector"));
        ASSERT_NE(projector, nullptr);
        system->StartStepping();
        system->CommPass();
    }
    CDeviceInterface* Port() const { return dynamic_cast<CDeviceInterface*>(projector); }

    template <typename F>
    auto Serial(F f) {
        auto lock = serialWire->Lock();
        return f(serialSim);
    }
    template <typename F>
    auto Network(F f) {
        auto lock = netWire->Lock();
        return f(netSim);
    }
    // The fake clock moves on, then passes run until done() holds.
    bool AfterMs(std::uint32_t ms, const std::function<bool()>& done) {
        clock.Advance(ms);
        return PassUntil(done);
    }
    bool Traced(const std::string& text) const { return TraceCount(text) > 0; }
    std::string Event(int number) const { return "RegisterEvent(" + std::to_string(projector->ID()) + ", " + std::to_string(number) + ", 0)"; }

    qmtest::SonyVPLSimulator serialSim;
    qmtest::SonyVW100NetSimulator netSim;
    std::unique_ptr<qmtest::DeviceWire> serialWire;
    std::unique_ptr<qmtest::DeviceWire> netWire;
    CDisplay* projector = nullptr;
};
