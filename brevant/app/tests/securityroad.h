#pragma once
// A security panel's road through real processes: our gateway with a house holding one panel
// component on its simulator program's line, and on the panel's side the partition model on its
// own connection. Each panel driver's road gives its plug-in, simulator and component.
#include <gtest/gtest.h>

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

// The panel's driver and its device: the simulator program (by name and path), the plug-in (path
// and file name) and the house's component on "COM1", as house-file text.
struct SecurityPanelKit {
    std::string simulatorName;
    std::string simulator;
    std::string plugin;
    std::string pluginFile;
    std::string component;
};

// A window on the partition: the model tells it of every status reply.
class PartitionWindow : public CObjectSink {
public:
    int NotifyState(int, int, void*) override { return ++replies; }
    int NotifyState(int, int) override { return ++replies; }
    int replies = 0;
};

class SecurityRoadTest : public ::testing::Test {
protected:
    explicit SecurityRoadTest(const SecurityPanelKit& kit)
        : device(root, kit.simulatorName, kit.simulator, {}), gateway(root, QM_GATEWAY, {{kit.plugin, kit.pluginFile}}), m_component(kit.component) {}

    void SetUp() override {
        ASSERT_FALSE(device.Pty().empty()) << device.Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + device.Pty() + R"(" }, "components": [ )" + m_component + " ] }");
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

    // The security tab's partitions once learned() holds for the first (the gateway learns a
    // panel's areas, zones and names in turns): the first partition's model.
    std::unique_ptr<CSecurityPartition> FirstPartition(const std::function<bool(const CSecurityPartition&)>& learned) {
        std::unique_ptr<CSecurityPartition> first;
        qmtest::WaitUntil([&] {
            CQMQuery query;
            CQMMSG request(0, 1005), *reply = nullptr;
            request.PutInt(1);
            if (query.Ask(&reply, &request) != 1) return false;
            std::int32_t head[4] = {};
            for (std::int32_t& value : head) reply->GetInt(&value);
            if (head[3] != 1) return false;
            first = std::make_unique<CSecurityPartition>(reply);
            return learned(*first);
        }, 20000);
        return first;
    }
    // The house's tabs: kind and name ("1 Security").
    std::vector<std::string> TabNames() {
        CQMQuery query;
        CQMMSG tabs(0, 8146), *reply = nullptr;
        std::vector<std::string> names;
        if (query.Ask(&reply, &tabs) != 1) return names;
        std::int32_t kind = -1, count = 0;
        reply->GetInt(&kind);
        reply->GetInt(&count);
        for (int i = 0; i < count && reply->GetInt(&kind); ++i) {
            CQMString name = reply->GetString();
            name.ConvertTochar();
            names.push_back(std::to_string(kind) + " " + static_cast<const char*>(name));
        }
        return names;
    }
    int ZoneState(int place) const { return area->GetZones()[static_cast<std::size_t>(place)].state; }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram device;
    qmtest::GatewayProcess gateway;
    CQMServer panel;
    std::unique_ptr<CSecurityPartition> area;
    PartitionWindow window;

private:
    std::string m_component;
};

}  // namespace roadtest
