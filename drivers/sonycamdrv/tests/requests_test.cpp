// The camera's POSTs as the simulator takes them: their bodies by model, the exact area-zoom
// request, the login where one is asked, and the presets the SNC-RZ25N keeps in the driver.
#include "sonycamfixture.h"

#include <filesystem>
#include <functional>

#include "varkel/runtime/qmthread.h"

namespace qmtest {
namespace {

// One row of the table below: act is run on a started camera of the given model, and script and
// body are what the simulator must then have recorded. The text in what only labels a failure.
struct RequestCase {
    int model;
    const char* what;
    std::function<void(CSonyCamera&)> act;
    const char* script;
    const char* body;
};

class SonyCamRequestTest : public SonyCamTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(SonyCamRequestTest, TheModelsRequestReachesTheCameraWithItsLengthAndLogin) {
    const RequestCase& c = GetParam();
    // Start returns from its own function on a fatal failure, so the wrapper is needed to stop the
    // test before camera is used.
    ASSERT_NO_FATAL_FAILURE(Start(c.model));
    c.act(*camera);
    SonySncSimulator::Command command;
    ASSERT_TRUE(NextCommand(1, &command)) << c.what;
    EXPECT_EQ(command.script, c.script);
    EXPECT_EQ(command.body, c.body);
    EXPECT_EQ(sim->Refused(), 0);
}

// The expected numbers follow from the ranges. Zoom 50 percent of 16384 is 8192, hex 2000. Pan 75
// percent is halfway from 0 to 2448, so 1224 or 04C8, and tilt 25 percent is halfway from 0 to
// 828, so 414 or 019E. The visca zoom carries one hex digit per byte: 00 03 0D 07 is 0x03D7. In
// the visca preset bodies 01 stores and 02 recalls, followed by the preset's number.
INSTANTIATE_TEST_SUITE_P(
    Requests, SonyCamRequestTest,
    testing::Values(
        RequestCase{8012, "step right", [](CSonyCamera& c) { c.MoveRight(); }, "ptzf", "AreaZoom=40,0,0,0"},
        RequestCase{8012, "zoom in", [](CSonyCamera& c) { c.ZoomInOut(0); }, "ptzf", "visca=8101044700030D07FF"},
        RequestCase{8011, "absolute zoom", [](CSonyCamera& c) { c.ZoomAbs(50); }, "ptzf", "AbsoluteZoom=2000"},
        RequestCase{8018, "absolute pan", [](CSonyCamera& c) { c.MoveAbs(75, 25); }, "ptzf", "AbsolutePanTilt=04C8,019E,24"},
        RequestCase{8012, "store preset", [](CSonyCamera& c) { c.PresetControl(1, 3); }, "ptzf", "visca=8101043F0103FF"},
        RequestCase{8018, "recall preset", [](CSonyCamera& c) { c.PresetControl(0, 2); }, "ptzf", "visca=8101043F0202FF"},
        RequestCase{8012, "picture size", [](CSonyCamera& c) { c.ResMode(2); }, "camera", "ImageSize=5"},
        RequestCase{8018, "picture size", [](CSonyCamera& c) { c.ResMode(1); }, "camera",
                    "ImageCodec=jpeg&JpImageSize=320%2C0&JpAreaSelect=off&JpFrameRate=30&JpQuality=5&JpBandwidth=0.0&reload=referer"},
        RequestCase{8013, "picture size", [](CSonyCamera& c) { c.ResMode(0); }, "camera",
                    "Color=color&ImageCodec=jpeg&ImageSize=160%2C2&AreaSelect=off&AudioIn=on&AudInCodec=g726_32&AudioInVolume=0"
                    "&AudioOut=off&ZoomMode=full&FocusMode=auto&reload=referer"}));

TEST_F(SonyCamTest, AnAreaZoomIsTheExactPOSTAndTheNextCamPosMovesThePan) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    std::string request;
    // Requests are handed out in order, so the stream's own must be taken first or it would be
    // compared with the POST below.
    ASSERT_TRUE(sim->WaitForRequest(&request));  // the stream
    EXPECT_EQ(camera->MoveFrame(10, -20, 30, 40), 1);
    ASSERT_TRUE(sim->WaitForRequest(&request));
    // Horizontal values are scaled by 1.6 and vertical ones by 1.2: 10 and 30 become 16 and 48,
    // -20 and 40 become -24 and 48. The length of 23 is the 21 characters of the body plus its
    // line end.
    EXPECT_EQ(request, "POST /command/ptzf.cgi HTTP/1.1\r\nUser-Agent: SNC ActiveX Viewer\r\nHost: 127.0.0.1:" +
                           std::to_string(sim->Port()) +
                           "\r\nContent-Length: 23\r\nCache-Control: no-cache\r\n\r\nAreaZoom=16,-24,48,48\r\n");
    // The new pan arrives with the stream's position header, so it has to be waited for; above 50
    // means right of the middle.
    ASSERT_TRUE(PassUntil([&] { return camera->PanPercent() > 50; }));
    EXPECT_TRUE(CCallLog::Contains("MoveFrame(" + std::to_string(camera->ID()) + ", 10, -20, 0, 0)"));
}

TEST_F(SonyCamTest, AWrongLoginIsRefusedByTheCamera) {
    // Created before Start, which makes a simulator only when there is none. Its password is not
    // the one the camera sends, so the POST is refused and never listed as a command.
    sim = std::make_unique<SonySncSimulator>(CSonyCamera::kRZ30N, 0, "admin", "secret");
    // Tracing is switched on because the checks below search the trace.
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N, true));
    camera->PresetControl(1, 0);
    ASSERT_TRUE(PassUntil([&] { return sim->Refused() == 1; }));
    EXPECT_TRUE(sim->Commands().empty());
    // The trace shows the request with its login masked.
    EXPECT_TRUE(Traced("Authorization: Basic ****"));
    EXPECT_FALSE(Traced("YWRtaW46YWRtaW4="));
}

