#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devicefixture.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevak917.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/sim/kevabussimulator.h"
#include "drivers/kevadrv/sim/kevaswitchersim.h"
#include "drivers/kevadrv/sim/kevazonecontrollersim.h"
#include "platform/clock.h"
#include "tests/support/temproot.h"
#include "varkel/runtime/calllog.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/house.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"

// A core of its own in step mode with kevadrv loaded, the KEVA bus simulator on the link's serial
// port, the fake clock and the call log. The house names each component and its type.
class KevaTest : public KevaCoreTest {
protected:
    using Family = qmtest::KevaZoneControllerSim::Family;

    void Build(const std::vector<std::pair<std::string, int>>& components) {
        ASSERT_TRUE(bus.IsOpen());
        std::string list;
        for (const auto& [name, type] : components)
            list += (list.empty() ? "" : ", ") + std::string(R"({ "name": ")") + name + R"(", "type": )" +
                    std::to_string(type) + R"(, "link": "Bus" })";
        const std::string house = R"({ "ports": { "COM1": ")" + bus.DevicePath() + R"(" },
  "links": [ { "name": "Bus", "interface": 14, "serial": { "port": "COM1" } } ],
  "components": [ )" + list + " ] }";
        system = std::make_unique<CSystem>();
        ASSERT_TRUE(system->LoadPlugIn(QM_KEVADRV_PLUGIN));
        CHouse parsed;
        std::string error;
        ASSERT_TRUE(ParseHouse(house, &parsed, &error)) << error;
        ASSERT_TRUE(system->BuildHouse(parsed));
        system->StartStepping();
    }

    CKEVAInterface* Link() { return static_cast<CKEVAInterface*>(system->LinkByName("Bus")); }
    CKEVAR47* R47(const std::string& name = "R47") {
        return static_cast<CKEVAR47*>(static_cast<CAudioZoneCtlr*>(system->ComponentByName(name)));
    }
    CK917* Switcher(const std::string& name) {
        return static_cast<CK917*>(static_cast<CAudioZoneCtlr*>(system->ComponentByName(name)));
    }

    // Passes until the bus has taken this line (count times in all).
    bool PassUntilLine(const std::string& line, int count = 1) {
        return PassUntil([&] { return Count(line) >= count; });
    }
    int Count(const std::string& line) {
        auto lines = bus.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // A zone controller of the type and its device on the bus; the port is open afterwards.
    void BuildZoneController(int type, Family family, int chassis) {
        Build({{"R47", type}});
        device = &bus.Add<qmtest::KevaZoneControllerSim>(family, chassis);
        system->CommPass();
    }
    // Zone number n switched on at the device and registered so, as after a report.
    void On(int n) {
        {
            auto lock = bus.Lock();
            device->Zone(n).power = 1;
        }
        R47()->Zone(n - 1)->RegisterIsOn(1, 0);
    }
    // Passes until the link has sent everything and has its answers.
    bool Settle() {
        return PassUntil([&] {
            return !Link()->AwaitingReply() && Link()->NPriorityCommands() == 0 && Link()->NNormalCommands() == 0 &&
                   !Link()->HasCommand();
        });
    }

    qmtest::KevaBusSimulator bus;
    qmtest::KevaZoneControllerSim* device = nullptr;
};
