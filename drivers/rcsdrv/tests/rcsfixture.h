#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/rcsdrv/rcsinterface.h"
#include "drivers/rcsdrv/rcststat.h"
#include "drivers/rcsdrv/sim/rcssimulator.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/remotelines.h"
#include "varkel/links/bridge.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with an RCS network on the simulated
// thermostats' pseudo-terminal: by default the TR16 "Hall" at address 12 and the TR40 "Den" at 5.
class RCSTest : public PluginCoreTest {
protected:
    static constexpr int kTR16 = 12;
    static constexpr int kTR40 = 5;

    void TearDown() override { StopCore(); }

    static std::string Thermostat(const std::string& name, int type, int address) {
        return R"({ "name": ")" + name + R"(", "type": )" + std::to_string(type) + R"(, "link": "RCS", "address": )" + std::to_string(address) + " }";
    }
    // The house as its owner writes it (with the house's further fields, each led by a comma),
    // the simulator holding the same thermostats; the first comm pass opens the line, which
    // connects the network.
    void Start(const std::vector<std::pair<int, bool>>& thermostats = {{kTR16, false}, {kTR40, true}}, const std::string& houseFields = "") {
        ASSERT_TRUE(sim.IsOpen());
        std::string components;
        for (const auto& [address, tr40] : thermostats) {
            {
                auto lock = sim.Lock();
                sim.Add(address, tr40);
            }
            components += (components.empty() ? "" : ", ") + Thermostat(tr40 ? "Den" : "Hall", tr40 ? 2005 : 2004, address);
        }
        ASSERT_TRUE(LoadHouse(QM_RCSDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "RCS", "interface": 6, "serial": { "port": "COM1" } } ], "components": [ )" + components + " ]" + houseFields + " }"));
        bus = dynamic_cast<CRCSInterface*>(system->LinkByName("RCS"));
        ASSERT_NE(bus, nullptr);
        bus->SetTraceOn(1);
        system->StartStepping();
        system->CommPass();
    }
    CRCSTStat* At(int address) { return bus->ThermostatByAddress(address); }
    int Id(int address) { return At(address)->ID(); }
    RCSNetworkSimulator::Thermostat Device(int address) {
        auto lock = sim.Lock();
        return *sim.At(address);
    }
    void SetDevice(int address, const std::function<void(RCSNetworkSimulator::Thermostat&)>& change) {
        auto lock = sim.Lock();
        change(*sim.At(address));
    }
    // The texts of the queued lines, in order.
    std::vector<std::string> Queued() {
        std::vector<std::string> texts;
        for (const CRCSCommand& command : bus->QueuedCommands()) texts.push_back(command.text);
        return texts;
    }
    void Feed(const std::string& bytes) { bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size())); }
    int ReceiveErrors() { return bus->CommThread()->GetStatistics().nReceiveErrors; }

    // The lines the network took since the last Taken(), without their CR.
    std::vector<std::string> Lines() {
        auto lock = sim.Lock();
        return LinesFrom(sim.Lines(), m_nSeen);
    }
    void Taken() {
        auto lock = sim.Lock();
        m_nSeen = sim.Lines().size();
    }
    // How often the network took the line, since it started.
    int Count(const std::string& line) {
        auto lock = sim.Lock();
        return sim.Count(line);
    }
    bool HasLine(const std::string& line) {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Passes until done() holds, the fake clock moving past the line's silence and pauses; a
    // reply that does not come is given up on once the network took every line sent and a few
    // passes went by.
    bool Drive(const std::function<bool()>& done) {
        int waited = 0;
        return PassUntil([&] {
            if (done()) return true;
            const bool allTaken = [&] {
                auto lock = sim.Lock();
                return static_cast<int>(sim.Lines().size()) >= bus->CommThread()->GetStatistics().nSends;
            }();
            if (!bus->Waiting()) {
                waited = 0;
                Advance(CRCSInterface::kSilenceMs);
            } else if (allTaken && ++waited == 10) {
                Advance(CRCSInterface::kReplyTimeoutMs + 1);
                waited = 0;
            }
            return false;
        });
    }
    bool DriveUntilLine(const std::string& line) {
        return Drive([&] { return HasLine(line); });
    }
    // Until nothing is queued or awaited: every line sent and answered.
    bool DriveUntilQuiet() {
        return Drive([&] { return !bus->HasQueuedCommands() && !bus->Waiting(); });
    }

    RCSNetworkSimulator sim;
    CRCSInterface* bus = nullptr;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
