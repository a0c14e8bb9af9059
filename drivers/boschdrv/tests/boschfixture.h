#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "drivers/boschdrv/boschcontroller.h"
#include "drivers/boschdrv/sim/d9412gsimulator.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/takenlines.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with a D9412G "Panel" on the simulated
// panel's pseudo-terminal. The panel has areas 1 and 2 disarmed, points 1 "FRONT DOOR", 2 "BACK
// DOOR", 3 "HALL MOTION" in area 1 and 4 "GARAGE DOOR" in area 2, the on-board points 5-8 ("POINT
// 5"...), points 9-248 not in use, and the user code 1234.
class BoschTest : public PluginCoreTest {
protected:
    void TearDown() override { StopCore(); }

    void SetUpPanel() {
        auto lock = sim.Lock();
        sim.AreaAt(1).state = D9412GSimulator::kDisarmed;
        sim.AreaAt(2).state = D9412GSimulator::kDisarmed;
        const char* texts[] = {"FRONT DOOR", "BACK DOOR", "HALL MOTION", "GARAGE DOOR", "POINT 5", "POINT 6", "POINT 7", "POINT 8"};
        for (int point = 1; point <= 8; ++point) {
            sim.PointAt(point).configuration = 0;
            sim.PointAt(point).text = texts[point - 1];
        }
        sim.PointAt(4).area = 2;
        sim.AddUserCode("1234");
    }

    // The core on the panel's line; reset: the house asks the panel for its points.
    void Start(bool reset = true) {
        ASSERT_TRUE(sim.IsOpen());
        SetUpPanel();
        ASSERT_TRUE(LoadHouse(QM_BOSCHDRV_PLUGIN, R"({ "trace": true, "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "Panel", "type": 1004, "serial": { "port": "COM1" }, "reset": )" + (reset ? "true" : "false") + R"( } ] })"));
        panel = Component<CBoschController>("Panel");
        ASSERT_NE(panel, nullptr);
        system->StartStepping();
    }
    // Started and every frame of the start answered: the status, and with a reset the points and
    // their texts.
    void StartLearned(bool reset = true) {
        Start(reset);
        ASSERT_TRUE(Quiet()) << "waiting " << panel->Waiting() << ", queued " << panel->NPollQueued() << "+" << panel->NUserQueued() << "\n" << TraceLog();
    }

    // Comm and idle passes until nothing is queued or awaited.
    bool Quiet(int ceilingMs = 30000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
        while (std::chrono::steady_clock::now() < until) {
            system->CommPass();
            system->IdlePass();
            if (!panel->HasCommand() && !panel->Waiting()) return true;
            if (panel->Waiting()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    // A status poll asked as the idle line asks it, and sent; and answered.
    bool PollSent() {
        Advance(CDeviceInterface::kDefaultStatusQueryMs);
        const int before = Count("75 09 05");
        return CommUntil([&] { return Count("75 09 05") > before; });
    }
    bool Polled() { return PollSent() && PassUntil([&] { return !panel->Waiting(); }); }
    // Bytes as the panel would send them.
    int Feed(const std::string& bytes) {
        return panel->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    void Reply(int code, const std::vector<std::uint8_t>& data) { Feed(D9412GSimulator::Frame(code, data)); }

    // The frames the panel took since the last Taken(), in hex; how many begin with a hex text.
    std::vector<std::string> Lines() { return taken.Lines(); }
    void Taken() { taken.Taken(); }
    int Count(const std::string& prefix) { return taken.Count(prefix); }

    CSecPartition* Area(int number) { return panel->PartitionByCtlrID(number); }
    CSecZone* Point(int number) { return panel->ZoneByCtlrID(number); }

    D9412GSimulator sim;
    CBoschController* panel = nullptr;
    TakenLines<D9412GSimulator> taken{sim};
};

}  // namespace qmtest
