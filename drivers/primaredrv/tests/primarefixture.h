#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "drivers/primaredrv/sim/primaresimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

// The plug-in loaded by a core of its own in step mode, one Primare on its own line with the
// simulator at the other end.
class PrimareTest : public qmtest::PluginCoreTest {
protected:
    using Request = qmtest::PrimareSimulator::Request;

    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" }, "links": [ ],
  "components": [ { "name": "Primare", "type": 10082, "serial": { "port": "COM1" } } ] })";
        ASSERT_TRUE(LoadHouse(QM_PRIMAREDRV, house));
        system->StartStepping();
        primare = system->AudioZoneCtlr(0);
        ASSERT_NE(primare, nullptr);
        port = dynamic_cast<CDeviceInterface*>(primare);
        ASSERT_NE(port, nullptr);
        zone = primare->Zone(0);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulator it talks to
    }

    std::size_t Sent() const { return sim.Requests().size(); }
    std::string Wire(std::size_t i) const { return sim.Requests().at(i).wire; }
    // Comm passes until the simulator took count frames and the link read their answers.
    bool Exchange(std::size_t count) {
        if (!CommUntil([&] { return Sent() >= count; }) || !sim.WaitForRequests(count)) return false;
        CommQuietly();
        return true;
    }
    // A few passes with real pauses, for what must not happen (or has yet to arrive).
    void CommQuietly(bool idle = false) {
        for (int i = 0; i < 30; ++i) {
            system->CommPass();
            if (idle) system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool Logged(const char* name, int value) const {
        return CCallLog::Contains(Call(name, zone->ID(), value));
    }
    static std::string Bytes(std::initializer_list<int> bytes) {
        std::string text;
        for (int b : bytes) text.push_back(static_cast<char>(b));
        return text;
    }

    qmtest::PrimareSimulator sim;
    CAudioZoneCtlr* primare = nullptr;
    CDeviceInterface* port = nullptr;
    CAudioZone* zone = nullptr;
};
