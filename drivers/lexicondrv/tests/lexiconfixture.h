#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/lexicondrv/sim/lexiconsimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

// A core of its own in step mode on the fake clock, with lexicondrv loaded from a house file:
// the receiver on a pseudo-terminal with the RV-5 simulator at the far end, and the internal tuner
// wired to the receiver's "Tuner" input.
class LexiconTest : public qmtest::PluginCoreTest {
protected:
    using Body = std::vector<std::uint8_t>;

    void SetUp() override {
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_LEXICONDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "components": [ { "name": "Lexicon", "type": 10088, "serial": { "port": "COM1" },
                    "sources": [ { "name": "Tuner", "component": "FM Tuner" }, { "name": "CD" }, { "name": "DVD" } ] },
                  { "name": "FM Tuner", "type": 11046 } ] })"));
        receiver = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("Lexicon"));
        tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("FM Tuner"));
        ASSERT_TRUE(receiver && tuner);
        port = dynamic_cast<CDeviceInterface*>(receiver);
        main = receiver->Zone(0);
        zone2 = receiver->Zone(1);
        system->StartStepping();
        // The connection's queries 92, 90, 94 and their answers.
        ASSERT_TRUE(Took({0x83, 0x0B, 0x94}));
        Passes(30);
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
    int Packets() { return Sim([](auto& s) { return static_cast<int>(s.packets.size()); }); }
    Body PacketAt(int i) { return Sim([&](auto& s) { return s.packets.at(static_cast<std::size_t>(i)); }); }
    int CountOf(const Body& body) { return Sim([&](auto& s) { return s.Count(body); }); }
    // Passes until the simulator took the packet (times times in all).
    bool Took(const Body& body, int times = 1) {
        return PassUntil([&] { return CountOf(body) >= times; });
    }
    bool Send(const std::string& bytes) { return wire->Send(bytes); }
    bool Logged(const char* name, CAudioZone* zone, int value) const {
        return CCallLog::Contains(Call(name, zone->ID(), value));
    }
    int Feed(const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    static Body Pair(std::uint8_t x, std::uint8_t y) { return {0x82, 0x0B, x, y}; }
    static Body Short(std::uint8_t code) { return {0x83, 0x0B, code}; }

    qmtest::LexiconSimulator sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CAudioZoneCtlr* receiver = nullptr;
    CAudioTuner* tuner = nullptr;
    CDeviceInterface* port = nullptr;
    CAudioZone* main = nullptr;
    CAudioZone* zone2 = nullptr;
};
