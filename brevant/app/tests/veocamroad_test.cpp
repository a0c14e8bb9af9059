// The Veo Observer's road to the panel program itself: our gateway with the plug-in and the test
// decompressor as its codec module, a house holding the camera on its simulator program's loopback
// port, and the panel, headless, whose camera tab opens on the camera's page with its pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/loopback.h"
#include "tests/support/pngread.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"

namespace {

// The colours of the simulator program's pictures, by their number modulo 8, as the panel's tests
// see a device only through its program.
RgbImage::Pixel PictureColour(int k) { return {40 + k * 25, 120, 200 - k * 20}; }

// The set-up protocol's broadcasts stay on loopback, on a port no camera answers.
std::string Registry() {
    const std::string key = "SOFTWARE\\Quillmont\\gateway\\";
    return key + "Network\tBroadcastAddress\tREG_SZ\t127.0.0.1\n" + key + "Cameras\tVeoSetupPort\tREG_DWORD\t" +
           std::to_string(qmtest::FreeLoopbackPort()) + "\n";
}

TEST(VeoCamRoad, ThePanelsCameraPageShowsTheDecodedPictures) {
    qmtest::TempRoot root;
    qmtest::SimulatorProgram sim(root, "veo", QM_VEO_SIMULATOR, std::vector<std::string>{"--tcp", "0"}, "");
    ASSERT_NE(sim.TcpPort(), 0) << sim.Output();
    root.WriteFile("house.json", R"({ "components": [
  { "name": "Attic camera", "type": 8002, "tcp": { "host": "127.0.0.1", "port": )" +
                                     std::to_string(sim.TcpPort()) + R"( } } ] })");
    qmtest::GatewayProcess gateway{root, QM_GATEWAY,
                                   {{QM_VEOCAM_PLUGIN, "veocamdrv.so"}, {QM_VEOTESTCODEC, "codecs/veotestcodec.so"}}, Registry()};
    ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "camera");
    RgbImage image;
    const bool shown = program.OpenTab(
        image,
        [](const RgbImage& screen) {
            int n = 0;
            for (int k = 0; k < 8; ++k) n += screen.CountNear(PictureColour(k), 8);
            return n > 50000;
        },
        30000);
    EXPECT_TRUE(shown) << program.KeepShot("veocamroad") << "\n" << gateway.Trace();
    EXPECT_EQ(program.Stop(), 0);
    EXPECT_EQ(gateway.Stop(), 0);
}

}  // namespace
