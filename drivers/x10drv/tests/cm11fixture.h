#pragma once
#include <gtest/gtest.h>

#include <string>

#include "drivers/x10drv/cm11.h"
#include "drivers/x10drv/sim/cm11simulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/lightdevicectlr.h"
#include "varkel/narrowtext.h"

namespace qmtest {

// The plug-in in a core of its own with a CM11 on the simulator's pseudo-terminal and the X10
// devices the house lists.
class Cm11Test : public PluginCoreTest {
protected:
    // Reads the simulator under its lock.
    template <typename F>
    auto Seen(F read) {
        auto lock = sim.Lock();
        return read();
    }
    // devices: the house file's "devices" entries, without the brackets.
    bool Start(const std::string& devices) {
        EXPECT_TRUE(sim.IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "CM11", "type": 3015, "serial": { "port": "COM1" },
                    "devices": [ )" + devices + R"( ] } ] })";
        const std::size_t polls = Seen([&] { return sim.Stray().size(); });
        if (!LoadHouse(QM_X10DRV_PLUGIN, house)) return false;
        cm11 = dynamic_cast<CCM11*>(system->ComponentByName("CM11"));
        EXPECT_NE(cm11, nullptr);
        system->StartStepping();
        // The interface hears 0x52 once the port is open.
        return cm11 && CommUntil([&] { return Seen([&] { return sim.Stray() == std::string(polls + 1, '\x52'); }); });
    }
    CX10Device* Device(const char* name) {
        return CX10Controller::AsX10(cm11->SubDeviceByName(CQMString(name)));
    }
    std::vector<std::string> Texts() {
        return Seen([&] { return sim.Texts(); });
    }
    // Runs the link until the CM11 is idle with nothing queued.
    bool Drain() {
        return CommUntil([&] { return cm11->CommandStackEmpty() && cm11->TransactionState() == CCM11::kIdle; });
    }

    Cm11Simulator sim;
    CCM11* cm11 = nullptr;
};

}  // namespace qmtest
