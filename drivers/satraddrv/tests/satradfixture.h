#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "drivers/satraddrv/sim/polksimulator.h"
#include "drivers/satraddrv/sim/siriussimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/narrowtext.h"

// A core of its own for each test, in step mode on the fake clock, with satraddrv loaded from a
// house that holds both tuners, each on its own pseudo-terminal with its simulator at the far end.
class SatradTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        siriusWire = std::make_unique<qmtest::DeviceWire>(siriusSim, qmtest::DeviceWire::Transport::kSerial);
        polkWire = std::make_unique<qmtest::DeviceWire>(polkSim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(siriusWire->IsOpen() && polkWire->IsOpen());
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulators it talks to
    }

    void Start() {
        ASSERT_TRUE(LoadHouse(QM_SATRADDRV, R"({ "ports": { "COM1": ")" + siriusWire->DevicePath() +
                                                 R"(", "COM2": ")" + polkWire->DevicePath() + R"(" },
  "components": [ { "name": "Sirius", "type": 11048, "serial": { "port": "COM1" } },
                  { "name": "Polk", "type": 11017, "serial": { "port": "COM2" } } ] })"));
        sirius = dynamic_cast<CAudioTuner*>(system->ComponentByName("Sirius"));
        polk = dynamic_cast<CAudioTuner*>(system->ComponentByName("Polk"));
        ASSERT_NE(sirius, nullptr);
        ASSERT_NE(polk, nullptr);
        system->StartStepping();
        system->CommPass();
    }

    template <typename F>
    auto Sirius(F f) {
        auto lock = siriusWire->Lock();
        return f(siriusSim);
    }
    template <typename F>
    auto Polk(F f) {
        auto lock = polkWire->Lock();
        return f(polkSim);
    }

    static std::string Text(const CQMString& text) { return NarrowText(text); }

    qmtest::SiriusSimulator siriusSim;
    qmtest::PolkSimulator polkSim;
    std::unique_ptr<qmtest::DeviceWire> siriusWire;
    std::unique_ptr<qmtest::DeviceWire> polkWire;
    CAudioTuner* sirius = nullptr;
    CAudioTuner* polk = nullptr;
};
