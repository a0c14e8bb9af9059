#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "drivers/ademcodrv/ademcocontrollerfbp.h"
#include "drivers/ademcodrv/sim/vistasimulator.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/takenlines.h"
#include "varkel/links/bridge.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with a VISTA "Panel" on the simulated
// panel's pseudo-terminal (FBP: the 128FBP on both sides). The simulated panel has partition 1
// with zones 1-4 and user 1 with the code 1234 (the demo house's), and partition 2 with zone 17
// "Garage Door" and user 2 with 5678. Nothing goes to the panel until the clock brings the first
// status query.
class AdemcoTest : public PluginCoreTest {
protected:
    explicit AdemcoTest(bool fbp = false) : sim(fbp) {}
    void TearDown() override { StopCore(); }

    void Start() {
        ASSERT_TRUE(sim.IsOpen());
        {
            auto lock = sim.Lock();
            sim.SetUpDemoHouse("1234");
            sim.ZoneAt(17) = {2, "Garage Door", false, false};
            sim.AddUser(2, "5678", 2);
        }
        const int type = sim.Fbp() ? CAdemcoControllerFBP::kType : CAdemcoController::kType;
        ASSERT_TRUE(LoadHouse(QM_ADEMCODRV_PLUGIN, R"({ "trace": true, "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "Panel", "type": )" + std::to_string(type) + R"(, "serial": { "port": "COM1" } } ] })"));
        panel = Component<CAdemcoController>("Panel");
        ASSERT_NE(panel, nullptr);
        system->StartStepping();
        system->CommPass();  // the port opens; its status queries count from here
    }

    // One status query: the clock moves on by the query period, and the request goes out and its
    // reply is handled; false when no reply came.
    bool Poll() {
        const std::size_t before = Lines().size();
        Advance(panel->StatusQueryPeriod());
        return PassUntil([&] { return Lines().size() > before && !panel->Waiting(); }) && (system->IdlePass(), true);
    }
    // Three queries: the whole status cycle.
    bool Cycle() { return Poll() && Poll() && Poll(); }

    // Bytes as the panel would send them, handled on the idle pass that follows.
    void Feed(const std::string& bytes) {
        panel->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        system->IdlePass();
    }
    void Message(char type, char subtype, const std::string& data) { Feed(VistaSimulator::Packet(type, subtype, data)); }
    // The zone-to-partition report with these zones' partitions (1-based positions), others 0.
    void ZonePartitions(const std::vector<std::pair<int, char>>& zones) {
        std::string report(96, '0');
        for (const auto& [zone, partition] : zones) report[static_cast<std::size_t>(zone - 1)] = partition;
        Message('Z', 'P', report);
    }
    // A zone of the panel made as a report would, in the partition of that number.
    CSecZone* MakeZone(int number, int partition) {
        CSecZone* zone = panel->AddNewZone();
        zone->CtlrZone(number);
        zone->Name(CQMString(("Zone " + std::to_string(number)).c_str()), 1);
        if (CSecPartition* p = Partition(partition)) zone->AddToPartition(p->ID());
        return zone;
    }
    int ReceiveErrors() { return panel->CommThread()->GetStatistics().nReceiveErrors; }

    // The packets the panel took since the last Taken(), without CR LF.
    std::vector<std::string> Lines() { return taken.Lines(); }
    void Taken() { taken.Taken(); }

    CSecPartition* Partition(int number) { return panel->PartitionByCtlrID(number); }
    CSecZone* ZoneNumber(int number) { return panel->ZoneByCtlrID(number); }

    VistaSimulator sim;
    CAdemcoController* panel = nullptr;
    TakenLines<VistaSimulator> taken{sim};
};

}  // namespace qmtest
