// The NetGator's road through real processes: our gateway with the plug-in on a house whose server
// link reaches the simulator's loopback port, with inputs 1 and 2, and a panel client of its own
// whose large window on input 1, watched alone, takes its MPEG-1 stream as 6007 chunks, and whose
// tile on input 2 then brings the JPEG images back and shows the input's loss of signal; and the
// panel program, whose camera page shows
// the streamed input's pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/pages/video/tests/mpeg2fixture.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/mpegcamdrv/sim/netgatorsimulator.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

// The camera page's high resolution button, on the 800 x 600 screen.
constexpr int kHighX = 766, kHighY = 367;

class NetGatorRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Listening());
        root.WriteFile("house.json", R"({ "links": [ { "name": "Video server", "interface": 10, "tcp": { "host": "127.0.0.1", "port": )" +
                                         std::to_string(sim.Port()) + R"( } } ],
  "components": [ { "name": "Lane", "type": 8003, "link": "Video server", "address": 1 },
                  { "name": "Barn", "type": 8004, "link": "Video server", "address": 2 } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }

    qmtest::TempRoot root;
    qmtest::NetGatorSimulator sim;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_MPEGCAMDRV_PLUGIN, "mpegcamdrv.so"}}};
    CQMServer panel;
};

TEST_F(NetGatorRoad, ALargeWindowTakesTheStreamedInputsChunksAndATileBringsTheImagesBack) {
    const std::string mpeg = mpeg2test::Encode(
        352, 240, 12, [](int t) { return mpeg2test::LevelFrame(352, 240, mpeg2test::Level(t), 77u + static_cast<std::uint32_t>(t)); }, 0);
    ASSERT_FALSE(mpeg.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    sim.SetStream(mpeg);
    qmtest::RecordSink window, tile;
    for (qmtest::RecordSink* sink : {&window, &tile}) panel.AddSink(sink);
    const std::int32_t lane = qmtest::CameraID(panel, window, "Lane"), barn = qmtest::CameraID(panel, window, "Barn");
    ASSERT_TRUE(lane && barn) << gateway.Trace();
    ASSERT_TRUE(qmtest::AskInts(panel, window, 6018, {lane, window.ID(), 640, 480, 7, 2}));
    std::vector<int> resets;
    std::string joined;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<CQMMSG> chunk = qmtest::NextRecord(panel, window, 6007);
        ASSERT_TRUE(chunk) << gateway.Trace();
        std::int32_t reset = 0, length = 0, flags = 0;
        ASSERT_TRUE(chunk->GetInt(&reset) && chunk->GetInt(&length) && chunk->GetInt(&flags));
        EXPECT_EQ(length, 18000);
        EXPECT_EQ(flags, 0);
        ASSERT_GE(chunk->DataSize(), 12 + length);
        resets.push_back(reset);
        joined.append(reinterpret_cast<const char*>(chunk->Data()) + 12, static_cast<std::size_t>(length));
    }
    EXPECT_EQ(resets, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(joined.substr(4, 1000), mpeg.substr(0, 1000));
    EXPECT_EQ(sim.StreamRequests().front(), "GET /video/i0r2b64536l1f3p5.mpg HTTP/1.0");

    // A tile of the second input: both are watched, and the server sends single images again.
    ASSERT_TRUE(qmtest::AskInts(panel, tile, 6018, {barn, tile.ID(), 160, 120, 7, 0}));
    std::unique_ptr<CQMMSG> frame = qmtest::NextRecord(panel, tile, 6080);
    ASSERT_TRUE(frame) << gateway.Trace();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return !sim.Images().empty(); }));

    // The second input loses its signal: its tile is told so, once, as its caption.
    sim.NoSignal(2, true);
    std::unique_ptr<CQMMSG> caption = qmtest::NextRecord(panel, tile, 6076);
    ASSERT_TRUE(caption) << gateway.Trace();
    CQMString text = caption->GetString();
    text.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(text), "No Video Signal");
}

}  // namespace

namespace {

// A picture of one colour in 4:2:0, frame after frame, which the panel shows in that colour
// whatever its conversion's rounding.
std::string Plain(int luma, int cb, int cr) {
    return mpeg2test::Encode(
        352, 240, 12,
        [=](int) {
            return std::string(352 * 240, static_cast<char>(luma)) + std::string(176 * 120, static_cast<char>(cb)) +
                   std::string(176 * 120, static_cast<char>(cr));
        },
        0);
}

// The panel program itself, headless, on a house of one NetGator input: its camera tab opens on
// the input's page, whose window (at the page's first size, low) shows the streamed input's
// pictures as the controller decodes them. Its high resolution makes the window a stream viewer:
// the controller sends it the raw stream as 6007 chunks and decodes nothing, so the blue of the
// stream that follows reaches the screen only through the panel's own decoding.
TEST(NetGatorPanelRoad, ThePanelsCameraPageShowsTheStreamedInputAndDecodesItsChunksAtHighResolution) {
    const std::string red = Plain(81, 90, 240), blue = Plain(41, 240, 110);
    ASSERT_FALSE(red.empty() || blue.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    qmtest::TempRoot root;
    qmtest::NetGatorSimulator sim;
    ASSERT_TRUE(sim.Listening());
    sim.SetStream(red);
    root.WriteFile("house.json", R"({ "links": [ { "name": "Video server", "interface": 10, "tcp": { "host": "127.0.0.1", "port": )" +
                                     std::to_string(sim.Port()) + R"( } } ],
  "components": [ { "name": "Lane", "type": 8003, "link": "Video server", "address": 1 } ] })");
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_MPEGCAMDRV_PLUGIN, "mpegcamdrv.so"}}};
    ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "camera");
    RgbImage image;
    const bool shown = program.OpenTab(image, [](const RgbImage& screen) { return screen.CountNear({200, 25, 0}, 55) > 20000; }, 30000);
    EXPECT_TRUE(shown) << program.KeepShot("netgatorroad") << "\n" << gateway.Trace();
    EXPECT_FALSE(sim.StreamRequests().empty());
    if (shown) {
        const auto streamedHigh = [&] {
            const std::vector<std::string> requests = sim.StreamRequests();
            return !requests.empty() && requests.back().find("r1b2097152") != std::string::npos;
        };
        bool high = false;
        for (int i = 0; i < 3 && !high; ++i) {
            ASSERT_TRUE(program.Tap(kHighX, kHighY)) << program.KeepShot("netgatorroadhigh");
            high = qmtest::WaitUntil(streamedHigh);
        }
        ASSERT_TRUE(high) << program.KeepShot("netgatorroadhigh") << "\n" << gateway.Trace();
        sim.SetStream(blue);
        sim.CloseStreams();
        const bool decoded = qmtest::WaitUntil([&] { return program.Shot(image) && image.CountNear({0, 0, 255}, 55) > 20000; }, 30000);
        EXPECT_TRUE(decoded) << program.KeepShot("netgatorroadblue") << "\n" << gateway.Trace();
    }
    EXPECT_EQ(program.Stop(), 0);
    EXPECT_EQ(gateway.Stop(), 0);
}

}  // namespace
