#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/russounddrv/sim/rnetbus.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"

// The plug-in loaded by a core of its own in step mode: the RNET link on a pseudo-terminal with
// the simulated bus on its far end, and the house's components on the link. Start returns with
// the link up (the bus said something) and the first polls gone.
class RNETTest : public qmtest::PluginCoreTest {
protected:
    using Bytes = qmtest::RNETBus::Bytes;
    static constexpr const char* kController = R"({ "name": "CAV", "type": 10001, "link": "RNET", "address": 1 })";

    // Reads or changes the bus under its lock.
    template <typename F>
    auto Bus(F read) {
        auto lock = wire.Lock();
        return read();
    }

    void Start(const std::string& components = kController) {
        ASSERT_TRUE(wire.IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + wire.DevicePath() + R"(" },
  "links": [ { "name": "RNET", "interface": 8, "serial": { "port": "COM1" } } ],
  "components": [ )" + components + " ] }";
        ASSERT_TRUE(LoadHouse(QM_RUSSOUNDDRV, house));
        system->StartStepping();
        link = system->LinkByName("RNET");
        ASSERT_NE(link, nullptr);
        controller = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("CAV"));
        // Any byte brings the link up, which empties the queues; the first polls follow.
        // A line that starts has seen none of what the bus sent or took before.
        injected = Line()->GetStatistics().nBytesReceived + 1 - static_cast<long long>(Bus([&] { return bus.bytesOut; }));
        takenBefore = Bus([&] { return bus.bytesIn; }) - static_cast<std::size_t>(Line()->GetStatistics().nBytesSent);
        ASSERT_TRUE(wire.Send(std::string(1, '\0')));
        ASSERT_TRUE(PassUntil([&] { return Line()->ConnectionState() == CBridge::kConnected; })) << TraceLog();
        Drain();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }

    CBridge* Line() { return link->CommThread(); }
    std::vector<Bytes> Messages() {
        return Bus([&] { return bus.messages; });
    }
    std::size_t Mark() { return Messages().size(); }
    std::vector<Bytes> Since(std::size_t mark) {
        const std::vector<Bytes> all = Messages();
        return std::vector<Bytes>(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
    }
    // Passes until the line is quiet: every byte either side sent has been taken by the other (a
    // line that starts may find more, left from before), and nothing more went for a few passes
    // (bounded in real time; a held message stays held).
    void Settle() {
        int quiet = 0;
        for (int i = 0; i < 3000 && (i < 10 || quiet < 5); ++i) {
            system->CommPass();
            system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            quiet = Quiet() ? quiet + 1 : 0;
        }
    }
    bool Quiet() {
        const CBridge::Statistics counts = Line()->GetStatistics();
        return Bus([&] {
            return !bus.Pending() && bus.bytesIn >= static_cast<std::size_t>(counts.nBytesSent) + takenBefore &&
                   counts.nBytesReceived >= static_cast<long long>(bus.bytesOut) + injected;
        });
    }
    // Lets every queue run dry: the clock moves past each wait and the status hold.
    void Drain(int steps = 30) {
        for (int i = 0; i < steps; ++i) {
            clock.Advance(260);
            Settle();
        }
    }
    // Bytes from the bus, once the link took them.
    void Report(const std::string& bytes) {
        const int before = Line()->GetStatistics().nBytesReceived;
        injected += static_cast<long long>(bytes.size());
        ASSERT_TRUE(wire.Send(bytes));
        ASSERT_TRUE(PassUntil([&] {
            return Line()->GetStatistics().nBytesReceived >= before + static_cast<int>(bytes.size());
        }));
        Settle();
    }
    // The zone as the bus keeps it.
    qmtest::RNETBus::Zone BusZone(int zone, int controllerId = 0) {
        return Bus([&] { return bus.ZoneAt(controllerId, zone); });
    }
    bool Logged(const std::string& call) { return CCallLog::Contains(call); }
    CAudioZone* Zone(int i) { return controller->Zone(i); }
    CAudioTuner* Tuner(const char* name) { return dynamic_cast<CAudioTuner*>(system->ComponentByName(name)); }
    // The message body after the address (bytes 1 to the last before the checksum).
    static Bytes Inner(const Bytes& message) {
        return message.size() < 3 ? Bytes() : Bytes(message.begin() + 1, message.end() - 2);
    }

    qmtest::RNETBus bus;
    qmtest::DeviceWire wire{bus, qmtest::DeviceWire::Transport::kSerial};
    CDeviceInterface* link = nullptr;
    CAudioZoneCtlr* controller = nullptr;
    // Bytes the tests put on the line as the bus's, besides its answers.
    long long injected = 0;
    std::size_t takenBefore = 0;
};
