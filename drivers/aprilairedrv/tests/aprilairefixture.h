#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "drivers/aprilairedrv/aprilaire.h"
#include "drivers/aprilairedrv/aprilaireinterface.h"
#include "drivers/aprilairedrv/sim/aprilairesimulator.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/remotelines.h"
#include "varkel/links/bridge.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with an Aprilaire network on the
// simulated thermostats' pseudo-terminal: by default the 8800 "Hall" at address 3 and the 8870
// "Den" at 12, both in the house file and on the network.
class AprilaireTest : public PluginCoreTest {
protected:
    static constexpr int kHall = 3;
    static constexpr int kDen = 12;
    using Thermostats = std::vector<std::pair<int, int>>;  // address, model

    void TearDown() override { StopCore(); }

    static std::string Entry(const std::string& name, int model, int address) {
        return R"({ "name": ")" + name + R"(", "type": )" + std::to_string(model == 8800 ? 2016 : 2001) + R"(, "link": "Aprilaire", "address": )" +
               std::to_string(address) + " }";
    }
    // The simulator holds the thermostats; the house file names those in `house` and asks for a
    // search when `reset`. The first comm pass opens the line, which connects the network.
    void Start(const Thermostats& onNetwork = {{kHall, 8800}, {kDen, 8870}}, bool inHouse = true, bool reset = false) {
        ASSERT_TRUE(sim.IsOpen());
        std::string components;
        for (const auto& [address, model] : onNetwork) {
            {
                auto lock = sim.Lock();
                sim.Add(address, model);
            }
            if (inHouse) components += (components.empty() ? "" : ", ") + Entry(address == kHall ? "Hall" : address == kDen ? "Den" : "T" + std::to_string(address), model, address);
        }
        Load(components, reset);
    }
    void Load(const std::string& components, bool reset) {
        ASSERT_TRUE(LoadHouse(QM_APRILAIREDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "Aprilaire", "interface": 1, "serial": { "port": "COM1" }, "trace": true, )" + peerListener + R"("reset": )" +
                                                       (reset ? "true" : "false") + R"( } ], "components": [ )" + components + " ] }"));
        bus = dynamic_cast<CAprilaireInterface*>(system->LinkByName("Aprilaire"));
        ASSERT_NE(bus, nullptr);
        system->StartStepping();
        system->CommPass();
    }
    CAprilaire* At(int address) { return bus->ThermostatByAddress(address); }
    AprilaireNetworkSimulator::Thermostat Device(int address) {
        auto lock = sim.Lock();
        return *sim.At(address);
    }
    void SetDevice(int address, const std::function<void(AprilaireNetworkSimulator::Thermostat&)>& change) {
        auto lock = sim.Lock();
        change(*sim.At(address));
    }
    std::vector<std::string> Queued() {
        std::vector<std::string> texts;
        for (const CAprilaireInterface::Line& line : bus->CommandQueue()) texts.push_back(line.text);
        return texts;
    }
    bool IsQueued(const std::string& text) {
        const std::vector<std::string> texts = Queued();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void Feed(const std::string& bytes) { bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size())); }
    // The lines the network took since the last Taken(), without their CR.
    std::vector<std::string> Lines() {
        auto lock = sim.Lock();
        return LinesFrom(sim.Lines(), m_nSeen);
    }
    void Taken() {
        auto lock = sim.Lock();
        m_nSeen = sim.Lines().size();
    }
    int Count(const std::string& line) {
        auto lock = sim.Lock();
        return sim.Count(line);
    }
    // Passes until done() holds, the fake clock moving on: past an answer's quiet time while a
    // line is out and answered or nothing is out, and past the poll gap once the network took
    // every line and a few passes went by without an answer.
    bool Drive(const std::function<bool()>& done) {
        int waited = 0;
        return PassUntil([&] {
            if (done()) return true;
            const int state = bus->LineState();
            if (state == CAprilaireInterface::kIdle || state == CAprilaireInterface::kAnswered) {
                Advance(CAprilaireInterface::kAnsweredQuietMs + 1);
                if (state == CAprilaireInterface::kIdle && bus->CommandQueue().empty() && bus->PeerQueue().empty()) Advance(bus->PollGapMs());
                waited = 0;
            } else if (AllTaken() && ++waited == 20) {
                Advance(bus->PollGapMs());
                waited = 0;
            }
            return false;
        });
    }
    // The network took every line the bridge wrote.
    bool AllTaken() {
        auto lock = sim.Lock();
        return static_cast<int>(sim.Lines().size()) >= bus->CommThread()->GetStatistics().nSends;
    }
    bool DataOK(int address) { return At(address) && At(address)->DataValid(); }

    AprilaireNetworkSimulator sim;
    CAprilaireInterface* bus = nullptr;
    // The link's peer listener as the house file gives it ("peer": {...}, with its comma), or none.
    std::string peerListener;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
