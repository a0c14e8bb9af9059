#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"

namespace qmtest {

// A core of its own in step mode on the fake clock, with a line-port plug-in loaded from a house
// file: its link on a pseudo-terminal with the device's simulator at the far end, and the
// components given as house-file text on that link (named "Link").
template <typename Simulator>
class LinePortTest : public PluginCoreTest {
protected:
    bool BuildLink(const char* plugin, int interfaceId, const std::string& components) {
        wire = std::make_unique<DeviceWire>(sim, DeviceWire::Transport::kSerial);
        if (!wire->IsOpen() ||
            !LoadHouse(plugin, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "links": [ { "name": "Link", "interface": )" + std::to_string(interfaceId) +
                                   R"(, "serial": { "port": "COM1" } } ], "components": [ )" + components + " ] }"))
            return false;
        port = system->LinkByName("Link");
        system->StartStepping();
        return port != nullptr;
    }
    void TearDown() override {
        if (this->HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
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
    // Bytes as if the device had sent them, at once.
    int Feed(const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    static bool Asserted(const char* source, int line) {
        return CCallLog::Contains("AssertWrap(" + std::string(source) + ", " + std::to_string(line) + ")");
    }

    Simulator sim;
    std::unique_ptr<DeviceWire> wire;
    CDeviceInterface* port = nullptr;
};

}  // namespace qmtest
