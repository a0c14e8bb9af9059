// The Bosch/Radionics panel's road through real processes: our gateway with a house holding a
// D9412G on the simulator program's line (area 1, the points 1 "FRONT DOOR", 2 "BACK DOOR", 3, 4
// and the on-board points 5-8, user code 123456), the partition model on its own connection, and
// the panel program itself, headless, on its security page.
#include "securityroad.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/pngread.h"

namespace {

class BoschRoad : public qmtest::SecurityRoadTest {
protected:
    void SetUp() override {
        Start("bosch", QM_BOSCH_SIMULATOR, {}, {QM_BOSCH_PLUGIN, "boschdrv.so"}, "",
              R"({ "name": "Alarm", "type": 1004, "serial": { "port": "COM1" }, "reset": true })");
    }
    // The area with its points named from the panel (the texts come after the points).
    std::unique_ptr<CSecurityPartition> FirstPartition() { return SecurityRoadTest::FirstPartition(8, "BACK DOOR"); }
    bool Received(const std::string& hex, int ms = 10000) {
        return qmtest::WaitUntil([&] { return simulator->Output().find("received " + hex) != std::string::npos; }, ms);
    }
};

TEST_F(BoschRoad, TheAreaAndPointsTheDriverLearnsReachThePanelAndItsArmReachesThePanelAsKeyCodes) {
    area = FirstPartition();
    ASSERT_TRUE(area) << gateway->Trace();
    EXPECT_TRUE(area->GetName() == "Auto Detect Partition 1");
    EXPECT_TRUE(area->GetZones()[0].name == "FRONT DOOR");
    ASSERT_EQ(area->GetModeCount(), 5);
    area->AddSink(&window);
    ASSERT_TRUE(PumpUntil([&] { return window.replies > 0 && area->IsReady() && !(area->GetStatus() & CSecurityPartition::kOffline); }))
        << area->GetStatus();

    // A door opened at the panel: the next poll shows it.
    ASSERT_TRUE(simulator->Remote("fault 2"));
    EXPECT_TRUE(PumpUntil([&] { return (ZoneState(1) & CSecurityPartition::kZoneFaulted) && !area->IsReady(); })) << simulator->Output();
    ASSERT_TRUE(simulator->Remote("restore 2"));
    ASSERT_TRUE(PumpUntil([&] { return ZoneState(1) == 0 && area->IsReady(); }));

    // Master with the user's code: the arm key, function 1, the code's digits, enter.
    ASSERT_TRUE(area->SendArmCommand(1, CQMString("123456")));
    EXPECT_TRUE(Received("78 0C 10 00 0A 01 01 02 03 04 05 06 0E")) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return area->IsArmed() && area->GetCurrentModeIndex() == 1; })) << area->GetStatus();
    ASSERT_TRUE(area->SendArmCommand(0, CQMString("123456")));
    EXPECT_TRUE(Received("78 0A 10 00 01 02 03 04 05 06 0E")) << simulator->Output();
    ASSERT_TRUE(PumpUntil([&] { return !area->IsArmed(); }));

    // The back door bypassed from the panel.
    CQMMSG bypass(0, 1080);
    bypass.PutInt(area->GetPartitionID());
    bypass.PutInt(area->GetZones()[1].zoneId);
    panel.Send(&bypass);
    EXPECT_TRUE(Received("76 03 11 02 73")) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return (ZoneState(1) & CSecurityPartition::kZoneBypassed) != 0; }));
    // The code went to the panel and into no trace of the gateway.
    EXPECT_EQ(gateway->Trace().find("01 02 03 04 05 06"), std::string::npos);
}

// Pixels of the region in white text.
int WhitePixels(const RgbImage& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            count += p.r > 0xC0 && p.g > 0xC0 && p.b > 0xC0 ? 1 : 0;
        }
    return count;
}

// Where the security page shows what: the zone pane's "All Zones Ready" and the mode strip's
// Disarm and Master.
bool Lit(const RgbImage::Pixel& p) { return p.b > 0x80 && p.b >= p.r + 0x50; }
bool DisarmLit(const RgbImage& image) { return Lit(image.At(160, 540)); }
bool MasterLit(const RgbImage& image) { return Lit(image.At(280, 540)); }
bool AllZonesReady(const RgbImage& image) { return WhitePixels(image, 140, 340, 270, 395) > 300; }
// The zone pane's red FAULT beside the one zone it lists.
bool FaultShown(const RgbImage& image) {
    int red = 0;
    for (int y = 350; y < 385; ++y)
        for (int x = 270; x < 330; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            red += p.r > 0xA0 && p.g < 0x50 && p.b < 0x50 ? 1 : 0;
        }
    return red > 500;
}

// The panel program on the security page: a point opened at the panel shows in the zone pane and
// goes again; Master and the six digits of the code on the page's keypad reach the panel as key
// codes, and the mode strip then shows the area armed in Master.
TEST_F(BoschRoad, ThePanelsSecurityPageShowsAPointOpenedAtThePanelAndArmsItWithTheCode) {
    area = FirstPartition();
    ASSERT_TRUE(area) << gateway->Trace();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway->Port(), "bosch");
    RgbImage image;
    const auto shot = [&] { return program.Shot(image); };
    ASSERT_TRUE(program.OpenTab(image, [](const RgbImage& shown) { return DisarmLit(shown) && AllZonesReady(shown); }))
        << program.KeepShot("bosch-page") << gateway->Trace();

    ASSERT_TRUE(simulator->Remote("fault 2"));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && FaultShown(image) && !AllZonesReady(image); }, 20000))
        << program.KeepShot("bosch-fault");
    ASSERT_TRUE(simulator->Remote("restore 2"));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return shot() && AllZonesReady(image) && !FaultShown(image); }, 20000))
        << program.KeepShot("bosch-restore");

    ASSERT_TRUE(qmtest::EnterCodeOnPage(program, image, 280, 557, [&] { return Received("78 0C 10 00 0A 01 01 02 03 04 05 06 0E", 12000); }))
        << program.KeepShot("bosch-keypad") << simulator->Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && MasterLit(image) && !DisarmLit(image); }, 20000))
        << program.KeepShot("bosch-armed");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
