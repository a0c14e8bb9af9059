// A camera's pictures, the whole road through real processes: our gateway with a house holding a
// Sony SNC-RZ25N on the camera simulator program's loopback port, and on the panel's side a client
// of its own that watches, steers and listens to the camera, or the panel program itself,
// headless, on its camera page.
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

// The flat colour of the picture the camera simulator program sends.
constexpr int kRed = 40, kGreen = 120, kBlue = 200;

class CameraRoad : public ::testing::Test {
protected:
    void SetUp() override {
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, "sonysnc", QM_SONYSNC_SIMULATOR,
                                                               std::vector<std::string>{"--model", "8011", "--tcp", "0"}, "");
        ASSERT_NE(simulator->TcpPort(), 0) << simulator->Output();
        root.WriteFile("house.json", R"({ "components": [ { "name": "Porch camera", "type": 8011,
  "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(simulator->TcpPort()) +
                                         R"( }, "settings": { "user": "admin", "password": "admin" } } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }
    bool SimulatorSays(const std::string& line) const { return simulator->Output().find(line + "\n") != std::string::npos; }
    std::unique_ptr<CQMMSG> Ask(qmtest::RecordSink& sink, std::int16_t id, std::initializer_list<std::int32_t> values) {
        return qmtest::AskInts(panel, sink, id, values);
    }
    void Send(std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values) {
        qmtest::SendInts(panel, sender, id, values);
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_SONYCAM_PLUGIN, "sonycamdrv.so"}}};
    CQMServer panel;
};

// The share of a picture's pixels in the simulator's colour.
double SimulatorShare(const std::vector<std::uint16_t>& rgb565) {
    int near = 0;
    for (std::uint16_t p : rgb565)
        if (std::abs(((p >> 11) << 3) - kRed) <= 16 && std::abs((((p >> 5) & 0x3F) << 2) - kGreen) <= 16 &&
            std::abs(((p & 0x1F) << 3) - kBlue) <= 16)
            ++near;
    return rgb565.empty() ? 0 : static_cast<double>(near) / static_cast<double>(rgb565.size());
}

