// The security tab's road through real processes: our gateway with a house holding an ELK M1 on
// the simulator program's line (area 1 "Main Floor", zones 1-4, user code 1234), and on the
// panel's side the partition model on its own connection.
#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// A window on the partition: the model tells it of every status reply.
class PartitionWindow : public CObjectSink {
public:
    int NotifyState(int, int, void*) override { return ++replies; }
    int NotifyState(int, int) override { return ++replies; }
    int replies = 0;
};

class SecurityRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(elk.Pty().empty()) << elk.Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + elk.Pty() + R"(" },
  "components": [ { "name": "Alarm", "type": 1008, "serial": { "port": "COM1" }, "reset": true,
                    "settings": { "loginPin": "1234" } } ] })");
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

    // The security tab's partitions once the gateway has learned the panel's area, its zones and
    // their names (the names come after the zones): the first partition's model.
    std::unique_ptr<CSecurityPartition> FirstPartition() {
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
            return first->GetZones().size() == 4 && first->GetZones()[1].name == "Back Door";
        }, 20000);
        return first;
    }
    int ZoneState(int place) const { return area->GetZones()[static_cast<std::size_t>(place)].state; }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram elk{root, "elk", QM_ELK_SIMULATOR, {}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_ELK_PLUGIN, "elkdrv.so"}}};
    CQMServer panel;
    std::unique_ptr<CSecurityPartition> area;
    PartitionWindow window;
};

TEST_F(SecurityRoad, ThePanelFollowsTheAreaArmsItAndBypassesAZone) {
    // The house's tabs name the security tab.
    CQMQuery query;
    CQMMSG tabs(0, 8146), *reply = nullptr;
    ASSERT_EQ(query.Ask(&reply, &tabs), 1);
    std::int32_t kind = -1, count = 0;
    reply->GetInt(&kind);
    reply->GetInt(&count);
    std::vector<std::string> names;
    for (int i = 0; i < count && reply->GetInt(&kind); ++i) {
        CQMString name = reply->GetString();
        name.ConvertTochar();
        names.push_back(std::to_string(kind) + " " + static_cast<const char*>(name));
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "1 Security"), names.end());

    area = FirstPartition();
    ASSERT_TRUE(area && area->GetZones().size() == 4) << gateway.Trace();
    EXPECT_TRUE(area->GetName() == "Main Floor");
    EXPECT_TRUE(area->GetZones()[1].name == "Back Door");
    ASSERT_EQ(area->GetModeCount(), 7);
    area->AddSink(&window);
    ASSERT_TRUE(PumpUntil([&] { return window.replies > 0 && area->IsReady() && !(area->GetStatus() & CSecurityPartition::kOffline); }))
        << area->GetStatus();

    // A door opened at the panel: its change is pushed, and the status then read shows it.
    const int before = window.replies;
    ASSERT_TRUE(elk.Remote("fault 2"));
    EXPECT_TRUE(PumpUntil([&] { return (ZoneState(1) & CSecurityPartition::kZoneFaulted) && !area->IsReady(); })) << elk.Output();
    EXPECT_GT(window.replies, before);
    ASSERT_TRUE(elk.Remote("restore 2"));
    ASSERT_TRUE(PumpUntil([&] { return ZoneState(1) == 0 && area->IsReady(); }));

    // Away with the user's code: the panel arms and says so.
    ASSERT_TRUE(area->SendArmCommand(1, CQMString("1234")));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return elk.Output().find("a1100123400") != std::string::npos; })) << elk.Output();
    EXPECT_TRUE(PumpUntil([&] { return area->IsArmed() && area->GetCurrentModeIndex() == 1; })) << area->GetStatus();
    ASSERT_TRUE(area->SendArmCommand(0, CQMString("1234")));
    ASSERT_TRUE(PumpUntil([&] { return !area->IsArmed(); }));

    // The back door bypassed from the panel: the panel takes the toggle with the login PIN.
    CQMMSG bypass(0, 1080);
    bypass.PutInt(area->GetPartitionID());
    bypass.PutInt(area->GetZones()[1].zoneId);
    panel.Send(&bypass);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return elk.Output().find("zb0021001234") != std::string::npos; })) << elk.Output();
    EXPECT_TRUE(PumpUntil([&] { return (ZoneState(1) & CSecurityPartition::kZoneBypassed) != 0; }));
    // The codes went to the panel and into no trace of the gateway.
    EXPECT_EQ(gateway.Trace().find("1234"), std::string::npos);
}

}  // namespace
