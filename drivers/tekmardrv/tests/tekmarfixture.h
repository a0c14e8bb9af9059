#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/tekmardrv/Tekmar_COM_States.h"
#include "drivers/tekmardrv/Tekmar_Interface_COM.h"
#include "drivers/tekmardrv/Tekmar_TStat.h"
#include "drivers/tekmardrv/sim/tekmarsimulator.h"
#include "tests/support/plugincoretest.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with the Tekmar interface on the
// simulated gateway's pseudo-terminal, and the house's thermostats on it.
class TekmarTest : public PluginCoreTest {
protected:
    void TearDown() override { StopCore(); }

    // The components' JSON entries, each with "link": "Tekmar"; with reset, the house asks for the
    // link's reset.
    void StartHouse(const std::string& components = "", bool reset = false) {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_TEKMARDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "Tekmar", "interface": 56, "serial": { "port": "COM1" }, "trace": true, "reset": )" +
                                                       (reset ? "true" : "false") + R"( } ], "components": [ )" + components + " ] }"));
        bus = dynamic_cast<CInterfaceTekmar_COM*>(system->LinkByName("Tekmar"));
        ASSERT_NE(bus, nullptr);
        bus->SetTraceOn(1);
        system->StartStepping();
    }
    static std::string Thermostat(const char* name, int address) {
        return R"({ "name": ")" + std::string(name) + R"(", "type": 2012, "link": "Tekmar", "address": )" + std::to_string(address) + " }";
    }
    CThermostatTekmar* ThermostatNamed(const std::string& name) { return Component<CThermostatTekmar>(name); }

    // What the gateway took since the last Forget().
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
    bool Quiet() { return StateID() == CInterfaceTekmar_COM::kIdle && bus->NQueued() == 0; }
    // Passes until done() holds, the fake clock moving on to the next status query whenever
    // the link is quiet.
    bool PollUntil(const std::function<bool()>& done) {
        return PassUntil([&] {
            if (done()) return true;
            if (Quiet()) Advance(100);
            return false;
        });
    }
    // Until the gateway took the frame and the link is quiet.
    bool PollUntilTook(const std::string& text) {
        return PollUntil([&] { return Took(text) && Quiet(); });
    }
    // The machine in a state as if the command had just gone out.
    void Sent(int type, CTekmarMethod* method, int target) {
        bus->GotoState(CInterfaceTekmar_COM::kIdle);
        CInterfaceTekmar_COM::Command command(type, method, target);
        bus->SendCommand(&command);
    }
    // Bytes handed to the receive path as the gateway sends them.
    void Receive(const std::string& bytes) {
        bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    TekmarSimulator sim;
    CInterfaceTekmar_COM* bus = nullptr;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
