// The Vivotek cameras' road through real processes: our gateway with the plug-in on a house of a
// PZ6112 and input 3 of a VS2403, each on its simulator's loopback port; a panel client of its own
// whose windows get each camera's pictures (the VS2403's one stream per size class), and whose
// move of the PZ6112 reaches the camera's script; and the panel program itself, headless, whose
// camera tab shows both cameras' pictures and whose PZ6112 page turns the camera at a tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/vivotekdrv/sim/vivotekcamerasimulator.h"
#include "drivers/vivotekdrv/sim/vivotekserversimulator.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/runtime/videodecoder.h"

namespace {

// The pictures' colours: the PZ6112 simulator's and the VS2403 simulator's input 3.
constexpr RgbImage::Pixel kPorchColour = {70, 140, 200};
constexpr RgbImage::Pixel kGateColour = {220, 200, 40};

class VivotekRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(camera.Listening() && server.Listening());
        const std::string gate = R"(,
  { "name": "Gate", "type": 8026, "choice": 3, "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(server.Port()) + R"( } })";
        root.WriteFile("house.json", R"({ "components": [
  { "name": "Porch", "type": 8027, "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(camera.Port()) + R"( } })" +
                                         (m_bPorchAlone ? "" : gate) + " ] }");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }
    // The width of the next frame of a window, acknowledged; 0 when none came.
    int NextFrameWidth(qmtest::RecordSink& window) {
        std::unique_ptr<CQMMSG> frame = qmtest::NextRecord(panel, window, 6080);
        if (!frame) return 0;
        qmtest::SendInts(panel, window.ID(), 6001, {frame->MessageSize()});
        int width = 0, height = 0, components = 0;
        return CVideoDecoder::GetJPEGDimensions(frame->Data(), frame->DataSize(), width, height, components) ? width : 0;
    }

    // A house of the PZ6112 alone, whose camera tab is the camera's page.
    bool m_bPorchAlone = false;
    qmtest::TempRoot root;
    qmtest::VivotekCameraSimulator camera;
    qmtest::VivotekServerSimulator server;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_VIVOTEKDRV_PLUGIN, "vivotekdrv.so"}}};
    CQMServer panel;
};

TEST_F(VivotekRoad, BothCamerasReachThePanelAndAMoveReachesThePZ6112) {
    qmtest::RecordSink porch, gateTile, gatePage;
    for (qmtest::RecordSink* sink : {&porch, &gateTile, &gatePage}) panel.AddSink(sink);
    std::int32_t porchFlags = 0, gateFlags = 0;
    const std::int32_t porchID = qmtest::CameraID(panel, porch, "Porch", &porchFlags);
    const std::int32_t gateID = qmtest::CameraID(panel, porch, "Gate", &gateFlags);
    ASSERT_TRUE(porchID && gateID) << gateway.Trace();
    EXPECT_EQ(porchFlags, 0x1082);
    EXPECT_EQ(gateFlags, 0x1000);

    ASSERT_TRUE(qmtest::AskInts(panel, porch, 6018, {porchID, porch.ID(), 320, 240, 7, 1}));
    ASSERT_TRUE(qmtest::AskInts(panel, gateTile, 6018, {gateID, gateTile.ID(), 160, 120, 7, 0}));
    ASSERT_TRUE(qmtest::AskInts(panel, gatePage, 6018, {gateID, gatePage.ID(), 320, 240, 7, 1}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(NextFrameWidth(porch), 352) << gateway.Trace();
        EXPECT_EQ(NextFrameWidth(gateTile), 160);
        EXPECT_EQ(NextFrameWidth(gatePage), 320);
    }
    std::vector<std::string> asked = server.StreamsAsked();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"cam 3 quality 4 size 1", "cam 3 quality 4 size 2"}));

    // A drag on the porch camera's picture, a tenth of it to the right.
    qmtest::SendInts(panel, 0, 6061, {porchID, 10, 0, 0, 0});
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        const std::vector<std::string> commands = camera.Commands();
        return std::find(commands.begin(), commands.end(), "camctrl cam=1&x=211&y=120") != commands.end();
    })) << gateway.Trace();
    EXPECT_TRUE(camera.BadMessages().empty());
    for (qmtest::RecordSink* sink : {&porch, &gateTile, &gatePage}) panel.RemoveSink(sink);
}

// The camera tab shows both cameras' tiles, each with its camera's pictures; the VS2403's tile
// has its input's medium stream.
TEST_F(VivotekRoad, ThePanelsCameraTabShowsBothCameras) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "camera");
    RgbImage image;
    const bool shown = program.OpenTab(
        image, [](const RgbImage& screen) { return screen.CountNear(kPorchColour) > 20000 && screen.CountNear(kGateColour) > 20000; },
        30000);
    EXPECT_TRUE(shown) << program.KeepShot("vivotekroad-tab") << "\n" << gateway.Trace();
    const std::vector<std::string> asked = server.StreamsAsked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "cam 3 quality 4 size 2"), asked.end());
    EXPECT_EQ(program.Stop(), 0);
}

class PorchPageRoad : public VivotekRoad {
protected:
    PorchPageRoad() { m_bPorchAlone = true; }
};

// The house's one camera: its tab opens on the PZ6112's page, whose window shows its pictures, and
// a tap on the picture's left side turns the camera there.
TEST_F(PorchPageRoad, ThePZ6112sPageShowsItsPicturesAndATapTurnsIt) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "camera");
    RgbImage image;
    const bool shown = program.OpenTab(image, [](const RgbImage& screen) { return screen.CountNear(kPorchColour) > 4000; }, 30000);
    EXPECT_TRUE(shown) << program.KeepShot("vivotekroad-page") << "\n" << gateway.Trace();
    if (shown) {
        const auto turnedLeft = [&] {
            for (const std::string& command : camera.Commands()) {
                const std::size_t x = command.find("&x=");
                if (command.rfind("camctrl cam=1&x=", 0) == 0 && x != std::string::npos && std::atoi(command.c_str() + x + 3) < 176)
                    return true;
            }
            return false;
        };
        // A busy program may let a touch go by: touched again, three times in all.
        bool turned = false;
        for (int i = 0; i < 3 && !turned; ++i) {
            ASSERT_TRUE(program.Tap(250, 337));
            turned = qmtest::WaitUntil(turnedLeft);
        }
        EXPECT_TRUE(turned) << gateway.Trace();
    }
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
