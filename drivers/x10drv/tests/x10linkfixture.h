#pragma once
#include <gtest/gtest.h>

#include <string>

#include "drivers/x10drv/x10ctlr.h"
#include "tests/support/plugincoretest.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/narrowtext.h"

namespace qmtest {

// The plug-in in a core of its own with one X10 interface of type Link on a simulator's
// pseudo-terminal and the X10 devices the house lists.
template <typename Link, typename Simulator>
class X10LinkTest : public PluginCoreTest {
protected:
    // Reads the simulator under its lock.
    template <typename F>
    auto Seen(F read) {
        auto lock = sim.Lock();
        return read();
    }
    // devices: the house file's "devices" entries, without the brackets. The core steps from here.
    bool LoadLink(const std::string& devices) {
        EXPECT_TRUE(sim.IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "Link", "type": )" + std::to_string(Link::kTypeId) +
                                  R"(, "serial": { "port": "COM1" }, "devices": [ )" + devices + R"( ] } ] })";
        if (!LoadHouse(QM_X10DRV_PLUGIN, house)) return false;
        link = dynamic_cast<Link*>(system->ComponentByName("Link"));
        EXPECT_NE(link, nullptr);
        system->StartStepping();
        return link != nullptr;
    }
    CX10Device* Device(const char* name) { return CX10Controller::AsX10(link->SubDeviceByName(CQMString(name))); }

    Simulator sim;
    Link* link = nullptr;
};

}  // namespace qmtest
