#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/matrixdrv/sim/matrixsimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

// A core of its own in step mode on the fake clock, with matrixdrv loaded from a house file: a
// Matrix line on a pseudo-terminal with the controller's simulator at the far end, a controller
// on it and the internal tuner on input 1.
class MatrixTest : public qmtest::PluginCoreTest {
protected:
    static constexpr const char* kTunerOnInput1 =
        R"(, "sources": [ { "name": "IN 1", "component": "FM Tuner" } ] },
                  { "name": "FM Tuner", "type": 11006 })";

    void SetUp() override { Start(10024, kTunerOnInput1); }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulator it talks to
    }

    // The house: the controller of the type on the line, its entry ended by more (its sources,
    // more components). Settled once the first idle pass's "MGCF" went out and was answered.
    void Start(int typeId, const std::string& more) {
        StopCore();
        wire.reset();
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_MATRIXDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "links": [ { "name": "Matrix", "interface": 15, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Matrix", "type": )" + std::to_string(typeId) + R"(, "link": "Matrix")" + more + " ] }"));
        matrix = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("Matrix"));
        port = system->LinkByName("Matrix");
        ASSERT_TRUE(matrix && port);
        tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("FM Tuner"));
        system->StartStepping();
        ASSERT_TRUE(Took("MGCF"));
        Passes(10);
    }

    template <typename F>
    auto Sim(F f) {
        auto lock = wire->Lock();
        return f(sim);
    }
    std::vector<std::string> Lines() { return Sim([](auto& s) { return s.lines; }); }
    int CountOf(const std::string& line) { return Sim([&](auto& s) { return s.Count(line); }); }
    // Passes until the simulator took the line (times times in all).
    bool Took(const std::string& line, int times = 1) {
        return PassUntil([&] { return CountOf(line) >= times; });
    }
    // The action has the driver send these lines and no more, once the line is quiet again. The
    // simulator reads the line on a thread of its own, so its lines may come after the passes.
    void ExpectSends(const std::function<void()>& action, const std::vector<std::string>& expected) {
        const std::size_t before = Lines().size();
        action();
        PassUntil([&] { return Lines().size() >= before + expected.size(); });
        Passes(30);
        const std::vector<std::string> all = Lines();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), expected);
    }
    // Bytes as the line would deliver them, straight to the port.
    int Feed(const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    bool Logged(const char* name, CAudioZone* zone, int value) const {
        return CCallLog::Contains(Call(name, zone->ID(), value));
    }
    CAudioZone* Zone(int number) { return matrix->Zone(number - 1); }

    qmtest::MatrixSimulator sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CAudioZoneCtlr* matrix = nullptr;
    CDeviceInterface* port = nullptr;
    CAudioTuner* tuner = nullptr;
};
