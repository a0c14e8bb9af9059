#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"

namespace qmtest {

// A core of its own in step mode on the fake clock, with a switch plug-in loaded from a house
// file: one switch that is its own port, on a pseudo-terminal with the device's simulator at the
// far end, its first inputs wired. The simulator keeps every command it took in `commands`.
template <typename Switch, typename Simulator>
class OwnPortSwitchTest : public PluginCoreTest {
protected:
    void Start(const char* plugin, int type, int wiredInputs) {
        wire = std::make_unique<DeviceWire>(sim, DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(plugin, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "components": [ { "name": "Matrix", "type": )" + std::to_string(type) + R"(, "serial": { "port": "COM1" } } ] })"));
        switcher = Component<Switch>("Matrix");
        ASSERT_TRUE(switcher);
        // Wired as the house's configuration would; some switches name their inputs only at Install.
        for (int i = 0; i < wiredInputs; ++i) switcher->Source(i)->SetInputConfigured(1);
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
    // Passes until the simulator took count commands and nothing is left queued.
    bool Took(std::size_t count) {
        return PassUntil([&] { return Commands().size() >= count && switcher->QueuedCommands() == 0; });
    }
    int Feed(const std::string& bytes) {
        return switcher->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<int>(bytes.size()));
    }
    CAudioZone* Output(int n) { return switcher->ZoneByLogicalID(n); }
    int SourceId(int index) { return switcher->Source(index)->ID(); }
    bool Current(int output, int sourceId) { return Logged("RegisterCurrentSource", Output(output), sourceId); }
    bool Off(int output) { return CCallLog::Contains("RegisterIsOn(" + std::to_string(Output(output)->ID()) + ", 0, 1)"); }
    bool On(int output) { return CCallLog::Contains("RegisterIsOn(" + std::to_string(Output(output)->ID()) + ", 1, 1)"); }

    Simulator sim;
    std::unique_ptr<DeviceWire> wire;
    Switch* switcher = nullptr;
};

}  // namespace qmtest
