#pragma once
// The security tab's road through real processes: our gateway with a house holding one security
// panel on its simulator program's line, and on the panel's side the partition model on its own
// connection.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/security/securitypartition.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace roadtest {

// A window on the partition: the model tells it of every status reply.
class PartitionWindow : public CObjectSink {
public:
    int NotifyState(int, int, void*) override { return ++replies; }
    int NotifyState(int, int) override { return ++replies; }
    int replies = 0;
};

class SecurityRoad : public ::testing::Test {
protected:
    // The simulator program (started with --pty and the arguments) and the plug-in it needs.
    SecurityRoad(const std::string& name, const char* simulator, const std::vector<std::string>& arguments, const char* plugin,
                 const char* pluginFile)
        : device{root, name, simulator, arguments}, gateway{root, QM_GATEWAY, {{plugin, pluginFile}}} {}

    // The house's one component, on the simulator's line as "COM1".
    void Start(const std::string& component) {
        ASSERT_FALSE(device.Pty().empty()) << device.Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + device.Pty() + R"(" }, "components": [ )" + component + " ] }");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        if (area) area->RemoveSink(&window);
        area.reset();
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }
    bool PumpUntil(const std::function<bool()>& done) { return qmtest::PumpUntil(panel, done); }

    // The security tab's partitions once the gateway has learned the panel's partition, its
    // zones and their names (the names may come after the zones): the first partition's model.
    std::unique_ptr<CSecurityPartition> FirstPartition(std::size_t zones, const char* secondZone) {
        std::unique_ptr<CSecurityPartition> first;
        qmtest::WaitUntil([&] {
            CQMQuery query;
            CQMMSG request(0, 1005), *reply = nullptr;
            request.PutInt(1);
            if (query.Ask(&reply, &request) != 1) return false;
            std::int32_t head[4] = {};
            for (std::int32_t& value : head) reply->GetInt(&value);
            if (head[3] < 1) return false;
            first = std::make_unique<CSecurityPartition>(reply);
            return first->GetZones().size() == zones && first->GetZones()[1].name == secondZone;
        }, 20000);
        return first;
    }
    int ZoneState(int place) const { return area->GetZones()[static_cast<std::size_t>(place)].state; }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram device;
    qmtest::GatewayProcess gateway;
    CQMServer panel;
    std::unique_ptr<CSecurityPartition> area;
    PartitionWindow window;
};

}  // namespace roadtest
