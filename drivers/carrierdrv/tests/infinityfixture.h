#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/carrierdrv/carrierinterface.h"
#include "drivers/carrierdrv/carriertstat.h"
#include "drivers/carrierdrv/sim/infinitysimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/links/bridge.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with an Infinity interface on the
// simulated access module's pseudo-terminal.
class InfinityTest : public PluginCoreTest {
protected:
    void TearDown() override { StopCore(); }

    // The house as its owner writes it: the interface, with "reset" when discovery should run,
    // and the components' JSON entries (each with "link": "Infinity").
    void Start(const std::string& components = "", bool reset = false) {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_CARRIERDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "Infinity", "interface": 32, "serial": { "port": "COM1" })" + (reset ? R"(, "reset": true)" : "") +
                                                        R"( } ], "components": [ )" + components + " ] }"));
        bus = dynamic_cast<CCarrierInterface*>(system->LinkByName("Infinity"));
        ASSERT_NE(bus, nullptr);
        bus->SetTraceOn(1);
        system->StartStepping();
    }
    static std::string Zone(const std::string& name, int netId) {
        return R"({ "name": ")" + name + R"(", "type": 2008, "link": "Infinity", "address": )" + std::to_string(netId) + " }";
    }
    CCarrierTStat* Thermostat(int system, int zone) { return bus->ThermostatByNetID(system * 256 + zone); }

    // The lines the module took since the last call of Taken().
    std::vector<std::string> Lines() {
        auto lock = sim.Lock();
        return std::vector<std::string>(sim.Lines().begin() + static_cast<long>(std::min(m_nSeen, sim.Lines().size())), sim.Lines().end());
    }
    void Taken() {
        auto lock = sim.Lock();
        m_nSeen = sim.Lines().size();
    }
    bool HasLine(const std::string& line) {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Passes until done() holds; an answer that does not come is given up on the fake clock, once
    // the module has taken every line sent (it answers as it takes them) and a few passes went by.
    bool Drive(const std::function<bool()>& done) {
        int waited = 0;
        return PassUntil([&] {
            if (done()) return true;
            const bool allTaken = [&] {
                auto lock = sim.Lock();
                return static_cast<int>(sim.Lines().size()) >= bus->CommThread()->GetStatistics().nSends;
            }();
            waited = bus->PendingKey() >= 0 && allTaken ? waited + 1 : 0;
            if (waited == 10) {
                Advance(CCarrierInterface::kAnswerTimeoutMs);
                waited = 0;
            }
            return false;
        });
    }
    // Passes until the module took the line.
    bool DriveUntilLine(const std::string& line) {
        return Drive([&] { return HasLine(line); });
    }

    InfinitySimulator sim;
    CCarrierInterface* bus = nullptr;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
