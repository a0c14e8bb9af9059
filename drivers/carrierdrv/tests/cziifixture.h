#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/carrierdrv/interfaceczii_com.h"
#include "drivers/carrierdrv/interfacecziistates.h"
#include "drivers/carrierdrv/sim/comfortzonesimulator.h"
#include "drivers/carrierdrv/thermostatczii.h"
#include "tests/support/plugincoretest.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with the ComfortZone II interface on
// the simulated master's pseudo-terminal, and the house's zone thermostats on it.
class CZIITest : public PluginCoreTest {
protected:
    void TearDown() override { StopCore(); }

    // The house with the components' JSON entries, each with "link": "CZII"; nothing runs yet.
    void LoadCZII(const std::string& components = "", bool reset = false) {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_CARRIERDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "CZII", "interface": 60, "serial": { "port": "COM1" }, "trace": true, "reset": )" +
                                                          (reset ? "true" : "false") + R"( } ], "components": [ )" + components + " ] }"));
        bus = dynamic_cast<CInterfaceCZII_COM*>(system->LinkByName("CZII"));
        ASSERT_NE(bus, nullptr);
    }
    void StartHouse(const std::string& components = "", bool reset = false) {
        LoadCZII(components, reset);
        if (bus) system->StartStepping();
    }
    static std::string Zone(const char* name, int zone) {
        return R"({ "name": ")" + std::string(name) + R"(", "type": 2013, "link": "CZII", "address": )" + std::to_string(zone) + " }";
    }
    CThermostatCZII* ThermostatNamed(const std::string& name) { return Component<CThermostatCZII>(name); }

    // What the master took since the last Forget().
    std::vector<std::string> Frames() {
        auto lock = sim.Lock();
        const std::vector<std::string> texts = sim.FrameTexts();
        return std::vector<std::string>(texts.begin() + static_cast<long>(std::min(m_nSeen, texts.size())), texts.end());
    }
    void Forget() {
        auto lock = sim.Lock();
        m_nSeen = sim.Frames().size();
    }
    bool Took(const std::string& text) {
        const std::vector<std::string> frames = Frames();
        return std::find(frames.begin(), frames.end(), text) != frames.end();
    }
    int StateID() { return bus->CurrentState() ? bus->CurrentState()->ID() : -1; }
    bool Quiet() { return StateID() == CInterfaceCZII_COM::kIdle && bus->NQueued() == 0; }
    // Passes until done() holds; while no request is outstanding the fake clock moves on, past
    // the send gap and to the next status query.
    bool PollUntil(const std::function<bool()>& done) {
        return PassUntil([&] {
            if (done()) return true;
            if (StateID() == CInterfaceCZII_COM::kIdle) Advance(100);
            return false;
        });
    }
    bool PollUntilTook(const std::string& text) {
        return PollUntil([&] { return Took(text) && StateID() == CInterfaceCZII_COM::kIdle; });
    }
    // The machine in a state as if the command had just gone out.
    void Sent(int function, CDataBlockCZII* row, int target) {
        bus->GotoState(CInterfaceCZII_COM::kIdle);
        CInterfaceCZII_COM::Command command(function, row, target);
        bus->SendCommand(&command);
    }
    // Bytes handed to the receive path as the master sends them.
    void Receive(const std::vector<std::uint8_t>& bytes) { bus->ProcessIncomingData(bytes.data(), static_cast<int>(bytes.size())); }

    ComfortZoneSimulator sim;
    CInterfaceCZII_COM* bus = nullptr;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