TEST_F(SonyCamTest, ZoomSteppingStaysWithinItsRange) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kP1));
    // Only 384 units are left to the top at 16384, less than a zoom step, so the result is cut to
    // the limit. From 500 the step out is cut at 0 in the same way.
    camera->SetZoomUnits(16000);
    camera->ZoomInOut(0);
    EXPECT_EQ(camera->Zoom(), 16384);
    EXPECT_EQ(camera->ZoomPercent(), 100);
    camera->SetZoomUnits(500);
    camera->ZoomInOut(1);
    EXPECT_EQ(camera->Zoom(), 0);
    EXPECT_EQ(camera->ZoomPercent(), 0);
}

TEST_F(SonyCamTest, OperationsTheModelLacksSendNothing) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ25N));
    EXPECT_EQ(camera->MoveAbs(10, 10), 0);
    EXPECT_EQ(camera->PresetControl(0, 8), 0);
    // Gives a wrongly sent command time to arrive; without it the empty list would prove little.
    Passes();
    EXPECT_TRUE(sim->Commands().empty());
}

TEST_F(SonyCamTest, TheRZ25NKeepsItsPresetsAndRecallsThemAsPanTiltThenZoom) {
    sim = std::make_unique<SonySncSimulator>(CSonyCamera::kRZ25N);
    sim->SetPosition(0x0100, 0xFF00, 0x1000);
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ25N));
    RecordingViewer* viewer = Attach();
    // Storing a preset takes the position the driver last read from the stream, so the test waits
    // until the simulator's pan has come through.
    ASSERT_TRUE(PassUntil([&] { return camera->Pan() == 0x0100 && viewer->NFrames() > 0; }));
    EXPECT_EQ(camera->PresetControl(1, 4), 1);
    EXPECT_EQ(camera->PresetPan(4), 0x0100);
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
    // A return of 0 does not mean that nothing was sent: this recall returns 0 and still leads to
    // two commands.
    EXPECT_EQ(camera->PresetControl(0, 4), 0);
    SonySncSimulator::Command first, second;
    // Waiting for the second command guarantees that the first is there too. As they are the
    // pan-tilt and the zoom, storing the preset sent no command of its own.
    ASSERT_TRUE(NextCommand(2, &second));
    first = sim->Commands()[0];
    EXPECT_EQ(first.body, "AbsolutePanTilt=0100,FF00,24");
    EXPECT_EQ(second.body, "AbsoluteZoom=1000");
}

TEST_F(SonyCamTest, AChainWhoseConnectionFailsSendsNothing) {
    // Nothing is expected to listen on this port. StartOn makes no simulator, so sim stays null in
    // this test and NextCommand cannot be used.
    ASSERT_NO_FATAL_FAILURE(StartOn(CSonyCamera::kRZ25N, FreePort()));
    camera->PresetControl(1, 1);
    camera->PresetControl(0, 1);
    ASSERT_TRUE(PassUntil([&] { return camera->GetStatistics().nConnectionFailures == 1; }));
    // The recall is a chain of two requests, and the first failed connection must end it. Joining
    // the threads before reading the counter catches a send that comes late.
    QMJoinThreads();
    EXPECT_EQ(camera->GetStatistics().nSends, 0);
}

TEST_F(SonyCamTest, PictureSizesFollowTheModeAndAnUnknownModeIsAnAssertion) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    for (auto [mode, x, y] : {std::tuple{0, 160, 120}, std::tuple{1, 320, 240}, std::tuple{2, 640, 480}}) {
        camera->ResMode(mode);
        EXPECT_EQ(camera->XPixels(), x);
        EXPECT_EQ(camera->YPixels(), y);
    }
    // The unknown mode still returns 1; it shows only in the size of 0 by 0 and in the logged
    // assertion.
    EXPECT_EQ(camera->ResMode(3), 1);
    EXPECT_EQ(camera->XPixels(), 0);
    EXPECT_EQ(camera->YPixels(), 0);
    bool asserted = false;
    // Matches the start of the entry only, so the assertion's remaining arguments are free to
    // change.
    for (const std::string& entry : CCallLog::Entries()) asserted |= entry.rfind("AssertWrap(sonycam, ", 0) == 0;
    EXPECT_TRUE(asserted);
}

}  // namespace
}  // namespace qmtest

namespace qmtest {
namespace {

TEST_F(SonyCamTest, PresetsAndTheLoginAreSavedWithTheCameraInAnOwnerOnlyFile) {
    sim = std::make_unique<SonySncSimulator>(CSonyCamera::kRZ25N);
    sim->SetPosition(0x0200, 0x0010, 0x0800);
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ25N));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return camera->Pan() == 0x0200 && viewer->NFrames() > 0; }));
    camera->PresetControl(1, 6);
    Detach(viewer);
    system->IdlePass();
    ASSERT_TRUE(RestartHouse());
    // The restart builds the components anew, so the old pointer must not be used and the camera
    // is looked up again.
    camera = Component<CSonyCamera>("Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->PresetPan(6), 0x0200);
    EXPECT_EQ(camera->UserName(), "admin");
    EXPECT_EQ(camera->Password(), "admin");
    const auto perms = std::filesystem::status(root.Path() / "house.dat").permissions();
    // Only the group and other bits are compared; the owner's own rights are left open.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
}

}  // namespace
}  // namespace qmtest
