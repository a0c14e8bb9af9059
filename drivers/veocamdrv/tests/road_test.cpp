// The Veo camera's road through real processes: our gateway with the plug-in and the test
// decompressor as its codec module, on a house whose camera is the simulator's loopback port, and
// a panel client of its own whose window gets the decoded pictures as JPEG and the camera's sound,
// and whose pan reaches the camera; a camera gone silent is reset and reconnected.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/veocamdrv/sim/veocamerasimulator.h"
#include "drivers/veocamdrv/veomessages.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/loopback.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/runtime/photopicture.h"

namespace {

// The set-up protocol's broadcasts stay on loopback, on a port no camera answers.
std::string Registry() {
    const std::string key = "SOFTWARE\\Quillmont\\gateway\\";
    return key + "Network\tBroadcastAddress\tREG_SZ\t127.0.0.1\n" + key + "Cameras\tVeoSetupPort\tREG_DWORD\t" +
           std::to_string(qmtest::FreeLoopbackPort()) + "\n";
}

class VeoCamRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Listening());
        root.WriteFile("house.json", R"({ "components": [ { "name": "Attic camera", "type": 8002, "trace": true, "tcp": { "host": "127.0.0.1", "port": )" +
                                         std::to_string(sim.Port()) + R"( } } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }
    // The next frame of a window, acknowledged, decoded: its size and the colour at its middle.
    std::optional<CRgbImage> NextPicture(qmtest::RecordSink& window) {
        std::unique_ptr<CQMMSG> frame = qmtest::NextRecord(panel, window, 6080);
        if (!frame) return std::nullopt;
        const std::vector<std::uint8_t> jpeg(frame->Data(), frame->Data() + frame->DataSize());
        qmtest::SendInts(panel, window.ID(), 6001, {frame->MessageSize()});
        return DecodePicture(jpeg, 4096, 4096);
    }
    static bool PayloadColoured(const CRgbImage& image) {
        const std::size_t at = (static_cast<std::size_t>(image.height / 2) * image.width + image.width / 2) * 3;
        for (int picture = 0; picture < 8; ++picture) {
            const qmtest::CameraColour c = qmtest::VeoCameraSimulator::PayloadColour(picture);
            if (std::abs(image.rgb[at] - c.r) <= 6 && std::abs(image.rgb[at + 1] - c.g) <= 6 && std::abs(image.rgb[at + 2] - c.b) <= 6)
                return true;
        }
        return false;
    }

    qmtest::TempRoot root;
    qmtest::VeoCameraSimulator sim;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY,
                                   {{QM_VEOCAMDRV_PLUGIN, "veocamdrv.so"}, {QM_VEOTESTCODEC, "codecs/veotestcodec.so"}}, Registry()};
    CQMServer panel;
};

TEST_F(VeoCamRoad, APanelClientSeesHearsAndPansTheCameraWhichComesBackAfterGoingSilent) {
    qmtest::RecordSink window, wave;
    for (qmtest::RecordSink* sink : {&window, &wave}) panel.AddSink(sink);
    const std::int32_t id = qmtest::CameraID(panel, window, "Attic camera");
    ASSERT_NE(id, 0) << gateway.Trace();
    ASSERT_TRUE(qmtest::AskInts(panel, window, 6018, {id, window.ID(), 160, 120, 7, 0}));
    for (int i = 0; i < 3; ++i) {
        const std::optional<CRgbImage> picture = NextPicture(window);
        ASSERT_TRUE(picture) << gateway.Trace();
        EXPECT_EQ(picture->width, 160);
        EXPECT_EQ(picture->height, 120);
        EXPECT_TRUE(PayloadColoured(*picture));
    }

    // Its sound, as the panel's wave device gets it.
    ASSERT_TRUE(qmtest::AskInts(panel, wave, 6045, {id, wave.ID()}));
    int bytes = 0;
    ASSERT_TRUE(qmtest::PumpUntil(panel, [&] {
        while (std::unique_ptr<CQMMSG> sound = wave.Take(6004)) bytes += sound->DataSize();
        return bytes >= 2000;
    })) << gateway.Trace();
    qmtest::SendInts(panel, wave.ID(), 6047, {id, wave.ID()});

    // A pan from the panel reaches the camera as a step.
    qmtest::SendInts(panel, 0, 6049, {id});
    EXPECT_TRUE(qmtest::WaitUntil([&] { return !sim.Steps().empty(); })) << gateway.Trace();

    // Silent for five seconds: reset, connected again, and streaming.
    sim.GoSilent(true);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("ERROR: Idle too long while streaming, disconnecting"); }, 20000))
        << gateway.Trace();
    sim.GoSilent(false);
    const int sent = sim.PicturesSent();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return sim.Connections() >= 2 && sim.PicturesSent() > sent; }, 20000)) << gateway.Trace();
    EXPECT_TRUE(qmtest::PumpUntil(panel, [&] {
        const std::optional<CRgbImage> picture = NextPicture(window);
        return picture && PayloadColoured(*picture);
    }));
    qmtest::SendInts(panel, window.ID(), 6022, {id, window.ID()});
}

}  // namespace
