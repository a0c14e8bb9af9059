#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/adcomdrv/sim/adcomsimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

// A core of its own in step mode on the fake clock, with adcomdrv loaded from a house file: the
// receiver on a pseudo-terminal with the GFR-700 simulator at the far end, every input wired up,
// and the internal tuner on the "Tuner" input.
class AdcomTest : public qmtest::PluginCoreTest {
protected:
    static constexpr std::uint32_t kNoPollMs = 0xFFFFFFFF;

    void SetUp() override {
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_ADCOMDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "components": [ { "name": "Adcom", "type": 10042, "serial": { "port": "COM1" },
                    "sources": [ { "name": "VID1" }, { "name": "VID2" }, { "name": "VID3" }, { "name": "VID4" },
                                 { "name": "CD" }, { "name": "Tuner", "component": "Tuner" } ] },
                  { "name": "Tuner", "type": 11030 } ] })"));
        receiver = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("Adcom"));
        tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("Tuner"));
        ASSERT_TRUE(receiver && tuner);
        port = dynamic_cast<CDeviceInterface*>(receiver);
        // The core's status poll would answer with the simulator's state at any moment, racing the
        // lines a test sends; the tests that want it call ProcessStatusQuery.
        port->SetStatusQueryPeriod(kNoPollMs);
        main = receiver->Zone(0);
        zone2 = receiver->Zone(1);
        system->StartStepping();
        ASSERT_TRUE(Took("V\0", 1));  // the connection's query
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
    std::vector<std::string> Commands() { return Sim([](auto& s) { return s.keys; }); }
    int Keys() { return static_cast<int>(Commands().size()); }
    std::string KeyAt(int i) { return Commands().at(static_cast<std::size_t>(i)); }
    int CountOf(const std::string& key) { return Sim([&](auto& s) { return s.Count(key); }); }
    // The key of two code bytes (a 0 byte among them, too).
    static std::string Key(char c1, char c2) { return std::string{c1, c2}; }
    bool Took(const char (&key)[3], int times) { return Took(std::string(key, 2), times); }
    bool Took(const std::string& key, int times = 1) {
        return PassUntil([&] { return CountOf(key) >= times; });
    }
    // Report lines from the receiver, unasked; passes until the last one is traced.
    void Report(const std::string& lines) {
        ASSERT_TRUE(wire->Send(lines));
        std::string last = lines.substr(0, lines.size() - 1);
        last = last.substr(last.rfind('\r') == std::string::npos ? 0 : last.rfind('\r') + 1);
        const std::string traced = "receive Adcom MSG: " + last;
        const int before = TraceCount(traced);
        ASSERT_TRUE(PassUntil([&] { return TraceCount(traced) > before; })) << last;
    }
    bool Logged(const char* name, CAudioZone* zone, int value) const {
        return CCallLog::Contains(Call(name, zone->ID(), value));
    }
    int Feed(const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    qmtest::AdcomSimulator sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CAudioZoneCtlr* receiver = nullptr;
    CAudioTuner* tuner = nullptr;
    CDeviceInterface* port = nullptr;
    CAudioZone* main = nullptr;
    CAudioZone* zone2 = nullptr;
};
