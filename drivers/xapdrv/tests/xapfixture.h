#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>
#include <string>

#include "drivers/xapdrv/sim/xap400simulator.h"
#include "drivers/xapdrv/xap400i.h"
#include "drivers/xapdrv/xap400io.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/takenlines.h"

namespace qmtest {

// The plug-in in a core of its own (step mode, fake clock) with the XAP400 bus on the simulated
// mixer's pseudo-terminal and the output controllers the test gives as house-file entries.
class XAPTest : public PluginCoreTest {
protected:
    void TearDown() override { StopCore(); }

    // An output controller's entry: its class and its points ("Name": channel, ...).
    static std::string Entry(const std::string& name, int outputClass, const std::string& points) {
        return R"({ "name": ")" + name + R"(", "type": 16007, "link": "XAP", "config": [ )" + std::to_string(outputClass) +
               R"( ], "points": [ )" + points + " ] }";
    }
    static std::string Point(const std::string& name, int channel) {
        return R"({ "name": ")" + name + R"(", "id": )" + std::to_string(channel) + " }";
    }
    // The house; the first comm pass opens the line, which connects the bus.
    void Start(const std::string& components) {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_XAPDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "XAP", "interface": 48, "serial": { "port": "COM1" }, "trace": true } ], "components": [ )" + components + " ] }"));
        bus = dynamic_cast<CXAP400Interface*>(system->LinkByName("XAP"));
        ASSERT_NE(bus, nullptr);
        system->StartStepping();
        system->CommPass();
    }
    CXAP400_IO* IO(const std::string& name) { return Component<CXAP400_IO>(name); }
    // The point of that name of the controller.
    CIOPoint* At(const std::string& controller, const std::string& name) {
        CXAP400_IO* io = IO(controller);
        for (int i = 0; io && i < io->NPoints(); ++i)
            if (io->Point(i)->Name() == name.c_str()) return io->Point(i);
        return nullptr;
    }
    void Feed(const std::string& bytes) { bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size())); }
    // Passes until the mixer took the line (since the last Taken()).
    bool Took(const std::string& line) {
        return PassUntil([&] {
            const std::vector<std::string> lines = Lines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }
    // The lines the mixer took since the last Taken().
    std::vector<std::string> Lines() { return taken.Lines(); }
    void Taken() { taken.Taken(); }
    // Passes until the point's state is that.
    bool StateBecomes(const std::string& controller, const std::string& name, int state) {
        return PassUntil([&] { return At(controller, name)->State() == state; });
    }

    XAP400Simulator sim;
    CXAP400Interface* bus = nullptr;
    TakenLines<XAP400Simulator> taken{sim};
};

}  // namespace qmtest
