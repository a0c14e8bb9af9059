#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/haisecurity.h"
#include "drivers/haidrv/sim/haiomnisimulator.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/takenlines.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with an Omni network "Omni" on the
// simulated controller's pseudo-terminal and the security component "Alarm" on it. The
// controller reports model code 19 (run as an Omni Pro II) with two areas: zones 1 "Front Door"
// and 2 "Back Door" in area 1, 3 "Garage Door" in area 2, the temperature zone 5 "Outdoor Temp"
// (raw 100) and the humidity zone 6 "Cellar Humidity" (raw 90); buttons 1 "All Lights" and 2
// "Movie Time Scene"; message 1 "Hello"; users 1 (1234, area 1), 2 (5678, area 2) and 3 (4321,
// both areas).
class HAITest : public PluginCoreTest {
protected:
    void TearDown() override { StopCore(); }

    void SetUpController() {
        auto lock = sim.Lock();
        sim.modelCode = 19;
        sim.areas = 2;
        sim.zones[1] = {"Front Door", 0, 1, 1, 0};
        sim.zones[2] = {"Back Door", 0, 1, 1, 0};
        sim.zones[3] = {"Garage Door", 0, 1, 2, 0};
        sim.zones[5] = {"Outdoor Temp", 0, 82, 1, 100};
        sim.zones[6] = {"Cellar Humidity", 0, 84, 1, 90};
        sim.buttons = {{1, "All Lights"}, {2, "Movie Time Scene"}};
        sim.messages = {{1, "Hello"}};
        sim.users = {{1234, 0x01}, {5678, 0x02}, {4321, 0x03}};
    }

    // The core on the controller's line; reset: the link uploads names and setup after its login.
    // settings: the component's, as the house file gives them.
    void Start(bool reset = true, const std::string& settings = "") {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_HAIDRV_PLUGIN, R"({ "trace": true, "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "Omni", "interface": 4, "serial": { "port": "COM1" }, "trace": true, "reset": )" + (reset ? "true" : "false") + R"( } ],
  "components": [ { "name": "Alarm", "type": 1003, "link": "Omni")" + (settings.empty() ? "" : R"(, "settings": )" + settings) + " } ] }"));
        link = dynamic_cast<CHAIInterface*>(system->LinkByName("Omni"));
        alarm = Component<CHAISecurity>("Alarm");
        ASSERT_NE(link, nullptr);
        ASSERT_NE(alarm, nullptr);
        system->StartStepping();
    }
    // Started and every upload done: logged in, the names and the setup memory applied.
    void StartLearned() {
        SetUpController();
        Start();
        ASSERT_TRUE(Drive([&] { return Traced("Setup Data Complete!") && Idle(); })) << TraceLog();
    }

    // Nothing queued, nothing awaited, no upload running.
    bool Idle() { return !link->AwaitingReply() && link->PendingTypes().empty() && !link->Uploading() && !link->SetupPending(); }
    // Comm and idle passes until done() holds. While nothing is out the fake clock moves on to
    // the next poll; while a request is out the controller gets real time to answer.
    bool Drive(const std::function<bool()>& done, int ceilingMs = 30000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
        while (std::chrono::steady_clock::now() < until) {
            system->CommPass();
            system->IdlePass();
            if (done()) return true;
            if (link->AwaitingReply()) std::this_thread::sleep_for(std::chrono::microseconds(200));
            else if (link->PendingTypes().empty()) Advance(250);
        }
        return false;
    }
    // Passes until the controller took every queued message and answered.
    bool Settle() { return Drive([&] { return Idle(); }); }

    // Frames as the controller would send them.
    void Feed(const std::string& bytes) { link->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size())); }

    // The frames the controller took since the last Taken() (see HAIOmniSimulator::Lines).
    std::vector<std::string> Lines() { return taken.Lines(); }
    void Taken() { taken.Taken(); }
    // The commands among them, as "command p1 p2".
    std::vector<std::string> Commands() {
        std::vector<std::string> commands;
        for (const std::string& line : Lines())
            if (line.rfind("15 ", 0) == 0) {
                int command = 0, p1 = 0, high = 0, low = 0;
                std::sscanf(line.c_str(), "15 %d %d %d %d", &command, &p1, &high, &low);
                commands.push_back(std::to_string(command) + " " + std::to_string(p1) + " " + std::to_string(high * 256 + low));
            }
        return commands;
    }

    CSecPartition* Area(int number) { return alarm->PartitionByCtlrID(number); }
    CSecZone* ZoneNumber(int number) { return alarm->ZoneByCtlrID(number); }

    HAIOmniSimulator sim;
    CHAIInterface* link = nullptr;
    CHAISecurity* alarm = nullptr;
    TakenLines<HAIOmniSimulator> taken{sim};
};

}  // namespace qmtest