TEST_F(CameraRoad, APanelClientWatchesSteersAndHearsTheCamera) {
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    qmtest::RecordSink window, wave;
    panel.AddSink(&window);
    panel.AddSink(&wave);

    // The tab list holds the camera tab, whose list holds the camera.
    std::unique_ptr<CQMMSG> tabs = Ask(window, 8146, {});
    ASSERT_TRUE(tabs) << gateway.Trace();
    std::int32_t unused = 0, count = 0, kind = 0;
    bool cameraTab = false;
    ASSERT_TRUE(tabs->GetInt(&unused) && tabs->GetInt(&count));
    for (int i = 0; i < count && tabs->GetInt(&kind); ++i) {
        tabs->GetString();
        cameraTab |= kind == 9;
    }
    EXPECT_TRUE(cameraTab);
    std::unique_ptr<CQMMSG> cameras = Ask(window, 6008, {});
    ASSERT_TRUE(cameras);
    std::int32_t layout = -1, current = 0, id = 0, flags = 0, options = -1;
    ASSERT_TRUE(cameras->GetInt(&layout) && cameras->GetInt(&current) && cameras->GetInt(&count) && cameras->GetInt(&id));
    EXPECT_EQ(cameras->GetString(), CQMString("Porch camera"));
    ASSERT_TRUE(cameras->GetInt(&flags) && cameras->GetInt(&options));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(current, id);
    EXPECT_EQ(flags, 0x58B);
    EXPECT_EQ(options, 0);

    // Watched: frames come one at a time as they are acknowledged, and decode to its pictures.
    std::unique_ptr<CQMMSG> started = Ask(window, 6018, {id, window.ID(), 320, 240, 7, 1});
    ASSERT_TRUE(started);
    EXPECT_EQ(qmtest::RecordInts(started), (std::vector<std::int32_t>{0x58B}));
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<CQMMSG> frame = qmtest::NextRecord(panel, window, 6080);
        ASSERT_TRUE(frame) << gateway.Trace();
        const std::vector<std::uint8_t> jpeg(frame->Data(), frame->Data() + frame->DataSize());
        int width = 0, height = 0;
        EXPECT_GT(SimulatorShare(ReferenceDecode(jpeg, 1, width, height)), 0.8);
        EXPECT_EQ(width, 320);
        Send(window.ID(), 6001, {frame->MessageSize()});
    }

    // A tap on the picture: the camera is sent its area zoom, and its next position comes back.
    Send(0, 6061, {id, 10, 0, 0, 0});
    EXPECT_TRUE(qmtest::WaitUntil([&] { return SimulatorSays("received ptzf AreaZoom=16,0,0,0"); })) << simulator->Output();
    const auto moved = [](CQMMSG& push) {
        const std::vector<std::int32_t> v = qmtest::RecordInts(push);
        return v.size() == 4 && v[0] == 52;
    };
    EXPECT_TRUE(qmtest::NextRecord(panel, window, 6074, moved, 20000));

    // Its sound, in the camera's wave format: the simulator's tone.
    std::unique_ptr<CQMMSG> format = Ask(wave, 6045, {id, wave.ID()});
    ASSERT_TRUE(format);
    ASSERT_GE(format->DataSize(), 18);
    EXPECT_EQ(format->Data()[0], 1);  // PCM
    std::vector<std::int16_t> samples;
    ASSERT_TRUE(qmtest::PumpUntil(panel, [&] {
        while (std::unique_ptr<CQMMSG> sound = wave.Take(6004)) {
            std::int32_t bytes = 0;
            if (!sound->GetInt(&bytes) || bytes + 4 > sound->DataSize()) continue;
            const std::uint8_t* pcm = sound->Data() + 4;
            for (int i = 0; i + 1 < bytes; i += 2) samples.push_back(static_cast<std::int16_t>(pcm[i] | (pcm[i + 1] << 8)));
        }
        return samples.size() >= 2000;
    })) << gateway.Trace();
    int crossings = 0;
    for (std::size_t i = 1; i < 2000; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    EXPECT_NEAR(crossings, 2000 / 4, 40);  // 1 kHz at 8000 samples a second
    Send(wave.ID(), 6047, {id, wave.ID()});

    // Stopped: the last viewer gone, the camera's stream is closed.
    EXPECT_TRUE(Ask(window, 6022, {id, window.ID()}));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Output().rfind("links 0\n") > simulator->Output().rfind("links 1\n"); },
                                  15000))
        << simulator->Output();
    panel.RemoveSink(&window);
    panel.RemoveSink(&wave);
}

// The house's one camera: its tab opens on the camera's page, whose window shows its pictures,
// and a tap on the picture's left side turns the camera there.
TEST_F(CameraRoad, ThePanelsCameraPageShowsThePictureAndATapTurnsTheCamera) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "camera");
    RgbImage image;
    const auto showsPicture = [](const RgbImage& screen) {
        int near = 0;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                const RgbImage::Pixel p = screen.At(x, y);
                near += std::abs(p.r - kRed) <= 16 && std::abs(p.g - kGreen) <= 16 && std::abs(p.b - kBlue) <= 16;
            }
        return near > 4000;
    };
    const bool shown = program.OpenTab(image, showsPicture, 30000);
    EXPECT_TRUE(shown) << program.KeepShot("cameraroad") << "\n" << gateway.Trace();
    if (shown) {
        // A busy program may let a touch go by: touched again, three times in all.
        bool turned = false;
        for (int i = 0; i < 3 && !turned; ++i) {
            ASSERT_TRUE(program.Tap(250, 337));
            turned = qmtest::WaitUntil([&] { return simulator->Output().find("received ptzf AreaZoom=-") != std::string::npos; });
        }
        EXPECT_TRUE(turned) << simulator->Output() << "\n" << gateway.Trace();
    }
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
