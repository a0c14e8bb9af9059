#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "drivers/irrigationdrv/huntersrc.h"
#include "drivers/irrigationdrv/rain8net.h"
#include "drivers/irrigationdrv/rain8netinterface.h"
#include "drivers/irrigationdrv/sim/huntersimulator.h"
#include "drivers/irrigationdrv/sim/rain8netsimulator.h"
#include "tests/support/plugincoretest.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with the Hunter controller "Garden" on
// the simulated interface and the Rain8net network "Rain8" on the simulated network, each with the
// components the test gives as house-file entries.
class IrrigationTest : public PluginCoreTest {
protected:
    using Command = HunterSimulator::Command;

    void TearDown() override { StopCore(); }

    static std::string Zones(std::initializer_list<std::pair<const char*, int>> zones) {
        std::string text;
        for (const auto& [name, number] : zones)
            text += std::string(text.empty() ? "" : ", ") + R"({ "name": ")" + name + R"(", "id": )" + std::to_string(number) + " }";
        return R"("zones": [ )" + text + " ]";
    }
    // The Hunter with three zones.
    static std::string HunterEntry() {
        return R"({ "name": "Garden", "type": 7003, "serial": { "port": "COM1" }, "trace": true, )" +
               Zones({{"Front Lawn", 0}, {"Back Lawn", 1}, {"Roses", 2}}) + " }";
    }
    static std::string UnitEntry(const std::string& name, int address, const std::string& zones) {
        return R"({ "name": ")" + name + R"(", "type": 7002, "link": "Rain8", "address": )" + std::to_string(address) + ", " + zones + " }";
    }
    // Two units: 1 with zones 0 and 2, 2 with zone 0.
    static std::string UnitEntries() {
        return UnitEntry("North", 1, Zones({{"Hedge", 0}, {"Beds", 2}})) + ", " + UnitEntry("South", 2, Zones({{"Orchard", 0}}));
    }

    // The house; the first comm pass opens the lines.
    void Start(const std::string& components) {
        ASSERT_TRUE(hunterSim.IsOpen() && rain8Sim.IsOpen());
        {
            auto lock = rain8Sim.Lock();
            rain8Sim.AddUnit(1);
            rain8Sim.AddUnit(2);
        }
        ASSERT_TRUE(LoadHouse(QM_IRRIGATIONDRV_PLUGIN, R"({ "ports": { "COM1": ")" + hunterSim.DevicePath() + R"(", "COM2": ")" +
                                                           rain8Sim.DevicePath() + R"(" },
  "links": [ { "name": "Rain8", "interface": 9, "serial": { "port": "COM2" }, "trace": true } ], "components": [ )" + components + " ] }"));
        bus = dynamic_cast<CRain8netInterface*>(system->LinkByName("Rain8"));
        system->StartStepping();
        system->CommPass();
    }
    CHunterSRC* Hunter() { return Component<CHunterSRC>("Garden"); }
    CRain8net* Unit(const std::string& name) { return Component<CRain8net>(name); }
    static CIrrigationZone* Zone(CIrrigationSystem* system, const char* name) { return system->ZoneByName(CQMString(name)); }

    // Waters the zone for that long, as the scheduler does.
    static void Run(CIrrigationSystem* system, CIrrigationZone* zone, int seconds) {
        zone->SetActive(1);
        zone->SetSecondsRemaining(seconds);
        system->SetZoneState(zone, 1);
    }
    // Passes until done() holds, the clock moving 100 ms at each, as the polls need.
    bool Until(const std::function<bool()>& done) {
        return PassUntil([&] {
            Advance(100);
            return done();
        });
    }
    int Taken(const Command& command) {
        auto lock = hunterSim.Lock();
        return hunterSim.Count(command);
    }
    // Passes until the interface took the command (each goes out three times) that often.
    bool HunterTook(const Command& command, int times = 3) {
        return Until([&] { return Taken(command) >= times; });
    }
    int Messages(const std::string& message) {
        auto lock = rain8Sim.Lock();
        return rain8Sim.Count(message);
    }
    bool NetworkTook(const std::string& message, int times = 1) {
        return Until([&] { return Messages(message) >= times; });
    }
    bool Logged(const std::string& call) const { return CCallLog::Contains(call); }
    bool LogUntil(const std::string& call) {
        return Until([&] { return CCallLog::Contains(call); });
    }

    HunterSimulator hunterSim;
    Rain8netSimulator rain8Sim;
    CRain8netInterface* bus = nullptr;
};

}  // namespace qmtest
