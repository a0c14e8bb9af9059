#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/korbixdrv/bq2interface.h"
#include "drivers/korbixdrv/sim/bq2simulator.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with the converter link on the
// simulated converter's pseudo-terminal, and the keypads the house file names at their addresses.
class BQ2Test : public PluginCoreTest {
protected:
    void TearDown() override { StopCore(); }

    static std::string Keypad(int address) {
        return R"({ "name": "Keypad )" + std::to_string(address) + R"(", "type": 22000, "link": "Bus", "address": )" + std::to_string(address) + " }";
    }
    // The first comm pass opens the line, which connects the link. Further components follow
    // the keypads; keys of the house's own (its enrolled components) follow them.
    void Load(const std::vector<int>& keypads = {}, const std::string& more = "", const std::string& keys = "") {
        ASSERT_TRUE(sim.IsOpen());
        std::string components = more;
        for (int address : keypads) components += (components.empty() ? "" : ", ") + Keypad(address);
        ASSERT_TRUE(LoadHouse(QM_KORBIXDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "Bus", "interface": 59, "serial": { "port": "COM1", "baud": 57600 }, "trace": true } ],
  "components": [ )" + components + " ]" + (keys.empty() ? "" : ", " + keys) + " }"));
        bus = dynamic_cast<CBQ2Interface*>(system->LinkByName("Bus"));
        ASSERT_NE(bus, nullptr);
        system->StartStepping();
    }
    // Frames of the type the converter took.
    int Frames(std::uint8_t type) {
        auto lock = sim.Lock();
        return sim.Count(type);
    }
    std::vector<BQ2Simulator::Frame> TakenFrames() {
        auto lock = sim.Lock();
        return sim.frames;
    }
    void AddSimKeypad(int address, std::uint8_t firstIdentityByte = 0x40) {
        auto lock = sim.Lock();
        BQ2Simulator::Keypad keypad;
        keypad.address = address;
        for (std::size_t i = 0; i < keypad.identity.size(); ++i) keypad.identity[i] = static_cast<std::uint8_t>(firstIdentityByte + i);
        sim.keypads.push_back(keypad);
    }
    // Passes until the bus runs at the version the converter reported after its first restart.
    bool StartBus() {
        std::array<std::uint8_t, 4> version{};
        {
            auto lock = sim.Lock();
            version = sim.version.value_or(std::array<std::uint8_t, 4>{1, 0, 0, 0});
        }
        const std::uint32_t expected = static_cast<std::uint32_t>(version[0]) << 24 | version[1] << 16 | version[2] << 8 | version[3];
        return PassUntil([&] { return bus->Initialised() && bus->ConverterVersion() == expected; });
    }

    BQ2Simulator sim;
    CBQ2Interface* bus = nullptr;
};

// A bus fixture with two configuration clients the server host knows for the test's length,
// and the progress the configuration clients were told.
template <class Base>
class WithConfigClients : public Base {
protected:
    void SetUp() override {
        CServerHost::AddClient(&client);
        CServerHost::AddClient(&other);
    }
    void TearDown() override {
        CServerHost::RemoveClient(&client);
        CServerHost::RemoveClient(&other);
        Base::TearDown();
    }
    static bool Broadcast(const std::string& args) { return CCallLog::Contains("BroadcastConfigUpdate(" + args + ")"); }

    CServerClient client{7}, other{8};
};

}  // namespace qmtest
