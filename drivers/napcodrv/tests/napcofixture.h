#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "drivers/napcodrv/napcocontroller.h"
#include "drivers/napcodrv/sim/gemx255simulator.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/takenlines.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with a GEM-X255 "Panel" on the
// simulated panel's pseudo-terminal. The panel's security code is 123456, as is the component's;
// its users are 0 (code 1234) and 4 (code 905); its zones 0 "FRONT DOOR" and 1 "BACK DOOR" in
// area 0, 2 "HALL MOTION" in areas 0 and 1 (always bypassable), 3 "GARAGE DOOR" in area 1 (not
// holding its readiness) and 4 with a name of 32 characters in area 2.
class NapcoTest : public PluginCoreTest {
protected:
    static constexpr const char* kLongName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 12345";

    void TearDown() override { StopCore(); }

    void SetUpPanel() {
        auto lock = sim.Lock();
        sim.SetSecurityCode("123456");
        sim.SetUserCode(0, "1234");
        sim.SetUserCode(4, "905");
        sim.SetZone(0, "FRONT DOOR", 0x01);
        sim.SetZone(1, "BACK DOOR", 0x01);
        sim.SetZone(2, "HALL MOTION", 0x03, true);
        sim.SetZone(3, "GARAGE DOOR", 0x02, false, true);
        sim.SetZone(4, kLongName, 0x04);
    }

    // The core on the panel's line, the component's code given; reset: it reads the panel's memory.
    void Start(bool reset = true, const std::string& code = "123456") {
        ASSERT_TRUE(sim.IsOpen());
        SetUpPanel();
        const std::string settings = code.empty() ? "" : R"(, "settings": { "loginPin": ")" + code + R"(" })";
        ASSERT_TRUE(LoadHouse(QM_NAPCODRV_PLUGIN, R"({ "trace": true, "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "Panel", "type": 1005, "serial": { "port": "COM1" }, "reset": )" + (reset ? "true" : "false") + settings + " } ] }"));
        panel = Component<CNapcoController>("Panel");
        ASSERT_NE(panel, nullptr);
        system->StartStepping();
    }
    // Started and every request of the start answered, the line closed again.
    void StartLearned(bool reset = true) {
        Start(reset);
        ASSERT_TRUE(Quiet()) << "waiting " << panel->Waiting() << ", queued " << panel->NPollQueued() << "+" << panel->NCommandsQueued() << "\n"
                             << TraceLog();
    }

    // Comm and idle passes until nothing is queued or awaited and the line is closed.
    bool Quiet(int ceilingMs = 60000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
        while (std::chrono::steady_clock::now() < until) {
            system->CommPass();
            system->IdlePass();
            if (!panel->HasCommand() && !panel->Waiting() && !panel->LinkOpen()) return true;
            if (panel->Waiting()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    // The status queries of the time given, then quiet again.
    bool After(std::uint32_t ms) {
        Advance(ms);
        return Quiet();
    }
    // Bytes as the panel would send them.
    int Feed(const std::string& bytes) {
        return panel->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    void Reply(int cmd, const std::array<std::uint8_t, 4>& p, const std::vector<std::uint8_t>& data) {
        Feed(GemX255Simulator::Frame(0x86, cmd, p, data));
    }

    // The requests the panel took since the last Taken(), in hex; how many begin with a hex text.
    std::vector<std::string> Lines() { return taken.Lines(); }
    void Taken() { taken.Taken(); }
    int Count(const std::string& prefix) { return taken.Count(prefix); }

    CSecPartition* Area(int number) { return panel->PartitionByCtlrID(number); }
    CSecZone* ZoneAt(int number) { return panel->ZoneByCtlrID(number); }

    GemX255Simulator sim;
    CNapcoController* panel = nullptr;
    TakenLines<GemX255Simulator> taken{sim};
};

}  // namespace qmtest
