#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/vauxdrv/sim/vauxlattis.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"

// The plug-in loaded by a core of its own in step mode, one Vaux Lattis on its own line with the
// simulated units at the other end. The first idle pass and its answers are done.
class VauxTest : public qmtest::PluginCoreTest {
protected:
    using Lines = std::vector<std::string>;

    // The units as they stand when the port opens; zones whose index is in tabs stand on a tab.
    void Start(const std::vector<int>& tabs = {}) {
        ASSERT_TRUE(wire.IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + wire.DevicePath() + R"(" }, "links": [ ],
  "components": [ { "name": "Lattis", "type": 10032, "serial": { "port": "COM1" } } ] })";
        ASSERT_TRUE(LoadHouse(QM_VAUXDRV, house));
        system->StartStepping();
        vaux = system->AudioZoneCtlr(0);
        ASSERT_NE(vaux, nullptr);
        port = dynamic_cast<CDeviceInterface*>(vaux);
        for (int i = 0; i < vaux->MaxSources(); ++i) vaux->Source(i)->SetInputConfigured(1);
        for (int index : tabs) CTabLayoutManager::Instance().AddTabID(vaux->Zone(index)->ID());
        system->IdlePass();
        Settle();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the units it talks to
    }

    Lines Sent() {
        auto lock = wire.Lock();
        return lattis.Lines();
    }
    // Comm and idle passes until the units took the command (and a few more for their answer).
    bool SentNow(const std::string& command) {
        const int before = Count(command);
        if (!PassUntil([&] { return Count(command) > before; })) return false;
        Settle();
        return true;
    }
    int Count(const std::string& command) {
        auto lock = wire.Lock();
        return lattis.Count(command);
    }
    // Passes with real pauses, for answers to arrive or for what must not happen.
    void Settle() {
        for (int i = 0; i < 30; ++i) {
            system->CommPass();
            system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A status line the units send on their own.
    void Report(const std::vector<int>& fields) {
        ASSERT_TRUE(wire.Send(qmtest::VauxLattis::Status(fields)));
        Settle();
    }
    void Feed(const std::string& bytes) {
        port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    bool Logged(const std::string& call) { return CCallLog::Contains(call); }
    CAudioZone* Zone(int i) { return vaux->Zone(i); }

    qmtest::VauxLattis lattis;
    qmtest::DeviceWire wire{lattis, qmtest::DeviceWire::Transport::kSerial};
    CAudioZoneCtlr* vaux = nullptr;
    CDeviceInterface* port = nullptr;
};
