#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/sim/pimsimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/calllog.h"

namespace qmtest {

// A simulated device of the maker's product, its name register holding the name.
inline void Identity(PimSimulator::Device& device, int manufacturer, int product, const char* name) {
    device.registers[0x06] = 0;
    device.registers[0x07] = static_cast<std::uint8_t>(manufacturer);
    device.registers[0x08] = 0;
    device.registers[0x09] = static_cast<std::uint8_t>(product);
    std::memcpy(&device.registers[0x30], name, std::min<std::size_t>(std::strlen(name), 16));
}

// The plug-in in a core of its own with a serial PIM controller of network 1 on the simulator's
// pseudo-terminal and the UPB devices the house lists.
class PcsTest : public PluginCoreTest {
protected:
    template <typename F>
    auto Seen(F read) {
        auto lock = sim.Lock();
        return read();
    }
    // devices: the house file's "devices" entries, without the brackets.
    // settings: further entries of the component, after a comma.
    bool Start(const std::string& devices, const std::string& settings = "") {
        EXPECT_TRUE(sim.IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "PIM", "type": 3009, "address": 1, "trace": true, "serial": { "port": "COM1" },
                    "devices": [ )" + devices + R"( ] )" + settings + R"( } ] })";
        if (!LoadHouse(QM_PCSDRV_PLUGIN, house)) return false;
        pim = dynamic_cast<CPCSController*>(system->ComponentByName("PIM"));
        EXPECT_NE(pim, nullptr);
        system->StartStepping();
        // Connecting puts the PIM into message mode: the mode register is read and written.
        return pim && CommUntil([&] { return Seen([&] { return sim.Frames().size() >= 2; }); });
    }
    CPCSDevice* Device(const char* name) { return CPCSController::AsUPBDevice(pim->SubDeviceByName(CQMString(name))); }
    // Runs the comm thread until every queued command has gone out.
    bool Drain() { return CommUntil([&] { return pim->CommandStackEmpty(); }); }
    std::vector<PimSimulator::Packet> Packets() {
        return Seen([&] { return sim.Transmitted(); });
    }
    // A receive record of the device's table at 0x40: link, level, rate.
    static void Record(CPCSDevice* device, int i, int link, int level) {
        device->Registers()[0x40 + 3 * i] = static_cast<std::uint8_t>(link);
        device->Registers()[0x41 + 3 * i] = static_cast<std::uint8_t>(level);
        device->Registers()[0x42 + 3 * i] = 0;
    }
    // A unit on the simulated powerline whose first receive record follows the link.
    void SimDevice(int unit, int link, int level) {
        auto lock = sim.Lock();
        auto& device = sim.AddDevice(unit);
        device.registers[0x40] = static_cast<std::uint8_t>(link);
        device.registers[0x41] = static_cast<std::uint8_t>(level);
    }
    static int Asserts(const std::string& entry) {
        int n = 0;
        for (const std::string& e : CCallLog::Entries()) n += e == entry;
        return n;
    }

    PimSimulator sim;
    CPCSController* pim = nullptr;
};

}  // namespace qmtest
