#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "drivers/anthemdrv/sim/anthemsimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audiosystem.h"
#include "varkel/audiotuner.h"
#include "varkel/audiozonectlr.h"
#include "varkel/calllog.h"
#include "varkel/deviceinterface.h"

// A core of its own in step mode on the fake clock, with anthemdrv loaded from a house file: the
// Anthem link on a pseudo-terminal with the D2 simulator at the far end, the processor and its
// tuner on the link.
class AnthemTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_ANTHEMDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "links": [ { "name": "Anthem", "interface": 33, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "D2", "type": 10035, "link": "Anthem" },
                  { "name": "Tuner", "type": 11020, "link": "Anthem" } ] })"));
        controller = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("D2"));
        tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("Tuner"));
        port = system->LinkByName("Anthem");
        ASSERT_TRUE(controller && tuner && port);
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
    bool Took(const std::string& line, int times = 1) {
        return PassUntil([&] { return CountOf(line) >= times; });
    }
    int Feed(const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // A reply line as if the processor had sent it, handed to the clients on the idle pass.
    void Reply(const std::string& line) {
        Feed(line + "\n");
        system->IdlePass();
    }
    static bool Asserted(const char* source, int line) {
        return CCallLog::Contains("AssertWrap(" + std::string(source) + ", " + std::to_string(line) + ")");
    }
    CAudioZone* Zone(int number) { return controller->Zone(number - 1); }

    // The processor's scales: zone 1, and zones 2 and 3.
    struct Scale {
        double minDB, maxDB, curve;
    };
    static constexpr Scale kMain = {-95.5, 10.0, 40.0};
    static constexpr Scale kZone = {-62.5, 0.0, 25.0};
    static double SentDB(const Scale& s, int percent) {
        return std::trunc(2 * CAudioSystem::PCTToDB(percent, s.minDB, s.maxDB, s.curve)) / 2 + 0.0;
    }
    static int Percent(const Scale& s, double dB) { return CAudioSystem::DBToPCT(dB, s.minDB, s.maxDB, s.curve); }
    static std::string VolumeLine(int zone, double dB) {
        char text[32];
        std::snprintf(text, sizeof text, dB >= 0 ? "P%dVM+%.1f" : "P%dVM%.1f", zone, dB);
        return text;
    }

    qmtest::AnthemSimulator sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CAudioZoneCtlr* controller = nullptr;
    CAudioTuner* tuner = nullptr;
    CDeviceInterface* port = nullptr;
};
