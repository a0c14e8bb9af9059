// The VISTA-128BP's road to the screen through real processes: our gateway with a house holding
// the panel on the simulator program's line (partition 1 with zones 1-4, user 1 with the code
// 1234), the panel program headless on its security page, and the partition model on a
// connection of the test's own.
#include <string>

#include "brevant/app/tests/climatetile.h"
#include "securityroad.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/pngread.h"

namespace {

struct Region {
    int left, top, right, bottom;
};
// The status view's state text, and its list of the zones that are not ready.
constexpr Region kState{20, 90, 780, 150};
constexpr Region kZoneStatus{12, 222, 396, 508};

bool Same(const RgbImage& a, const RgbImage& b, const Region& r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

// The code pad, its keys in their grey.
bool OnCodePad(const RgbImage& image) { return roadtest::PixelsNear(image, 270, 180, 340, 195, 123, 136, 148) > 400; }
// The mode strip with Away as the partition's mode.
bool AwaySelected(const RgbImage& image) { return roadtest::PixelsNear(image, 480, 535, 590, 550, 82, 166, 214) > 800; }

// A key held until the screen shows it pressed, then let go; pressed again, three times in all,
// when a busy panel let the touch go by.
bool Press(qmtest::HeadlessPanel& program, int x, int y) {
    using Kind = platform::PenEvent::Kind;
    RgbImage before, now;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!qmtest::WaitUntil([&] { return program.Shot(before); }, 5000) || !program.Pen(Kind::Down, x, y)) return false;
        const bool shown = qmtest::WaitUntil([&] { return program.Shot(now) && now.At(x - 30, y - 30) != before.At(x - 30, y - 30); }, 5000);
        if (!program.Pen(Kind::Up, x, y)) return false;
        if (shown) return true;
    }
    return false;
}

// The security page's status view: its state band in its slate colour.
bool OnSecurityPage(const RgbImage& image) { return roadtest::PixelsNear(image, 20, 95, 60, 105, 82, 101, 107) > 300; }

class AdemcoRoad : public qmtest::SecurityRoadTest {
protected:
    void SetUp() override {
        Start("vista", QM_VISTA_SIMULATOR, {}, {QM_ADEMCO_PLUGIN, "ademcodrv.so"}, "",
              R"({ "name": "Alarm", "type": 1002, "serial": { "port": "COM1" }, "trace": true })");
    }
};

TEST_F(AdemcoRoad, TheSecurityPageShowsAZoneFaultAndArmsThePanel) {
    // The panel learns its zones as their sensors report, once the line is open: each one closed
    // once.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("08zs004B"); }, 10000)) << simulator->Output() << gateway->Trace();
    for (int zone = 1; zone <= 4; ++zone) ASSERT_TRUE(simulator->Remote("restore " + std::to_string(zone)));
    area = FirstPartition(4, "Back Door");
    ASSERT_TRUE(area) << gateway->Trace();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway->Port(), "ademco");
    RgbImage image;
    ASSERT_TRUE(program.TapUntil(142, 387, image, OnSecurityPage)) << program.KeepShot("ademco-home");
    const RgbImage ready = program.Settled(OnSecurityPage, 1500);

    // The back door opens at the panel: the page lists it and is not ready; closed, it is as before.
    const auto faulted = [&](const RgbImage& now) { return !Same(now, ready, kZoneStatus) && !Same(now, ready, kState); };
    ASSERT_TRUE(simulator->Remote("fault 2"));
    image = program.Settled(faulted, 1500);
    EXPECT_TRUE(faulted(image)) << program.KeepShot("ademco-fault");
    ASSERT_TRUE(simulator->Remote("restore 2"));
    image = program.Settled([&](const RgbImage& now) { return Same(now, ready, kZoneStatus); }, 1500);
    EXPECT_TRUE(Same(image, ready, kZoneStatus) && Same(image, ready, kState)) << program.KeepShot("ademco-restore");

    // Away from the page's mode strip, and the user's code on its pad: the panel takes the arm
    // packet and arms, and the page says so.
    ASSERT_TRUE(program.TapUntil(533, 557, image, OnCodePad)) << program.KeepShot("ademco-away");
    for (const auto& [x, y] : {std::pair{303, 162}, {398, 162}, {493, 162}, {303, 253}})
        ASSERT_TRUE(Press(program, x, y)) << program.KeepShot("ademco-pad");
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Output().find("received 0Eaa011234") != std::string::npos; }, 10000))
        << simulator->Output();
    image = program.Settled([&](const RgbImage& now) { return OnSecurityPage(now) && AwaySelected(now) && !Same(now, ready, kState); }, 1500);
    EXPECT_TRUE(AwaySelected(image) && !Same(image, ready, kState)) << program.KeepShot("ademco-armed");
    // The code went to the panel and into no trace of the gateway.
    EXPECT_EQ(gateway->Trace().find("1234"), std::string::npos);
}

}  // namespace
