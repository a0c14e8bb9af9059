// The security tab's road for an HAI Omni controller: our gateway with a house holding its network
// link on the simulator program's line (an Omni Pro II, area 1 with zones 1-4 and an outdoor
// temperature zone, login code 7062, user code 1234), which logs in and uploads the names and
// setup; on the panel's side the partition model, and the panel program's security tab.
#include <filesystem>

#include "securityroad.h"
#include "tests/support/headlesspanel.h"

namespace {

class HAIRoad : public qmtest::SecurityRoadTest {
protected:
    void SetUp() override {
        std::filesystem::copy(QM_PANEL_DIR, root.Path() / "panel", std::filesystem::copy_options::recursive);
        Start("hai", QM_HAI_SIMULATOR, {}, {QM_HAI_PLUGIN, "haidrv.so"},
              R"({ "name": "Omni", "interface": 4, "serial": { "port": "COM1" }, "reset": true })",
              R"({ "name": "Alarm", "type": 1003, "link": "Omni" })");
    }
    // The partition learned and its status read at least once, with the link up.
    void FollowArea() {
        area = FirstPartition(4, "Back Door");
        ASSERT_TRUE(area && area->GetZones().size() == 4) << gateway->Trace() << simulator->Output();
        area->AddSink(&window);
        ASSERT_TRUE(PumpUntil([&] { return window.replies > 0 && area->IsReady() && !(area->GetStatus() & CSecurityPartition::kOffline); }))
            << area->GetStatus() << gateway->Trace();
    }
    bool ControllerTook(const std::string& line) {
        return qmtest::WaitUntil([&] { return simulator->Output().find("received " + line + "\n") != std::string::npos; });
    }
    // The shown modes: Off, Day, Night, Away.
    static constexpr int kAway = 3;
};

TEST_F(HAIRoad, ThePanelFollowsTheAreaAndArmsItWithTheUserTheControllerKnows) {
    ASSERT_NO_FATAL_FAILURE(FollowArea());
    EXPECT_TRUE(area->GetName() == "Partition 1");
    EXPECT_TRUE(area->GetZones()[0].name == "Front Door");
    ASSERT_EQ(area->GetModeCount(), 4);

    // A door opened at the controller: its event reaches the panel.
    ASSERT_TRUE(simulator->Remote("fault 2"));
    EXPECT_TRUE(PumpUntil([&] { return (ZoneState(1) & CSecurityPartition::kZoneFaulted) != 0; })) << simulator->Output();
    ASSERT_TRUE(simulator->Remote("restore 2"));
    ASSERT_TRUE(PumpUntil([&] { return ZoneState(1) == 0 && area->IsReady(); }));

    // Away with the user's code: the controller takes security mode 3 for user 1 of area 1.
    ASSERT_TRUE(area->SendArmCommand(kAway, CQMString("1234")));
    EXPECT_TRUE(ControllerTook("15 51 1 0 1")) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return area->IsArmed() && area->GetCurrentModeIndex() == kAway; })) << area->GetStatus();
    // A code the controller does not know sends nothing; the right one disarms.
    ASSERT_TRUE(area->SendArmCommand(0, CQMString("9999")));
    ASSERT_TRUE(area->SendArmCommand(0, CQMString("1234")));
    EXPECT_TRUE(ControllerTook("15 48 1 0 1")) << simulator->Output();
    ASSERT_TRUE(PumpUntil([&] { return !area->IsArmed(); }));
    EXPECT_EQ(simulator->Output().find("received 15 48 2"), std::string::npos);
    // The codes went into no trace of the gateway.
    EXPECT_EQ(gateway->Trace().find("1234"), std::string::npos);
    EXPECT_EQ(gateway->Trace().find("7062"), std::string::npos);
}

// The panel program on the security tab, which opens the one partition's page: its state's band
// and the mode strip show it disarmed, armed away once the partition model armed it, and as
// before once disarmed.
TEST_F(HAIRoad, TheSecurityPageShowsTheArmingThePanelAskedFor) {
    ASSERT_NO_FATAL_FAILURE(FollowArea());
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway->Port(), "hai");
    const auto state = qmtest::PartitionStateBand;
    // The modes in the strip: Off on the left, Away on the right.
    const auto lit = qmtest::ModeLit;
    constexpr int kOffX = 180, kAwayX = 620;
    RgbImage image;
    ASSERT_TRUE(program.OpenTab(image, [&](const RgbImage& screen) { return lit(screen, kOffX) && !lit(screen, kAwayX); }))
        << program.KeepShot("hai-page") << gateway->Trace();
    const RgbImage disarmed = program.Settled([](const RgbImage&) { return true; }, 2000);
    const auto shows = [&](const std::function<bool(const RgbImage&)>& wanted) {
        return qmtest::WaitUntil([&] { return program.Shot(image) && wanted(image); }, 20000);
    };

    ASSERT_TRUE(area->SendArmCommand(kAway, CQMString("1234")));
    ASSERT_TRUE(ControllerTook("15 51 1 0 1")) << simulator->Output();
    EXPECT_TRUE(shows([&](const RgbImage& now) { return lit(now, kAwayX) && !lit(now, kOffX) && state(now) != state(disarmed); }))
        << program.KeepShot("hai-armed");

    ASSERT_TRUE(area->SendArmCommand(0, CQMString("1234")));
    ASSERT_TRUE(ControllerTook("15 48 1 0 1")) << simulator->Output();
    EXPECT_TRUE(shows([&](const RgbImage& now) { return lit(now, kOffX) && !lit(now, kAwayX) && state(now) == state(disarmed); }))
        << program.KeepShot("hai-disarmed");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
