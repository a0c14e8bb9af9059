#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/knxtapkodrv/KNX_TapkoCOM.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM_States.h"
#include "drivers/knxtapkodrv/sim/tapkosimulator.h"
#include "knxtestclient.h"
#include "tests/support/plugincoretest.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with a Tapko interface on the
// simulator's pseudo-terminal and a KNX test component on it.
class KnxTapkoTest : public PluginCoreTest {
protected:
    KnxTapkoTest() : clientDef(2014, "KNX Thermostat", "Thermostat ID", 0, 0) {}
    void TearDown() override { StopCore(); }

    // Builds the house and, with configure, runs the link until the module is configured; with
    // threads the core runs on its own threads instead.
    void Start(bool configure = true, bool threads = false) {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_KNXTAPKODRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "KNX", "interface": 72, "serial": { "port": "COM1" } } ], "components": [] })"));
        bus = dynamic_cast<CKNXTapkoCOM*>(system->LinkByName("KNX"));
        ASSERT_NE(bus, nullptr);
        client = new KnxTestClient(&clientDef);
        system->AddComponent(client, 4);
        bus->AddClient(client);
        if (threads) {
            system->Start();
            return;
        }
        system->StartStepping();
        if (configure) {
            // Both configuration rounds of the first connect, answered.
            ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 8 && Quiet(); }));
            ASSERT_EQ(bus->Configured(), 1);
            auto lock = sim.Lock();
            ClearCommands();
        }
    }
    // A house of the interface and the plug-in's own components, as its owner writes it: the
    // components' JSON entries (each with "link": "KNX"); runs the link until the module is
    // configured.
    void StartHouse(const std::string& components) {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_KNXTAPKODRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "KNX", "interface": 72, "serial": { "port": "COM1" } } ], "components": [ )" + components + " ] }"));
        bus = dynamic_cast<CKNXTapkoCOM*>(system->LinkByName("KNX"));
        ASSERT_NE(bus, nullptr);
        bus->SetTraceOn(1);
        system->StartStepping();
        ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 8 && Quiet(); }));
        auto lock = sim.Lock();
        ClearCommands();
    }
    template <typename T>
    T* Component(const std::string& name) {
        return dynamic_cast<T*>(system->ComponentByName(name));
    }
    std::vector<std::string> Commands() {
        auto lock = sim.Lock();
        return std::vector<std::string>(sim.Commands().begin() + static_cast<long>(m_nSeen), sim.Commands().end());
    }
    // Later calls of Commands() see only what follows; the caller holds the simulator's lock.
    void ClearCommands() { m_nSeen = sim.Commands().size(); }
    int StateID() { return bus->CurrentState() ? bus->CurrentState()->ID() : -1; }
    bool Quiet() { return StateID() == CKNXTapkoCOM::kIdle && bus->NQueued() == 0; }
    // Comm and idle passes until the module has taken n more commands.
    bool PassUntilCommands(std::size_t n) {
        return PassUntil([&] { return Commands().size() >= n; });
    }

    void QueueRead(const std::string& address) {
        KNXCommandParameter p;
        p.addressText = address;
        bus->QueueKNXCommand(CKNX_TapkoCOM_Command::kTRS, p, CKNXTapkoCOM::kStatusQuery);
    }
    void QueueSwitch(const std::string& address, int on) {
        KNXCommandParameter p;
        p.write.addressText = address;
        p.write.dptIndex = 0;
        p.write.value.bit = on;
        bus->QueueKNXCommand(CKNX_TapkoCOM_Command::kTDS, p, CKNXTapkoCOM::kConfig);
    }
    bool TraceHas(const std::string& text) { return TraceLog().find(text) != std::string::npos; }

    TapkoSimulator sim;
    CSystemComponentDef clientDef;
    CKNXTapkoCOM* bus = nullptr;
    KnxTestClient* client = nullptr;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
