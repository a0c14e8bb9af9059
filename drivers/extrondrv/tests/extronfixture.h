#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/extrondrv/extron.h"
#include "drivers/extrondrv/sim/crosspointsimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"

// A core of its own in step mode on the fake clock, with extrondrv loaded from a house file: the
// switch on a pseudo-terminal with the CrossPoint simulator at the far end, inputs 1 to 3 wired.
class ExtronTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_EXTRONDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "components": [ { "name": "Matrix", "type": 10026, "serial": { "port": "COM1" },
                    "sources": [ { "name": "IN 1" }, { "name": "IN 2" }, { "name": "IN 3" } ] } ] })"));
        extron = Component<CExtron>("Matrix");
        ASSERT_TRUE(extron);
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
    std::vector<std::string> Commands() { return Sim([](auto& s) { return s.commands; }); }
    bool Took(std::size_t count) {
        return PassUntil([&] { return Commands().size() >= count && extron->QueuedCommands() == 0; });
    }
    int Feed(const std::string& bytes) {
        return extron->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    CAudioZone* Output(int n) { return extron->ZoneByLogicalID(n); }
    int SourceId(int index) { return extron->Source(index)->ID(); }
    bool Current(int output, int sourceId) { return Logged("RegisterCurrentSource", Output(output), sourceId); }
    bool Off(int output) { return CCallLog::Contains("RegisterIsOn(" + std::to_string(Output(output)->ID()) + ", 0, 1)"); }
    bool On(int output) { return CCallLog::Contains("RegisterIsOn(" + std::to_string(Output(output)->ID()) + ", 1, 1)"); }

    qmtest::CrossPointSimulator sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CExtron* extron = nullptr;
};
