// The camera's step, move, zoom and preset requests as the simulator takes them, each sent by a
// short thread of its own on a new connection; the picture size lowered while the camera moves.
#include "panacamfixture.h"

#include <functional>

namespace qmtest {
namespace {

struct RequestCase {
    const char* what;
    int resMode;
    std::function<void(CPanaCamera&)> act;
    std::string command;
};

class PanaCamRequestTest : public PanaCamTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(PanaCamRequestTest, TheRequestReachesTheCamera) {
    const RequestCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    camera->ResMode(c.resMode);
    c.act(*camera);
    ASSERT_TRUE(TookCommands(1)) << c.what;
    EXPECT_EQ(Commands(), std::vector<std::string>{c.command}) << c.what;
    EXPECT_EQ(camera->NQueued(), 0);
    EXPECT_EQ(sim->Refused(), 0);
}

const std::string kStep = "&Mode=Refresh&Resolution=320x240&Quality=Standard&Interval=30&Size=STD";

INSTANTIATE_TEST_SUITE_P(
    Requests, PanaCamRequestTest,
    testing::Values(
        RequestCase{"tilt up", 0, [](CPanaCamera& c) { c.MoveUp(); }, "GET /nphControlCamera Direction=TiltUp" + kStep},
        RequestCase{"tilt down", 0, [](CPanaCamera& c) { c.MoveDown(); }, "GET /nphControlCamera Direction=TiltDown" + kStep},
        RequestCase{"pan left", 2, [](CPanaCamera& c) { c.MoveLeft(); }, "GET /nphControlCamera Direction=PanLeft" + kStep},
        RequestCase{"pan right", 1, [](CPanaCamera& c) { c.MoveRight(); }, "GET /nphControlCamera Direction=PanRight" + kStep},
        RequestCase{"the centre of a 320 x 240 picture", 1, [](CPanaCamera& c) { c.MoveFrame(0, 0, 5, 5); },
                    "POST /nphControlCamera Width=320&Height=240&Language=0&Direction=Direct&PermitNo=100000&NewPosition.x=160&"
                    "NewPosition.y=120\r\n"},
        RequestCase{"a point left of and below the centre at 640 x 480", 2, [](CPanaCamera& c) { c.MoveFrame(-25, 10, 0, 0); },
                    "POST /nphControlCamera Width=640&Height=480&Language=0&Direction=Direct&PermitNo=100000&NewPosition.x=160&"
                    "NewPosition.y=288\r\n"},
        RequestCase{"zoom in", 0, [](CPanaCamera& c) { c.ZoomInOut(0); },
                    "POST /nphControlCamera Width=160&Height=120&Language=0&Direction=ZoomTele&PermitNo=100000\r\n"},
        RequestCase{"zoom out", 0, [](CPanaCamera& c) { c.ZoomInOut(1); },
                    "POST /nphControlCamera Width=160&Height=120&Language=0&Direction=ZoomWide&PermitNo=100000\r\n"},
        RequestCase{"go to preset 3", 1, [](CPanaCamera& c) { c.PresetControl(0, 2); },
                    "POST /nphControlCamera Width=320&Height=240&Language=0&Direction=Preset&PresetOperation=Move&Data=3&"
                    "PermitNo=100000\r\n"},
        RequestCase{"name preset 5", 1, [](CPanaCamera& c) { c.PresetControl(1, 4); }, "GET /Set Func=PresetName&Kind=5&Data=5"}));

TEST_F(PanaCamTest, APOSTCarriesTheLengthOfItsBody) {
    ASSERT_NO_FATAL_FAILURE(Start());
    camera->ZoomInOut(0);
    std::string request;
    ASSERT_TRUE(sim->WaitForRequest(&request));
    const std::string body = "Width=160&Height=120&Language=0&Direction=ZoomTele&PermitNo=100000\r\n";
    EXPECT_EQ(request, "POST /nphControlCamera HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    ASSERT_TRUE(TookCommands(1));
}

TEST_F(PanaCamTest, ThePresetNameRequestCarriesItsHeaderLinesAndLogin) {
    ASSERT_NO_FATAL_FAILURE(Start());
    camera->PresetControl(1, 0);
    std::string request;
    ASSERT_TRUE(sim->WaitForRequest(&request));
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET /Set?Func=PresetName&Kind=1&Data=1 HTTP/1.0");
    EXPECT_EQ(HeaderValue(request, "Authorization"), "Basic " + Base64("Administrator:quenlorb"));
    EXPECT_EQ(HeaderValue(request, "Connection"), "Keep-Alive");
    EXPECT_EQ(HeaderValue(request, "Pragma"), "no-cache");
    EXPECT_EQ(request.substr(request.size() - 4), "\r\n\r\n");
    ASSERT_TRUE(TookCommands(1));
}

TEST_F(PanaCamTest, MovesInQuickSuccessionEachTakeAConnectionOfTheirOwn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    camera->MoveLeft();
    camera->MoveLeft();
    camera->MoveUp();
    ASSERT_TRUE(TookCommands(3));
    std::vector<std::string> commands = Commands();
    std::sort(commands.begin(), commands.end());
    EXPECT_EQ(commands, (std::vector<std::string>{"GET /nphControlCamera Direction=PanLeft" + kStep,
                                                  "GET /nphControlCamera Direction=PanLeft" + kStep,
                                                  "GET /nphControlCamera Direction=TiltUp" + kStep}));
    EXPECT_EQ(camera->NQueued(), 0);
}

TEST_F(PanaCamTest, ARequestToACameraThatIsNotThereIsDropped) {
    const int port = FreePort();
    ASSERT_NE(port, 0);
    StartCamera(QM_PANACAMDRV_PLUGIN, kBBHCM381A, port, false, kUser, kPassword);
    camera->MoveRight();
    camera->PresetControl(1, 1);
    ASSERT_TRUE(PassUntil([&] { return camera->NControlThreads() == 0; }));
    EXPECT_EQ(camera->NQueued(), 0);
}

TEST_F(PanaCamTest, AMoveAt640LowersTheSizeUntilTheCameraStandsStill) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(camera->SetSetting("lowerwhilemoving", "1"), 1);
    RecordingViewer* viewer = Attach(false, 2);
    camera->ResMode(2);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    camera->MoveLeft();
    EXPECT_EQ(camera->ResMode(), 1);
    EXPECT_TRUE(camera->ResolutionLowered());
    // Pictures taken now come flagged as taken while moving.
    const int before = viewer->NFrames();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() > before; }));
    {
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        EXPECT_EQ(viewer->recent.back(), 1);
    }
    // A preset stored does not lower; a zoom while lowered stays at 320 x 240.
    camera->ZoomInOut(1);
    ASSERT_TRUE(TookCommands(2));
    EXPECT_EQ(Commands().back(), "POST /nphControlCamera Width=320&Height=240&Language=0&Direction=ZoomWide&PermitNo=100000\r\n");
    Advance(4500);
    Passes(3);
    EXPECT_EQ(camera->ResMode(), 1);
    Advance(1);
    ASSERT_TRUE(PassUntil([&] { return camera->ResMode() == 2; }));
    EXPECT_FALSE(camera->ResolutionLowered());
    const int still = viewer->NFrames();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() > still; }));
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    EXPECT_EQ(viewer->recent.back(), 0);
}

TEST_F(PanaCamTest, WithoutTheOptionAMoveKeepsTheSize) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(camera->SetSetting("lowerwhilemoving", "yes"), 0);
    camera->ResMode(2);
    camera->PresetControl(0, 0);
    EXPECT_EQ(camera->ResMode(), 2);
    EXPECT_FALSE(camera->ResolutionLowered());
    ASSERT_TRUE(TookCommands(1));
}

}  // namespace
}  // namespace qmtest
