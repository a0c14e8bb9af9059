#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "drivers/nexusdrv/sim/nexussimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audiosystem.h"
#include "varkel/audiotuner.h"
#include "varkel/audiozonectlr.h"
#include "varkel/calllog.h"
#include "varkel/deviceinterface.h"

// A core of its own in step mode on the fake clock, with nexusdrv loaded from a house file: the
// Nexus link on a pseudo-terminal with the C-6 simulator at the far end, a controller of the
// given type and the tuners on the link. The first pass of polls is left to the test.
class NexusTest : public qmtest::PluginCoreTest {
protected:
    void Build(int controllerType = 10037, const std::string& tuners = R"({ "name": "Tuner", "type": 11026, "link": "Nexus" })") {
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_NEXUSDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "links": [ { "name": "Nexus", "interface": 36, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "C6", "type": )" + std::to_string(controllerType) + R"(, "link": "Nexus" })" +
                                                 (tuners.empty() ? "" : ", " + tuners) + " ] }"));
        controller = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("C6"));
        tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("Tuner"));
        port = system->LinkByName("Nexus");
        ASSERT_TRUE(controller && port);
        system->StartStepping();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulator it talks to
    }

    template <typename F>
    auto Sim(F f) {
        auto lock = wire->Lock();
        return f(sim);
    }
    int CountOf(const std::string& line) { return Sim([&](auto& s) { return s.Count(line); }); }
    int Lines() { return Sim([](auto& s) { return static_cast<int>(s.lines.size()); }); }
    std::string LineAt(int i) { return Sim([&](auto& s) { return s.lines.at(static_cast<std::size_t>(i)); }); }
    // Passes until the simulator took the line (times times in all).
    bool Took(const std::string& line, int times = 1) {
        return PassUntil([&] { return CountOf(line) >= times; });
    }
    // Lets the first pass go out and be answered: the tuner's channel line at once, the polls
    // once the hold-back after it has passed (polls do not restart it).
    void SettleFirstPass() {
        Passes(3);
        clock.Advance(1001);
        ASSERT_TRUE(Took("S" + TwoDigits(controller->NZones()) + "?"));
        Passes(5);
    }
    bool Send(const std::string& text) { return wire->Send(qmtest::NexusSimulator::Reply(text)); }
    int Feed(const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    static bool Asserted(const char* source, int line) {
        return CCallLog::Contains("AssertWrap(" + std::string(source) + ", " + std::to_string(line) + ")");
    }
    static std::string TwoDigits(int n) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d", n);
        return text;
    }
    // The percent and attenuation the controller's scale gives.
    static int Percent(int attenuation) { return CAudioSystem::DBToPCT(-attenuation, -79.0, 0.0, 125.0); }
    static int Attenuation(int percent) { return -static_cast<int>(CAudioSystem::PCTToDB(percent, -79.0, 0.0, 125.0)); }

    qmtest::NexusSimulator sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CAudioZoneCtlr* controller = nullptr;
    CAudioTuner* tuner = nullptr;
    CDeviceInterface* port = nullptr;
};
