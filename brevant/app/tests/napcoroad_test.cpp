// The Napco panel's road through real processes: our gateway with a house holding a GEM-X255 on
// the simulator program's line (area 1 with the zones 1 "FRONT DOOR", 2 "BACK DOOR", 3 and 4,
// user 1's code 123456, the security code 654321 as the component's setting), its modem lines
// shared by the simulator program; the gateway reads the panel's memory, and the partition model on
// its own connection and the panel program follow the partition built from it.
#include <filesystem>
#include <functional>
#include <vector>

#include "securityroad.h"

namespace {

class NapcoRoad : public qmtest::SecurityRoadTest {
protected:
    void SetUp() override {
        std::filesystem::copy(QM_PANEL_DIR, root.Path() / "panel", std::filesystem::copy_options::recursive);
        Start("gemx255", QM_GEMX255_SIMULATOR, {"--code", "654321", "--user", "123456"}, {QM_NAPCO_PLUGIN, "napcodrv.so"}, "",
              R"({ "name": "Alarm", "type": 1005, "serial": { "port": "COM1" }, "reset": true, "settings": { "loginPin": "654321" } })");
    }
    bool PanelTook(const std::string& line, int ms = 15000) {
        return qmtest::WaitUntil([&] { return simulator->Output().find("received " + line + "\n") != std::string::npos; }, ms);
    }
};

TEST_F(NapcoRoad, ThePartitionAndZonesOfThePanelsMemoryReachThePanelAndItsArmReachesThePanelAsKind25) {
    area = FirstPartition(4, "BACK DOOR");
    ASSERT_TRUE(area) << gateway->Trace() << simulator->Output();
    EXPECT_TRUE(area->GetName() == "Partition 1");
    EXPECT_TRUE(area->GetZones()[0].name == "FRONT DOOR");
    EXPECT_TRUE(area->GetZones()[3].name == "GARAGE DOOR");
    area->AddSink(&window);
    ASSERT_TRUE(PumpUntil([&] { return window.replies > 0 && area->IsReady() && !(area->GetStatus() & CSecurityPartition::kOffline); }))
        << area->GetStatus() << gateway->Trace();

    // A door opened at the panel: the next formatted status shows it.
    ASSERT_TRUE(simulator->Remote("fault 2"));
    EXPECT_TRUE(PumpUntil([&] { return (ZoneState(1) & CSecurityPartition::kZoneFaulted) && !area->IsReady(); })) << simulator->Output();
    ASSERT_TRUE(simulator->Remote("restore 2"));
    ASSERT_TRUE(PumpUntil([&] { return ZoneState(1) == 0 && area->IsReady(); }));

    // Armed with user 1's code: kind 25 for panel user 1 and the area's bit, after the security
    // packet of the session; the armed areas' poll then shows it armed.
    ASSERT_TRUE(area->SendArmCommand(1, CQMString("123456")));
    EXPECT_TRUE(PanelTook("19 00 01 01 01 80")) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return area->IsArmed(); })) << area->GetStatus();
    // A code the panel does not know sends nothing; the right one disarms.
    ASSERT_TRUE(area->SendArmCommand(0, CQMString("9999")));
    ASSERT_TRUE(area->SendArmCommand(0, CQMString("123456")));
    EXPECT_TRUE(PanelTook("19 00 03 01 01 80")) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return !area->IsArmed(); }));
    EXPECT_EQ(simulator->Output().find("received 19 00 03 00"), std::string::npos);
    EXPECT_NE(simulator->Output().find("received 1A 06 00 00 00 00 06 05 04 03 02 01"), std::string::npos);
    // The codes went into no trace of the gateway.
    EXPECT_EQ(gateway->Trace().find("123456"), std::string::npos);
    EXPECT_EQ(gateway->Trace().find("654321"), std::string::npos);
    EXPECT_EQ(gateway->Trace().find("06 05 04 03 02 01"), std::string::npos);
}

// The panel program on the security tab, which opens the one partition's page: its state's band
// shows the partition ready, a zone opened at the panel makes it not ready until it closes; Arm
// and the user's code on the page's keypad, then Enter (the modes have no code length), reach the
// panel as kind 25, and the mode strip shows the partition armed.
TEST_F(NapcoRoad, TheSecurityPageShowsAZoneOpenedAtThePanelAndArmsThePartitionWithTheCode) {
    area = FirstPartition(4, "BACK DOOR");
    ASSERT_TRUE(area) << gateway->Trace() << simulator->Output();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway->Port(), "napco");
    const auto state = qmtest::PartitionStateBand;
    // The modes in the strip: Disarm, then Arm.
    const auto lit = qmtest::ModeLit;
    constexpr int kDisarmX = 325, kArmX = 475;
    RgbImage image;
    ASSERT_TRUE(program.OpenTab(image, [&](const RgbImage& screen) { return lit(screen, kDisarmX) && !lit(screen, kArmX); }))
        << program.KeepShot("napco-page") << gateway->Trace();
    const std::vector<RgbImage::Pixel> ready = state(program.Settled([](const RgbImage&) { return true; }, 2000));
    const auto shows = [&](const std::function<bool(const RgbImage&)>& wanted) {
        return qmtest::WaitUntil([&] { return program.Shot(image) && wanted(image); }, 20000);
    };

    ASSERT_TRUE(simulator->Remote("fault 2"));
    EXPECT_TRUE(shows([&](const RgbImage& now) { return state(now) != ready; })) << program.KeepShot("napco-fault");
    ASSERT_TRUE(simulator->Remote("restore 2"));
    EXPECT_TRUE(shows([&](const RgbImage& now) { return state(now) == ready; })) << program.KeepShot("napco-restore");

    ASSERT_TRUE(qmtest::EnterCodeOnPage(program, image, kArmX, 557, [&] { return PanelTook("19 00 01 01 01 80", 20000); }, true))
        << program.KeepShot("napco-keypad") << simulator->Output();
    EXPECT_TRUE(shows([&](const RgbImage& now) { return lit(now, kArmX) && !lit(now, kDisarmX) && state(now) != ready; }))
        << program.KeepShot("napco-armed");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
