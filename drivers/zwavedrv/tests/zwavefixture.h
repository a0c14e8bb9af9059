#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drivers/zwavedrv/ZWave_LevitonCOM.h"
#include "drivers/zwavedrv/ZWave_LevitonCOM_States.h"
#include "drivers/zwavedrv/sim/levitonsimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "zwavetestclients.h"

namespace qmtest {

inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The plug-in in a core of its own (step mode, fake clock) with the Leviton interface on the
// simulator's pseudo-terminal and, when asked, test components on it.
class ZWaveTest : public PluginCoreTest {
protected:
    ZWaveTest() : lightsDef(3035, "Lights", "", 0, 0), thermostatDef(2011, "Thermostat", "Thermostat ID", 0, 0) {}
    void TearDown() override { StopCore(); }

    void Start(bool withLights = false, int thermostatNode = 0) {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_ZWAVEDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "ZWave", "interface": 54, "serial": { "port": "COM1" } } ], "components": [] })"));
        bus = dynamic_cast<CZWaveLevitonCOM*>(system->LinkByName("ZWave"));
        ASSERT_NE(bus, nullptr);
        bus->SetTraceOn(1);
        if (withLights) {
            lights = new ZWaveTestLights(&lightsDef);
            lights->bus = bus;
            system->AddComponent(lights, 1);
            bus->AddClient(lights);
        }
        if (thermostatNode) {
            thermostat = new ZWaveTestThermostat(&thermostatDef);
            thermostat->bus = bus;
            thermostat->SetDeviceNetID(thermostatNode);
            system->AddComponent(thermostat, 4);
            bus->AddClient(thermostat);
        }
        system->StartStepping();
    }
    // A house of the interface and the plug-in's own components, as its owner writes it: the
    // components' JSON entries (each with "link": "ZWave").
    void StartHouse(const std::string& components, bool stepping = true) {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_ZWAVEDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "ZWave", "interface": 54, "serial": { "port": "COM1" } } ], "components": [ )" + components + " ] }"));
        bus = dynamic_cast<CZWaveLevitonCOM*>(system->LinkByName("ZWave"));
        ASSERT_NE(bus, nullptr);
        if (stepping) system->StartStepping();
    }
    template <typename T>
    T* Component(const std::string& name) {
        return dynamic_cast<T*>(system->ComponentByName(name));
    }
    std::vector<std::string> Commands() {
        auto lock = sim.Lock();
        return std::vector<std::string>(sim.Commands().begin() + static_cast<long>(m_nSeen), sim.Commands().end());
    }
    void ClearCommands() {
        auto lock = sim.Lock();
        m_nSeen = sim.Commands().size();
    }
    int StateID() { return bus->CurrentState() ? bus->CurrentState()->ID() : -1; }
    bool Quiet() { return StateID() == CZWaveLevitonCOM::kIdle && bus->NQueued() == 0; }
    // The machine in a state as if its command had just gone out.
    void Sent(const std::string& text, int target) {
        bus->GotoState(CZWaveLevitonCOM::kIdle);
        CZWaveLevitonCOM::Command command(text, target);
        bus->SendCommand(&command);
    }
    // Lines handed to the receive path as the interface sends them.
    void Receive(const std::string& bytes) {
        bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // Passes until the interface has taken n more commands and the link is quiet.
    bool PassUntilCommands(std::size_t n) {
        return PassUntil([&] { return Commands().size() >= n && Quiet(); });
    }
    bool TraceHas(const std::string& text) { return TraceLog().find(text) != std::string::npos; }

    LevitonSimulator sim;
    CSystemComponentDef lightsDef;
    CSystemComponentDef thermostatDef;
    CZWaveLevitonCOM* bus = nullptr;
    ZWaveTestLights* lights = nullptr;
    ZWaveTestThermostat* thermostat = nullptr;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
