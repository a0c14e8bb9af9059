#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "drivers/sunfiredrv/sim/sunfiretgr3sim.h"
#include "drivers/sunfiredrv/sim/sunfiretgr401sim.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"

// The plug-in loaded by a core of its own in step mode on the fake clock, from a house file with
// both generations: a first-generation link with its receiver and tuner on one simulator, a
// second-generation link with its receiver and both tuners on the other.
class SunfireTest : public qmtest::PluginCoreTest {
protected:
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulators it talks to
    }

    // The house as its owner writes it; extra401 adds to the second-generation receiver's entry.
    std::string House(const std::string& extra401 = "") const {
        return R"({ "ports": { "COM1": ")" + tgr3.DevicePath() + R"(", "COM2": ")" + tgr401.DevicePath() + R"(" },
  "links": [ { "name": "Sunfire", "interface": 41, "serial": { "port": "COM1" } },
             { "name": "Sunfire401", "interface": 47, "serial": { "port": "COM2" } } ],
  "components": [ { "name": "Receiver", "type": 10060, "link": "Sunfire" },
                  { "name": "Tuner", "type": 11032, "link": "Sunfire" },
                  { "name": "Receiver401", "type": 10086, "link": "Sunfire401")" + extra401 + R"( },
                  { "name": "Tuner401", "type": 11040, "link": "Sunfire401" },
                  { "name": "Sirius", "type": 11041, "link": "Sunfire401" } ] })";
    }

    // Builds the house and lets the links' first commands go and be answered; built (by a test
    // that builds it its own way) is false until it is.
    void Start(bool built = false) {
        ASSERT_TRUE(tgr3.IsOpen() && tgr401.IsOpen());
        if (!built) {
            ASSERT_TRUE(LoadHouse(QM_SUNFIREDRV_PLUGIN, House()));
        }
        receiver = Component<CAudioZoneCtlr>("Receiver");
        receiver401 = Component<CAudioZoneCtlr>("Receiver401");
        tuner = Component<CAudioTuner>("Tuner");
        tuner401 = Component<CAudioTuner>("Tuner401");
        sirius = Component<CAudioTuner>("Sirius");
        ASSERT_TRUE(receiver && receiver401 && tuner && tuner401 && sirius);
        system->StartStepping();
        ASSERT_TRUE(CommUntil([&] { return tgr3.Count("FBKON") == 1 && tgr401.Count("BCASTON") == 1; }));
        Settle();
    }

    template <typename T>
    T* Component(const char* name) {
        return dynamic_cast<T*>(system->ComponentByName(name));
    }
    // Comm and idle passes with real pauses, for answers to arrive or for what must not happen.
    void Settle(int passes = 30) {
        for (int i = 0; i < passes; ++i) {
            system->CommPass();
            system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Passes until the simulator has taken the command count times (once by default).
    template <typename Sim>
    bool Took(Sim& sim, const std::string& command, std::size_t count = 1) {
        return PassUntil([&] { return sim.Count(command) >= count; });
    }
    bool Logged(const std::string& call) { return PassUntil([&] { return CCallLog::Contains(call); }); }
    // A zone's power state as registered (the flag is always 1 here).
    static std::string IsOnCall(const CAudioZone* zone, int on) {
        return "RegisterIsOn(" + std::to_string(zone->ID()) + ", " + std::to_string(on) + ", 1)";
    }

    qmtest::SunfireTGR3Simulator tgr3;
    qmtest::SunfireTGR401Simulator tgr401;
    CAudioZoneCtlr* receiver = nullptr;
    CAudioZoneCtlr* receiver401 = nullptr;
    CAudioTuner* tuner = nullptr;
    CAudioTuner* tuner401 = nullptr;
    CAudioTuner* sirius = nullptr;
};
