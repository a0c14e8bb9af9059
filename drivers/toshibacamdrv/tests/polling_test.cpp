// The IK-WB11A's worker: its polled pictures, the picture size set through the administrator
// login and the form post with their retries, and the grid moves sent as direct commands; later
// calls replace the values still pending.
#include "toshibacamfixture.h"

#include "varkel/runtime/videodecoder.h"

namespace qmtest {
namespace {

int Width(const std::vector<std::uint8_t>& jpeg) {
    int width = 0, height = 0, components = 0;
    return CVideoDecoder::GetJPEGDimensions(jpeg.data(), static_cast<int>(jpeg.size()), width, height, components) ? width : 0;
}

int LastWidth(RecordingViewer& viewer) {
    std::lock_guard<std::mutex> lock(viewer.m_lock);
    return viewer.frames.empty() ? 0 : Width(viewer.frames.back());
}

TEST_F(ToshibaCamTest, TheWB11AIsPolledForOnePictureAtATime) {
    ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB11A));
    EXPECT_EQ(camera->ResMode(), 1);
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3; }));
    EXPECT_EQ(LastWidth(*viewer), 320);
    std::string request;
    ASSERT_TRUE(sim->WaitForRequest(&request));
    EXPECT_EQ(request, std::string("GET /__live.jpg?100000000000000&&& HTTP/1.1\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n"
                                   "User-Agent: Mozilla/4.0 (Windows XP 5.1) Java/1.5.0_06\r\nHost: 127.0.0.1\r\n"
                                   "Accept: text/html, image/gif, image/jpeg, *; q=.2, */*; q=.2\r\nConnection: keep-alive\r\n"
                                   "Content-type: application/x-www-form-urlencoded\r\n"
                                   "Cookie: param0AE3AF; userid0AE3AF; userpass0AE3AF; id0AE3AF; pass0AE3AF; admsesid0AE3AF\r\n\r\n") +
                           '\0');
}

TEST_F(ToshibaCamTest, APictureSizeIsPostedAfterALoginAndTheNextPicturesHaveIt) {
    ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB11A));
    RecordingViewer* viewer = Attach();
    camera->ResMode(0);
    camera->ResMode(2);  // replaces the size still pending
    ASSERT_TRUE(PassUntil([&] { return camera->PendingSize() == -1 && LastWidth(*viewer) == 640; }));
    EXPECT_EQ(sim->Logins(), 1);
    EXPECT_EQ(camera->AdminLoginId(), ToshibaCameraSimulator::kSession);
    EXPECT_EQ(Commands(), std::vector<std::string>{"cmr ok=fine.htm&cam_1=3&cam_2=2&cam_3=1&cam_4=2&cam_5=0&cam_6=1&cam_8=1&cam_9=1"
                                                   "&cam_10=1&cam_11=2\r\n"});
}

TEST_F(ToshibaCamTest, ARefusedPostLogsInAgainAndKeepsTheSizePending) {
    sim = std::make_unique<ToshibaCameraSimulator>(CToshibaCamera::kWB11A);
    sim->RefusePosts(1);
    ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB11A));
    Attach();
    camera->ResMode(0);
    ASSERT_TRUE(PassUntil([&] { return camera->PendingSize() == -1; }));
    EXPECT_EQ(sim->Logins(), 2);
    EXPECT_EQ(sim->Width(), 160);
}

// Login answers without their markers give no login: the size stays pending, the pictures come.
TEST_F(ToshibaCamTest, LoginAnswersWithoutTheirMarkersGiveNoLogin) {
    for (bool hideName : {true, false}) {
        sim = std::make_unique<ToshibaCameraSimulator>(CToshibaCamera::kWB11A);
        (hideName ? sim->HideCookieName(true) : sim->HideSession(true));
        ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB11A));
        RecordingViewer* viewer = Attach();
        camera->ResMode(2);
        ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 6; }));
        EXPECT_EQ(camera->PendingSize(), 2);
        EXPECT_EQ(camera->AdminLoginId(), "");
        EXPECT_TRUE(sim->Commands().empty());
        if (hideName) EXPECT_EQ(sim->Logins(), 0);
        else EXPECT_GE(sim->Logins(), 1);  // logged in, but no session id came
        Detach(viewer);
        camera = nullptr;
        StopCore();
    }
}

TEST_F(ToshibaCamTest, GridMovesAreDirectCommandsAndTheLastOnePendingWins) {
    ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB11A));
    Attach();
    EXPECT_EQ(camera->MoveFrame(0, 0, 0, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    camera->MoveFrame(10, 10, 0, 0);
    camera->MoveFrame(-25, 25, 0, 0);
    camera->MoveRight();
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 2; }));
    Passes();
    EXPECT_EQ(Commands(), (std::vector<std::string>{"cont contptpoint_3_3=1&dummy=1140799831531", "cont contptpoint_6_3=1&dummy=1140799831531"}));
}

TEST_F(ToshibaCamTest, TheWB11AHasNoZoomOrPresets) {
    ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB11A));
    Attach();
    EXPECT_EQ(camera->ZoomInOut(0), 0);
    EXPECT_EQ(camera->PresetControl(1, 2), 0);
    Passes();
    EXPECT_TRUE(sim->Commands().empty());
}

TEST(ToshibaGrid, PointsAndDirectMoveNumbers) {
    EXPECT_EQ(CToshibaCamera::GridPoint(0), 3);
    EXPECT_EQ(CToshibaCamera::GridPoint(-25), 2);
    EXPECT_EQ(CToshibaCamera::GridPoint(25), 6);
    EXPECT_EQ(CToshibaCamera::GridPoint(-50), 0);
    EXPECT_EQ(CToshibaCamera::DirectMoveNumber(0, 0), 1800);
    EXPECT_EQ(CToshibaCamera::DirectMoveNumber(-25, 0), 776);
}

}  // namespace
}  // namespace qmtest
