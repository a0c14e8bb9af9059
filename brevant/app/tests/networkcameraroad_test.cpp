// The AXIS and Toshiba cameras' road through real processes: our gateway with both plug-ins and a
// house holding an AXIS 214PTZ and a Toshiba IK-WB21A on their simulator programs' loopback ports;
// a panel client of its own that watches the AXIS at two sizes, hears and zooms it, and watches,
// hears and steers the Toshiba; and the panel program itself, headless, whose camera tab shows
// both cameras' pictures and whose camera pages show each one's.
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

// The colours of the AXIS simulator program's camera port 1 and of the Toshiba simulator
// program's pictures, as the panel's tests see a device only through its program.
struct Colour {
    int r, g, b;
};
constexpr Colour kAxisColour = {200, 80, 40};
constexpr Colour kToshibaColour = {60, 170, 160};

class NetworkCameraRoad : public ::testing::Test {
protected:
    void SetUp() override {
        axis = std::make_unique<qmtest::SimulatorProgram>(root, "axis", QM_AXIS_SIMULATOR, std::vector<std::string>{"--tcp", "0"}, "");
        ASSERT_NE(axis->TcpPort(), 0) << axis->Output();
        toshiba = std::make_unique<qmtest::SimulatorProgram>(root, "toshiba", QM_TOSHIBA_SIMULATOR,
                                                             std::vector<std::string>{"--model", "8014", "--tcp", "0"}, "");
        ASSERT_NE(toshiba->TcpPort(), 0) << toshiba->Output();
        const std::string garden = R"(,
  { "name": "Garden camera", "type": 8014, "tcp": { "host": "127.0.0.1", "port": )" +
                                   std::to_string(toshiba->TcpPort()) + R"( } })";
        root.WriteFile("house.json", R"({ "components": [
  { "name": "Front door camera", "type": 8035, "tcp": { "host": "127.0.0.1", "port": )" +
                                         std::to_string(axis->TcpPort()) + R"( } })" + (m_bAxisAlone ? "" : garden) + " ] }");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        axis.reset();
        toshiba.reset();
    }
    std::unique_ptr<CQMMSG> Ask(qmtest::RecordSink& sink, std::int16_t id, std::initializer_list<std::int32_t> values) {
        return qmtest::AskInts(panel, sink, id, values);
    }
    void Send(std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values) {
        qmtest::SendInts(panel, sender, id, values);
    }
    // The width of the next frame of a window, acknowledged; 0 when none came.
    int NextFrameWidth(qmtest::RecordSink& window) {
        std::unique_ptr<CQMMSG> frame = qmtest::NextRecord(panel, window, 6080);
        if (!frame) return 0;
        const std::vector<std::uint8_t> jpeg(frame->Data(), frame->Data() + frame->DataSize());
        Send(window.ID(), 6001, {frame->MessageSize()});
        int width = 0, height = 0;
        return ReferenceDecode(jpeg, 1, width, height).empty() ? 0 : width;
    }
    std::int32_t CameraID(qmtest::RecordSink& sink, const char* wanted, std::int32_t* wantedFlags = nullptr) {
        return qmtest::CameraID(panel, sink, wanted, wantedFlags);
    }

    // The PCM of the 6004 records that came to the wave device's sink.
    void TakeSound(qmtest::RecordSink& wave, std::vector<std::int16_t>& samples) {
        while (std::unique_ptr<CQMMSG> sound = wave.Take(6004)) {
            std::int32_t bytes = 0;
            if (!sound->GetInt(&bytes) || bytes + 4 > sound->DataSize()) continue;
            const std::uint8_t* pcm = sound->Data() + 4;
            for (int i = 0; i + 1 < bytes; i += 2) samples.push_back(static_cast<std::int16_t>(pcm[i] | (pcm[i + 1] << 8)));
        }
    }
    // Zero crossings of the first n samples: a 1 kHz tone at 8000 samples a second has n / 4.
    static int Crossings(const std::vector<std::int16_t>& samples, std::size_t n) {
        int crossings = 0;
        for (std::size_t i = 1; i < n && i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        return crossings;
    }

    qmtest::TempRoot root;
    // A house of the AXIS camera alone, whose camera tab is the camera's page.
    bool m_bAxisAlone = false;
    std::unique_ptr<qmtest::SimulatorProgram> axis, toshiba;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_AXIS_PLUGIN, "axisdrv.so"}, {QM_TOSHIBACAM_PLUGIN, "toshibacamdrv.so"}}};
    CQMServer panel;
};

