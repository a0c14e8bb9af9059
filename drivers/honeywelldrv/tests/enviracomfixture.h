#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/honeywelldrv/enviracom.h"
#include "drivers/honeywelldrv/enviracominterface.h"
#include "drivers/honeywelldrv/sim/enviracomsimulator.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/remotelines.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with an Enviracom interface on the
// simulated bus's pseudo-terminal and the thermostats "Hall" at instance 5 and "Den" at 7.
class EnviracomTest : public PluginCoreTest {
protected:
    static constexpr int kHall = 5;
    static constexpr int kDen = 7;

    void TearDown() override { StopCore(); }

    // The first comm pass opens the line, which connects the interface; nothing is sent yet.
    void Start(int zoning = 0) {
        ASSERT_TRUE(sim.IsOpen());
        {
            auto lock = sim.Lock();
            sim.Add(kHall);
            sim.Add(kDen);
        }
        ASSERT_TRUE(LoadHouse(QM_HONEYWELLDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "Enviracom", "interface": 2, "option": )" + std::to_string(zoning) + R"(, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Hall", "type": 2002, "link": "Enviracom", "address": 5 },
                  { "name": "Den", "type": 2002, "link": "Enviracom", "address": 7 } ] })"));
        bus = dynamic_cast<CEnviracomInterface*>(system->LinkByName("Enviracom"));
        ASSERT_NE(bus, nullptr);
        bus->SetTraceOn(1);
        system->StartStepping();
        system->CommPass();
    }
    // Start and every thermostat polled until it reported all it is asked for; with simple
    // zoning the mode comes with the next query of the system switch, a minute later.
    void StartPolled(int zoning = 0) {
        Start(zoning);
        ASSERT_TRUE(DriveUntilQuiet());
        if (zoning == 0) {
            Advance(CEnviracomInterface::kZoningQueryMs + 1);
            ASSERT_TRUE(DriveUntilQuiet());
        }
        ASSERT_EQ(At(kHall)->GetState().hvacState, 1);
        ASSERT_EQ(At(kDen)->GetState().hvacState, 1);
    }
    CEnviracom* At(int instance) { return bus->Thermostat(instance); }
    EnviracomSimulator::Thermostat Device(int instance) {
        auto lock = sim.Lock();
        return *sim.At(instance);
    }
    void SetDevice(int instance, const std::function<void(EnviracomSimulator::Thermostat&)>& change) {
        auto lock = sim.Lock();
        change(*sim.At(instance));
    }
    // Bytes as the interface would send them, decoded on the idle pass that follows.
    void Feed(const std::string& bytes) {
        bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        system->IdlePass();
    }
    // The lines the bus took since the last Taken().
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
    // Comm and idle passes until nothing is queued and every answer was decoded.
    bool DriveUntilQuiet() {
        if (!PassUntil([&] { return !bus->HasCommand(); })) return false;
        system->IdlePass();
        return true;
    }
    static std::string Text(const std::string& line) { return line.substr(0, line.size() - 2); }

    EnviracomSimulator sim;
    CEnviracomInterface* bus = nullptr;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
