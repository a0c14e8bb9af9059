#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "toydevice.h"
#include "toynetdrv/toyinterface.h"
#include "toynetdrv/toysensor.h"
#include "toynetdrv/toystates.h"
#include "varkel/links/bridge.h"

// The toy bus plug-in in a core of its own (step mode, fake clock) with its devices on a
// pseudo-terminal.
class ToyBusTest : public qmtest::PluginCoreTest {
protected:
    struct Member {
        std::string name;
        int type;
        int address;
    };
    static Member Sensor(const std::string& name, int address) { return {name, CToySensor::kType, address}; }
    static Member Plain(const std::string& name, int address) { return {name, CToyPlainClient::kType, address}; }

    ToyBusTest() : wire(device, qmtest::DeviceWire::Transport::kSerial, 0) {}
    // The core goes before the devices it may still be talking to.
    void TearDown() override { StopCore(); }

    // The bus "Bus" with its members; reset asks for the bus's reset (its scan) once it is built.
    void Build(const std::vector<Member>& members, bool reset = false) {
        std::string list;
        for (const Member& m : members)
            list += (list.empty() ? "" : ", ") + std::string(R"({ "name": ")") + m.name + R"(", "type": )" +
                    std::to_string(m.type) + R"(, "link": "Bus", "address": )" + std::to_string(m.address) + " }";
        ASSERT_TRUE(LoadHouse(QM_TOYNETDRV_PLUGIN, R"({ "ports": { "COM1": ")" + wire.DevicePath() + R"(" },
  "links": [ { "name": "Bus", "interface": 79, "serial": { "port": "COM1" }, "reset": )" +
                                                       (reset ? "true" : "false") + R"( } ],
  "components": [ )" + list + " ] }"));
        bus = dynamic_cast<CToyInterface*>(system->LinkByName("Bus"));
        ASSERT_NE(bus, nullptr);
    }
    CToySensor* SensorNamed(const std::string& name) { return dynamic_cast<CToySensor*>(system->ComponentByName(name)); }
    int StateID() { return bus->CurrentState() ? bus->CurrentState()->ID() : -1; }

    std::vector<std::string> Lines() {
        auto lock = wire.Lock();
        return device.Lines();
    }
    // Comm passes until the devices have taken n lines.
    bool CommUntilLines(std::size_t n) {
        return CommUntil([&] { return Lines().size() >= n; });
    }
    // Comm passes until the bus is idle with nothing queued.
    bool CommUntilQuiet() {
        return CommUntil([&] { return StateID() == CToyState::kIdle && bus->NQueued() == 0; });
    }

    ToyDevice device;
    qmtest::DeviceWire wire;
    CToyInterface* bus = nullptr;
};
