#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "drivers/energydrv/sim/ted5000simulator.h"
#include "drivers/energydrv/ted5000.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/plugins/systemcomponentdef.h"

// A core of its own for each test, in step mode on the fake clock, with energydrv loaded and a
// TED 5000 "Energy" whose house entry names the simulator's loopback port.
class EnergyTest : public qmtest::PluginCoreTest {
protected:
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulator it talks to
    }

    void Start() {
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kTcp, 0);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_ENERGYDRV_PLUGIN, R"({ "trace": true, "components": [ { "name": "Energy", "type": 23000,
            "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(wire->Port()) + " } } ] }"));
        monitor = Component<CTED5000>("Energy");
        ASSERT_NE(monitor, nullptr);
        system->StartStepping();
        ASSERT_TRUE(CommUntil([&] { return wire->Connections() == 1; }));
    }

    template <typename F>
    auto OnSim(F f) {
        auto lock = wire->Lock();
        return f(sim);
    }
    int Requests(const std::string& path) {
        return OnSim([&](qmtest::Ted5000Simulator& s) { return s.Count(path); });
    }
    // The fake clock moves on, then passes run until done() holds.
    bool AfterMs(std::uint32_t ms, const std::function<bool()>& done) {
        clock.Advance(ms);
        return PassUntil(done);
    }
    // Bytes as the comm thread hands them over.
    void Chunk(const std::string& bytes) {
        monitor->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    static constexpr const char* kSecond = "/history/secondhistory.xml?COUNT=2";
    static constexpr const char* kMinute = "/history/minutehistory.xml?COUNT=2";
    static constexpr const char* kHour = "/history/hourlyhistory.xml?COUNT=2";

    qmtest::Ted5000Simulator sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CTED5000* monitor = nullptr;
};
