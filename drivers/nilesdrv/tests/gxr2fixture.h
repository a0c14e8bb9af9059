#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/nilesdrv/sim/gxr2unit.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/serverclient.h"

// The plug-in loaded by a core of its own in step mode, one GXR2 on its own line with the
// simulated unit at the other end. Start returns once the zones and sources are in step.
class GXR2Test : public qmtest::PluginCoreTest {
protected:
    using Lines = std::vector<std::string>;

    // components come before the GXR2, whose entry takes gxr2Fields (its sources) too.
    void Start(const std::string& components = "", const std::string& gxr2Fields = "") {
        ASSERT_TRUE(wire.IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + wire.DevicePath() + R"(" }, "links": [ ],
  "components": [ )" + components + R"({ "name": "GXR2", "type": 10087, "serial": { "port": "COM1" }, "reset": true)" +
                                  gxr2Fields + "} ] }";
        ASSERT_TRUE(LoadHouse(QM_NILESDRV, house));
        system->StartStepping();
        gxr2 = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("GXR2"));
        ASSERT_NE(gxr2, nullptr);
        port = dynamic_cast<CDeviceInterface*>(gxr2);
        std::string lastSource;
        {
            auto lock = wire.Lock();
            lastSource = "src,2," + std::to_string(unit.sources.size() - 1);
        }
        ASSERT_TRUE(PassUntil([&] { return Count(lastSource) == 1; })) << TraceLog();
        Settle();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the unit it talks to
    }

    template <typename F>
    auto Unit(F read) {
        auto lock = wire.Lock();
        return read();
    }
    Lines Sent() {
        auto lock = wire.Lock();
        return unit.Lines();
    }
    // What went since the mark.
    Lines SentSince(std::size_t mark) {
        const Lines sent = Sent();
        return Lines(sent.begin() + static_cast<long>(std::min(mark, sent.size())), sent.end());
    }
    int Count(const std::string& command) {
        auto lock = wire.Lock();
        return unit.Count(command);
    }
    bool SentNow(const std::string& command) {
        const int before = Count(command);
        if (!PassUntil([&] { return Count(command) > before; })) return false;
        Settle();
        return true;
    }
    // Passes with real pauses, for answers to arrive or for what must not happen.
    void Settle() {
        for (int i = 0; i < 30; ++i) {
            system->CommPass();
            system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Lines the unit sends on its own.
    void Report(const std::string& bytes) {
        ASSERT_TRUE(wire.Send(bytes));
        Settle();
    }
    void Feed(const std::string& bytes) {
        port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    bool Logged(const std::string& call) { return CCallLog::Contains(call); }
    CAudioZone* Zone(int i) { return gxr2->Zone(i); }
    // A panel shows the zone's keypad from now on (the controller takes note a second later).
    void Watch(int i) {
        Zone(i)->KeypadClients().push_back(&panel);
        gxr2->NotifyClientsChanged();
        clock.Advance(1001);
        Settle();
    }

    qmtest::GXR2Unit unit;
    qmtest::DeviceWire wire{unit, qmtest::DeviceWire::Transport::kSerial};
    CAudioZoneCtlr* gxr2 = nullptr;
    CDeviceInterface* port = nullptr;
    CServerClient panel{1};
};
