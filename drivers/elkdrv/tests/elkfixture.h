#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "drivers/elkdrv/elkm1controller.h"
#include "drivers/elkdrv/elkoutput.h"
#include "drivers/elkdrv/sim/elkm1simulator.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/takenlines.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with an ELK M1 "Panel" on the
// simulated panel's pseudo-terminal, its login PIN 4321. The panel has area 1 "Main Floor" with
// zones 1 "Front Door" (definition 1), 2 "Back Door" (3, perimeter) and 3 "Hall Motion" (5,
// interior, at 85 - 60 = 25 degrees), area 2 "Garage" with zone 4 "Garage Door" (definition 'R',
// 34), zone 6 of definition 'S' (none the driver takes), and the user codes 001234 and 004321.
class ELKTest : public PluginCoreTest {
protected:
    void TearDown() override { StopCore(); }

    void SetUpPanel() {
        auto lock = sim.Lock();
        sim.AreaAt(1).name = "Main Floor";
        sim.AreaAt(2).name = "Garage";
        const struct {
            int zone;
            const char* name;
            char definition;
            int area;
        } zones[] = {{1, "Front Door", '1', 1}, {2, "Back Door", '3', 1}, {3, "Hall Motion", '5', 1}, {4, "Garage Door", 'R', 2}, {6, "Odd", 'S', 2}};
        for (const auto& z : zones) {
            sim.ZoneAt(z.zone).name = z.name;
            sim.ZoneAt(z.zone).definition = z.definition;
            sim.ZoneAt(z.zone).area = z.area;
        }
        sim.ZoneAt(3).temperature = 85;
        sim.AddUserCode("001234");
        sim.AddUserCode("004321");
    }

    // The core on the panel's line; reset: the house asks the panel for its configuration.
    void Start(bool reset = true) {
        ASSERT_TRUE(sim.IsOpen());
        SetUpPanel();
        ASSERT_TRUE(LoadHouse(QM_ELKDRV_PLUGIN, R"({ "trace": true, "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "Panel", "type": 1008, "serial": { "port": "COM1" }, "reset": )" + (reset ? "true" : "false") +
                                                    R"(, "settings": { "loginPin": "4321" } } ] })"));
        panel = Component<CELKM1Controller>("Panel");
        ASSERT_NE(panel, nullptr);
        system->StartStepping();
    }
    // Started and every request of the connect answered: the status requests, the log, and with
    // a reset the names, definitions and areas.
    void StartLearned(bool reset = true) {
        Start(reset);
        ASSERT_TRUE(Quiet());
    }

    // Comm and idle passes until nothing is queued or awaited and every report was handled.
    bool Quiet(int ceilingMs = 30000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
        while (std::chrono::steady_clock::now() < until) {
            system->CommPass();
            system->IdlePass();
            if (!panel->HasCommand() && !panel->Waiting()) {
                system->IdlePass();
                return true;
            }
            if (panel->Waiting()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    // Bytes as the panel would send them, handled on the idle pass that follows.
    void Feed(const std::string& bytes) {
        panel->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        system->IdlePass();
    }
    void Report(const std::string& code, const std::string& data) { Feed(ELKM1Simulator::Packet(code, data)); }

    // The packets the panel took since the last Taken(), without CR LF; how often a command came.
    std::vector<std::string> Lines() { return taken.Lines(); }
    void Taken() { taken.Taken(); }
    int Count(const std::string& code) { return taken.Count(code); }

    CSecPartition* Area(int number) { return panel->PartitionByCtlrID(number); }
    CSecZone* ZoneNumber(int number) { return panel->ZoneByCtlrID(number); }

    ELKM1Simulator sim;
    CELKM1Controller* panel = nullptr;
    TakenLines<ELKM1Simulator> taken{sim};
};

}  // namespace qmtest
