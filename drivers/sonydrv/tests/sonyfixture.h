#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "drivers/sonydrv/sim/sony400sim.h"
#include "drivers/sonydrv/sim/sonycavsim.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/dvdplayer.h"

// A core of its own for each test, in step mode on the fake clock, with sonydrv loaded and the
// changer and the receiver, each on its own pseudo-terminal with its simulator at the far end.
class SonyTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        changerWire = std::make_unique<qmtest::DeviceWire>(changerSim, qmtest::DeviceWire::Transport::kSerial);
        receiverWire = std::make_unique<qmtest::DeviceWire>(receiverSim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(changerWire->IsOpen() && receiverWire->IsOpen());
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulators it talks to
    }

    // Builds the house (again: a restart reads what the last core saved) and opens the ports.
    void Start() {
        ASSERT_TRUE(LoadHouse(QM_SONYDRV, R"({ "ports": { "COM1": ")" + changerWire->DevicePath() +
                                                R"(", "COM2": ")" + receiverWire->DevicePath() + R"(" },
  "components": [ { "name": "Changer", "type": 18003, "serial": { "port": "COM1" } },
                  { "name": "Receiver", "type": 10073, "serial": { "port": "COM2" } } ] })"));
        changer = dynamic_cast<CDVDPlayer*>(system->ComponentByName("Changer"));
        receiver = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("Receiver"));
        ASSERT_NE(changer, nullptr);
        ASSERT_NE(receiver, nullptr);
        system->StartStepping();
        system->CommPass();
    }

    template <typename Sim, typename F>
    auto With(qmtest::DeviceWire& wire, Sim& sim, F f) {
        auto lock = wire.Lock();
        return f(sim);
    }
    template <typename F>
    auto Changer(F f) { return With(*changerWire, changerSim, f); }
    template <typename F>
    auto Receiver(F f) { return With(*receiverWire, receiverSim, f); }


    qmtest::Sony400Simulator changerSim;
    qmtest::SonyCAVSimulator receiverSim;
    std::unique_ptr<qmtest::DeviceWire> changerWire;
    std::unique_ptr<qmtest::DeviceWire> receiverWire;
    CDVDPlayer* changer = nullptr;
    CAudioZoneCtlr* receiver = nullptr;
};
