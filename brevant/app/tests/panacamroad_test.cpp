// The Panasonic camera's road through real processes: our gateway with the plug-in and a house
// holding a BB-HCM381A on its simulator program's loopback port; a panel client of its own that
// watches the camera and pans it, and the panel program itself, headless, whose camera tab opens
// on the camera's page with its pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "brevant/graphics/tests/jpegmaker.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/pngread.h"
#include "tests/support/recordsink.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

// The colour of the simulator program's pictures, as the panel's tests see a device only through
// its program.
constexpr int kRed = 70, kGreen = 130, kBlue = 190;

class PanaCamRoad : public ::testing::Test {
protected:
    void SetUp() override {
        sim = std::make_unique<qmtest::SimulatorProgram>(root, "panacam", QM_PANACAM_SIMULATOR, std::vector<std::string>{"--tcp", "0"}, "");
        ASSERT_NE(sim->TcpPort(), 0) << sim->Output();
        root.WriteFile("house.json", R"({ "components": [
  { "name": "Garage camera", "type": 8016, "tcp": { "host": "127.0.0.1", "port": )" +
                                         std::to_string(sim->TcpPort()) + R"( } } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        sim.reset();
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> sim;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_PANACAM_PLUGIN, "panacamdrv.so"}}};
    CQMServer panel;
};

TEST_F(PanaCamRoad, APanelClientWatchesAndPansTheCamera) {
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    qmtest::RecordSink window;
    panel.AddSink(&window);
    const std::int32_t id = qmtest::CameraID(panel, window, "Garage camera");
    ASSERT_NE(id, 0) << gateway.Trace();
    ASSERT_TRUE(qmtest::AskInts(panel, window, 6018, {id, window.ID(), 320, 240, 7, 1}));
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<CQMMSG> frame = qmtest::NextRecord(panel, window, 6080);
        ASSERT_TRUE(frame) << gateway.Trace();
        const std::vector<std::uint8_t> jpeg(frame->Data(), frame->Data() + frame->DataSize());
        qmtest::SendInts(panel, window.ID(), 6001, {frame->MessageSize()});
        int width = 0, height = 0;
        EXPECT_FALSE(ReferenceDecode(jpeg, 1, width, height).empty());
        EXPECT_EQ(width, 320);
    }
    // A pan from the panel reaches the camera's control script.
    qmtest::SendInts(panel, 0, 6049, {id});
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        return sim->Received("GET /nphControlCamera Direction=PanLeft&Mode=Refresh&Resolution=320x240&Quality=Standard&Interval=30&Size=STD");
    })) << sim->Output();
    EXPECT_TRUE(qmtest::AskInts(panel, window, 6022, {id, window.ID()}));
    panel.RemoveSink(&window);
}

// The house's one camera: its tab opens on the camera's page, whose window shows its pictures.
TEST_F(PanaCamRoad, ThePanelsCameraPageShowsThePictures) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "camera");
    RgbImage image;
    const bool shown = program.OpenTab(
        image,
        [](const RgbImage& screen) { return screen.CountNear({kRed, kGreen, kBlue}) > 100000; },
        30000);
    EXPECT_TRUE(shown) << program.KeepShot("panacamroad") << "\n" << gateway.Trace();
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