TEST_F(NetworkCameraRoad, APanelClientWatchesTheAxisAtTwoSizesHearsAndZoomsIt) {
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    qmtest::RecordSink small, large, wave;
    for (qmtest::RecordSink* sink : {&small, &large, &wave}) panel.AddSink(sink);
    std::int32_t flags = 0;
    const std::int32_t id = CameraID(small, "Front door camera", &flags);
    ASSERT_NE(id, 0) << gateway.Trace();
    EXPECT_EQ(flags, 0x118B);

    // Two windows of two size classes: each gets the pictures of its size, from a stream each.
    ASSERT_TRUE(Ask(small, 6018, {id, small.ID(), 160, 120, 7, 0}));
    ASSERT_TRUE(Ask(large, 6018, {id, large.ID(), 640, 480, 7, 2}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(NextFrameWidth(small), 160) << gateway.Trace();
        EXPECT_EQ(NextFrameWidth(large), 640);
    }
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        const std::string out = axis->Output();
        return out.find("streams 160x120 camera 1, 640x480 camera 1\n") != std::string::npos ||
               out.find("streams 640x480 camera 1, 160x120 camera 1\n") != std::string::npos;
    })) << axis->Output();

    // The panel's size selector asks for the medium size: its windows' streams give way to one.
    Send(0, 6031, {id, 1});
    EXPECT_TRUE(qmtest::WaitUntil([&] { return axis->Output().find("streams 320x240 camera 1\n") != std::string::npos; }))
        << axis->Output();
    int width = 0;
    for (int i = 0; i < 10 && width != 320; ++i) width = NextFrameWidth(large);
    EXPECT_EQ(width, 320);

    // Its sound, as the panel's wave device gets it: the simulator's tone.
    std::unique_ptr<CQMMSG> format = Ask(wave, 6045, {id, wave.ID()});
    ASSERT_TRUE(format);
    std::vector<std::int16_t> samples;
    ASSERT_TRUE(qmtest::PumpUntil(panel, [&] {
        TakeSound(wave, samples);
        return samples.size() >= 2000;
    })) << gateway.Trace();
    EXPECT_NEAR(Crossings(samples, 2000), 2000 / 4, 40);
    Send(wave.ID(), 6047, {id, wave.ID()});

    // A zoom from the panel reaches the camera, after the move off its preset.
    Send(0, 6065, {id, 0});
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        return axis->Received("ptz gotoserverpresetname=PRESET32767&camera=1") && axis->Received("ptz camera=1&rzoom=2500");
    })) << axis->Output();

    // Both windows stopped: the camera's streams close.
    EXPECT_TRUE(Ask(small, 6022, {id, small.ID()}));
    EXPECT_TRUE(Ask(large, 6022, {id, large.ID()}));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return axis->Output().rfind("streams none\n") > axis->Output().rfind("streams 320"); }, 15000))
        << axis->Output();
    for (qmtest::RecordSink* sink : {&small, &large, &wave}) panel.RemoveSink(sink);
}

TEST_F(NetworkCameraRoad, APanelClientWatchesHearsAndSteersTheToshiba) {
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    qmtest::RecordSink window, wave;
    panel.AddSink(&window);
    panel.AddSink(&wave);
    std::int32_t flags = 0;
    const std::int32_t id = CameraID(window, "Garden camera", &flags);
    ASSERT_NE(id, 0) << gateway.Trace();
    EXPECT_EQ(flags, 0x18B);
    ASSERT_TRUE(Ask(window, 6018, {id, window.ID(), 320, 240, 7, 1}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(NextFrameWidth(window), 320) << gateway.Trace();

    // Its sound: the WAVE parts' samples, the simulator's tone.
    ASSERT_TRUE(Ask(wave, 6045, {id, wave.ID()}));
    std::vector<std::int16_t> samples;
    ASSERT_TRUE(qmtest::PumpUntil(panel, [&] {
        TakeSound(wave, samples);
        window.Take(6080);
        return samples.size() >= 2000;
    })) << gateway.Trace();
    EXPECT_NEAR(Crossings(samples, 2000), 2000 / 4, 40);
    Send(wave.ID(), 6047, {id, wave.ID()});

    // Storing a preset and a step to the right reach the camera's scripts.
    Send(0, 6067, {id, 1, 2});
    Send(0, 6051, {id});
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        return toshiba->Received("presetapi cont_4=515&savesysvar&id=1144699986886") &&
               toshiba->Received("directmoveapi cont_3=2824%20HTTP/1.0");
    })) << toshiba->Output();
    EXPECT_TRUE(Ask(window, 6022, {id, window.ID()}));
    panel.RemoveSink(&window);
    panel.RemoveSink(&wave);
}

// The pixels of a screenshot near a colour, the middle of where they are and the highest of them.
int Near(const RgbImage& screen, Colour colour, int* x = nullptr, int* y = nullptr, int* top = nullptr) {
    int n = 0;
    long sx = 0, sy = 0;
    for (int py = 0; py < screen.height; ++py)
        for (int px = 0; px < screen.width; ++px) {
            const RgbImage::Pixel p = screen.At(px, py);
            if (std::abs(p.r - colour.r) <= 16 && std::abs(p.g - colour.g) <= 16 && std::abs(p.b - colour.b) <= 16) {
                if (n++ == 0 && top) *top = py;
                sx += px;
                sy += py;
            }
        }
    if (n > 0 && x) *x = static_cast<int>(sx / n);
    if (n > 0 && y) *y = static_cast<int>(sy / n);
    return n;
}

// The camera tab shows both cameras' tiles, each with its camera's pictures.
TEST_F(NetworkCameraRoad, ThePanelsCameraTabShowsBothCameras) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "camera");
    RgbImage image;
    const bool shown = program.OpenTab(
        image, [](const RgbImage& screen) { return Near(screen, kAxisColour) > 20000 && Near(screen, kToshibaColour) > 20000; }, 30000);
    EXPECT_TRUE(shown) << program.KeepShot("networkcameraroad-tab") << "\n" << gateway.Trace();
    // The tiles' windows ask for the medium size: the AXIS streams that size alone.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return axis->Output().find("streams 320x240 camera 1\n") != std::string::npos; })) << axis->Output();
    EXPECT_EQ(program.Stop(), 0);
}

class AxisCameraPageRoad : public NetworkCameraRoad {
protected:
    AxisCameraPageRoad() { m_bAxisAlone = true; }
};

// The house's one camera: its tab opens on the camera's page, whose window shows the picture of the
// camera's large stream.
TEST_F(AxisCameraPageRoad, ThePanelsCameraPageShowsTheAxisLargeStream) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "camera");
    RgbImage image;
    const bool shown = program.OpenTab(image, [](const RgbImage& screen) { return Near(screen, kAxisColour) > 100000; }, 30000);
    EXPECT_TRUE(shown) << program.KeepShot("axiscamerapageroad") << "\n" << gateway.Trace();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return axis->Output().find("streams 640x480 camera 1\n") != std::string::npos; })) << axis->Output();
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
