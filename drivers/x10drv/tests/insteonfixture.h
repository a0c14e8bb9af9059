#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/x10drv/insteon.h"
#include "drivers/x10drv/sim/insteonsimulator.h"
#include "drivers/x10drv/tests/x10linkfixture.h"

namespace qmtest {

// The INSTEON controller on the simulated PowerLinc V2, connected and knowing its own address.
class InsteonTest : public X10LinkTest<CInsteonController, InsteonSimulator> {
protected:
    using Texts = std::vector<std::string>;

    bool Start(const std::string& devices = "") {
        return LoadLink(devices) && RunProcs() && CommUntil([&] { return link->OwnAddress() != 0; });
    }
    // Runs the queued procedures one by one, the fake clock giving each its 500 ms gap.
    bool RunProcs() {
        for (int i = 0; i < 2000; ++i) {
            clock.Advance(CInsteonController::kProcGapMs);
            system->CommPass();
            if (link->CommandStackEmpty()) {
                system->CommPass();
                return true;
            }
        }
        return false;
    }
    // Procedures and idle passes (maintenance, discovery) until done() holds.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t stepMs = 500) {
        for (int i = 0; i < 3000; ++i) {
            clock.Advance(stepMs);
            system->CommPass();
            system->IdlePass();
            if (done()) return true;
        }
        return false;
    }
    // A device's message, handled once its frame is traced.
    bool Hear(const std::string& bytes) {
        const int before = TraceCount("ASSEMBLED MESSAGE: 4F");
        return sim.Send(bytes) && CommUntil([&] { return TraceCount("ASSEMBLED MESSAGE: 4F") > before; });
    }
    Texts Commands() {
        return Seen([&] { return sim.Modem().Commands(); });
    }
    Texts Messages() {
        return Seen([&] { return sim.Modem().Messages(); });
    }
    void ClearLog() {
        Seen([&] {
            sim.Modem().ClearLogs();
            return 0;
        });
    }
    CInsteonDevice* InsteonDev(const char* name) { return dynamic_cast<CInsteonDevice*>(link->SubDeviceByName(CQMString(name))); }
};

}  // namespace qmtest
