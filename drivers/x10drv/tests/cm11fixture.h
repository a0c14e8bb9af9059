#pragma once
#include <gtest/gtest.h>

#include <string>

#include "drivers/x10drv/cm11.h"
#include "drivers/x10drv/sim/cm11simulator.h"
#include "drivers/x10drv/tests/x10linkfixture.h"

namespace qmtest {

// The CM11 on its simulator.
class Cm11Test : public X10LinkTest<CCM11, Cm11Simulator> {
protected:
    bool Start(const std::string& devices) {
        const std::size_t polls = Seen([&] { return sim.Stray().size(); });
        // The interface hears 0x52 once the port is open.
        return LoadLink(devices) &&
               CommUntil([&] { return Seen([&] { return sim.Stray() == std::string(polls + 1, '\x52'); }); });
    }
    std::vector<std::string> Texts() {
        return Seen([&] { return sim.Texts(); });
    }
    // Runs the link until the CM11 is idle with nothing queued.
    bool Drain() {
        return CommUntil([&] { return cm11->CommandStackEmpty() && cm11->TransactionState() == CCM11::kIdle; });
    }

    CCM11*& cm11 = link;
};

}  // namespace qmtest
