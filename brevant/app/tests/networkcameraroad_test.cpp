// The AXIS and Toshiba cameras' road through real processes: our gateway with a house holding an
// AXIS 214PTZ on the axis-simulator program's loopback port, a panel client of its own that
// watches it at two sizes, hears and zooms it, and the panel program itself, headless, whose
// camera tab shows the camera's pictures and whose camera page shows its large stream.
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

// The colour of the AXIS simulator program's camera port 1, as the panel's tests see a device
// only through its program.
struct Colour {
    int r, g, b;
};
constexpr Colour kAxisColour = {200, 80, 40};

class NetworkCameraRoad : public ::testing::Test {
protected:
    void SetUp() override {
        axis = std::make_unique<qmtest::SimulatorProgram>(root, "axis", QM_AXIS_SIMULATOR, std::vector<std::string>{"--tcp", "0"}, "");
        ASSERT_NE(axis->TcpPort(), 0) << axis->Output();
        root.WriteFile("house.json", R"({ "components": [
  { "name": "Front door camera", "type": 8035, "tcp": { "host": "127.0.0.1", "port": )" +
                                         std::to_string(axis->TcpPort()) + R"( } } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        axis.reset();
    }
    std::unique_ptr<CQMMSG> Ask(qmtest::RecordSink& sink, std::int16_t id, std::initializer_list<std::int32_t> values) {
        Send(sink.ID(), id, values);
        return qmtest::NextRecord(panel, sink, static_cast<std::int16_t>(id + 1));
    }
    void Send(std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        panel.Send(&record);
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
    // The id of the camera of that name in the list, and its flags; 0 when the list has none.
    std::int32_t CameraID(qmtest::RecordSink& sink, const char* wanted, std::int32_t* wantedFlags = nullptr) {
        std::unique_ptr<CQMMSG> list = Ask(sink, 6008, {});
        std::int32_t layout = 0, current = 0, count = 0, id = 0, flags = 0, options = 0;
        if (!list || !list->GetInt(&layout) || !list->GetInt(&current) || !list->GetInt(&count)) return 0;
        for (int i = 0; i < count && list->GetInt(&id); ++i) {
            const CQMString name = list->GetString();
            if (!list->GetInt(&flags) || !list->GetInt(&options)) break;
            if (name != CQMString(wanted)) continue;
            if (wantedFlags) *wantedFlags = flags;
            return id;
        }
        return 0;
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> axis;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_AXIS_PLUGIN, "axisdrv.so"}}};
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
        while (std::unique_ptr<CQMMSG> sound = wave.Take(6004)) {
            std::int32_t bytes = 0;
            if (!sound->GetInt(&bytes) || bytes + 4 > sound->DataSize()) continue;
            const std::uint8_t* pcm = sound->Data() + 4;
            for (int i = 0; i + 1 < bytes; i += 2) samples.push_back(static_cast<std::int16_t>(pcm[i] | (pcm[i + 1] << 8)));
        }
        // Acknowledged, so that the windows' frames keep coming.
        small.Take(6080);
        large.Take(6080);
        return samples.size() >= 2000;
    })) << gateway.Trace();
    int crossings = 0;
    for (std::size_t i = 1; i < 2000; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    EXPECT_NEAR(crossings, 2000 / 4, 40);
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

// The pixels of a screenshot near a colour, and the middle of where they are.
int Near(const RgbImage& screen, Colour colour, int* x = nullptr, int* y = nullptr) {
    int n = 0;
    long sx = 0, sy = 0;
    for (int py = 0; py < screen.height; ++py)
        for (int px = 0; px < screen.width; ++px) {
            const RgbImage::Pixel p = screen.At(px, py);
            if (std::abs(p.r - colour.r) <= 16 && std::abs(p.g - colour.g) <= 16 && std::abs(p.b - colour.b) <= 16) {
                ++n;
                sx += px;
                sy += py;
            }
        }
    if (n > 0 && x) *x = static_cast<int>(sx / n);
    if (n > 0 && y) *y = static_cast<int>(sy / n);
    return n;
}

// The camera tab opens on the camera's page, whose window shows the camera's large stream.
TEST_F(NetworkCameraRoad, ThePanelsCameraPageShowsTheAxisPicture) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "camera");
    RgbImage image;
    const bool shown = program.OpenTab(image, [](const RgbImage& screen) { return Near(screen, kAxisColour) > 40000; }, 30000);
    EXPECT_TRUE(shown) << program.KeepShot("networkcameraroad") << "\n" << gateway.Trace();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return axis->Output().find("640x480 camera 1") != std::string::npos; })) << axis->Output();
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
