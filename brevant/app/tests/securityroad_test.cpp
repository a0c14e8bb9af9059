// The security tab's road through real processes: our gateway with a house holding an ELK M1 on
// the simulator program's line (area 1 "Main Floor", zones 1-4, user code 1234), and on the
// panel's side the partition model on its own connection.
#include <algorithm>
#include <string>
#include <vector>

#include "securityroad.h"

namespace {

class SecurityRoad : public qmtest::SecurityRoadTest {
protected:
    void SetUp() override {
        Start("elk", QM_ELK_SIMULATOR, {}, {QM_ELK_PLUGIN, "elkdrv.so"}, "",
              R"({ "name": "Alarm", "type": 1008, "serial": { "port": "COM1" }, "reset": true, "settings": { "loginPin": "1234" } })");
    }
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

    area = FirstPartition(4, "Back Door");
    ASSERT_TRUE(area && area->GetZones().size() == 4) << gateway->Trace();
    EXPECT_TRUE(area->GetName() == "Main Floor");
    EXPECT_TRUE(area->GetZones()[1].name == "Back Door");
    ASSERT_EQ(area->GetModeCount(), 7);
    area->AddSink(&window);
    ASSERT_TRUE(PumpUntil([&] { return window.replies > 0 && area->IsReady() && !(area->GetStatus() & CSecurityPartition::kOffline); }))
        << area->GetStatus();

    // A door opened at the panel: its change is pushed, and the status then read shows it.
    const int before = window.replies;
    ASSERT_TRUE(simulator->Remote("fault 2"));
    EXPECT_TRUE(PumpUntil([&] { return (ZoneState(1) & CSecurityPartition::kZoneFaulted) && !area->IsReady(); })) << simulator->Output();
    EXPECT_GT(window.replies, before);
    ASSERT_TRUE(simulator->Remote("restore 2"));
    ASSERT_TRUE(PumpUntil([&] { return ZoneState(1) == 0 && area->IsReady(); }));

    // Away with the user's code: the panel arms and says so.
    ASSERT_TRUE(area->SendArmCommand(1, CQMString("1234")));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Output().find("a1100123400") != std::string::npos; })) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return area->IsArmed() && area->GetCurrentModeIndex() == 1; })) << area->GetStatus();
    ASSERT_TRUE(area->SendArmCommand(0, CQMString("1234")));
    ASSERT_TRUE(PumpUntil([&] { return !area->IsArmed(); }));

    // The back door bypassed from the panel: the panel takes the toggle with the login PIN.
    CQMMSG bypass(0, 1080);
    bypass.PutInt(area->GetPartitionID());
    bypass.PutInt(area->GetZones()[1].zoneId);
    panel.Send(&bypass);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Output().find("zb0021001234") != std::string::npos; })) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return (ZoneState(1) & CSecurityPartition::kZoneBypassed) != 0; }));
    // The codes went to the panel and into no trace of the gateway.
    EXPECT_EQ(gateway->Trace().find("1234"), std::string::npos);
}

}  // namespace
