/*
 * Builds the complete path for the tests, from a house file through the plug-in and a serial wire
 * to the simulator, and keeps two views of the one switcher object: controller and port. Tests
 * select through the first, and can push bytes straight into the second with Feed, without the
 * wire.
 */
#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/chanvisiondrv/sim/p1420simulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

// A core of its own in step mode on the fake clock, with chanvisiondrv loaded from a house file:
// the switcher on a pseudo-terminal with the P-1420 simulator at the far end.
class ChannelVisionTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        // The wire has to exist first, because its device path is written into the house file as
        // COM1.
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_CHANVISIONDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "components": [ { "name": "Switcher", "type": 10036, "serial": { "port": "COM1" },
                    "sources": [ { "name": "Input 2" }, { "name": "Input 6" } ] } ] })"));
        switcher = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("Switcher"));
        // A cross-cast between two sibling bases; it gives null unless the object has both.
        port = dynamic_cast<CDeviceInterface*>(switcher);
        ASSERT_TRUE(switcher && port);
        system->StartStepping();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulator it talks to
    }

    // The result is returned by value, so it stays valid after the lock is released.
    template <typename F>
    auto Sim(F f) {
        auto lock = wire->Lock();
        return f(sim);
    }
    std::vector<std::string> Selections() { return Sim([](auto& s) { return s.selections; }); }
    bool Took(std::size_t count) {
        return PassUntil([&] { return Selections().size() >= count; });
    }
    int Feed(const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // Both indexes count from zero: Select(3, 5) is output 4 and input 6.
    bool Select(int output, int input) { return switcher->SetActiveSource(switcher->Zone(output), switcher->Source(input)) == 1; }

    // Declared before the wire that uses it, so it is destroyed after it.
    qmtest::P1420Simulator sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CAudioZoneCtlr* switcher = nullptr;
    CDeviceInterface* port = nullptr;
};
