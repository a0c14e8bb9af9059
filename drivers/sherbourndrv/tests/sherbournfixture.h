#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/sherbourndrv/sim/pt7010asimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

// A core of its own for each test, in step mode on the fake clock, with sherbourndrv loaded from
// a house file: the Sherbourn link on the simulator's pseudo-terminal, the PT-7010A on it with
// every input wired, and the internal tuner fed to its input 0.
class SherbournTest : public qmtest::PluginCoreTest {
protected:
    using Texts = std::vector<std::string>;
    using Zone = qmtest::Pt7010aSimulator::Zone;

    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulator it talks to
    }

    static std::string House(const std::string& device, int controllers = 1) {
        std::string components = R"({ "name": "Tuner", "type": 11008 })";
        for (int i = 1; i <= controllers; ++i)
            components += R"(, { "name": "PT)" + std::to_string(i) + R"(", "type": 10009, "link": "Sherbourn",
      "sources": [ { "name": "InternalTuner" }, { "name": "DVD" }, { "name": "SAT" }, { "name": "CD" },
                   { "name": "8 CHANNEL" } ] })";
        return R"({ "ports": { "COM1": ")" + device + R"(" },
  "links": [ { "name": "Sherbourn", "interface": 18, "serial": { "port": "COM1" } } ],
  "components": [ )" + components + " ] }";
    }

    // Builds the house, links the tuner and lets the first status queries go out and be answered.
    void Start(int controllers = 1) {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_SHERBOURNDRV, House(sim.DevicePath(), controllers)));
        pt = Component<CAudioZoneCtlr>("PT1");
        tuner = Component<CAudioTuner>("Tuner");
        ASSERT_TRUE(pt && tuner);
        port = system->LinkByName("Sherbourn");
        ASSERT_NE(port, nullptr);
        for (int i = 1; i <= controllers; ++i) Feed(Component<CAudioZoneCtlr>("PT" + std::to_string(i)));
        main = pt->Zone(0);
        zone2 = pt->Zone(1);
        system->StartStepping();
        ASSERT_TRUE(Exchange(2 * static_cast<std::size_t>(controllers)));
        if (controllers == 1) {
            ASSERT_EQ(sim.Commands(), (Texts{"14M", "14N"}));
        }
    }
    // The tuner feeds the controller's input 0, as the configuration sets it.
    void Feed(CAudioZoneCtlr* controller) {
        controller->Source(0)->SetSysCompID(tuner->ID());
        controller->NotifySourceConfigChanged(controller->Source(0));
    }

    std::size_t Sent() const { return sim.Commands().size(); }
    // Passes until the simulator took count commands, and its answers were read.
    bool Exchange(std::size_t count) {
        if (!PassUntil([&] { return Sent() >= count; }) || !sim.WaitForCommands(count)) return false;
        Quiet();
        return true;
    }
    // Passes with real pauses, for what must not happen (or what is still on the line).
    void Quiet() {
        for (int i = 0; i < 30; ++i) {
            system->CommPass();
            system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The commands sent after the first count.
    Texts SentAfter(std::size_t count) const {
        const Texts all = sim.Commands();
        return count < all.size() ? Texts(all.begin() + static_cast<std::ptrdiff_t>(count), all.end()) : Texts{};
    }
    // Bytes from the device, fed to the link as one delivery, on the test's thread.
    int Deliver(const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    qmtest::Pt7010aSimulator sim;
    CAudioZoneCtlr* pt = nullptr;
    CAudioTuner* tuner = nullptr;
    CDeviceInterface* port = nullptr;
    CAudioZone* main = nullptr;
    CAudioZone* zone2 = nullptr;
};
