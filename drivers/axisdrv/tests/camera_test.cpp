// The AXIS camera's worker with its viewers: one stream per picture size they need, the streams
// following the sizes and the camera port, the motion levels of the pictures, the camera's sound,
// and the camera port's drop list kept for the video server alone.
#include "axiscamfixture.h"

#include <algorithm>
#include <cmath>

#include "common/qmmsg.h"

namespace qmtest {
namespace {

// Size classes 0 and 2 stand for 160x120 and 640x480 here; each viewer must see its own width
// only.
TEST_F(AxisCamTest, ViewersOfTwoSizesGetFramesOfTheirSizeFromOneStreamEach) {
    ASSERT_NO_FATAL_FAILURE(Start(CAXISCamera::k214PTZ));
    RecordingViewer* small = Attach(false, 0);
    RecordingViewer* large = Attach(false, 2);
    ASSERT_TRUE(PassUntil([&] { return small->NFrames() >= 3 && large->NFrames() >= 3; }));
    EXPECT_EQ(camera->NIncomingStreams(), 2);
    for (int width : Widths(*small)) EXPECT_EQ(width, 160);
    for (int width : Widths(*large)) EXPECT_EQ(width, 640);
    // Sorted so that this check does not depend on which stream opened first.
    std::vector<std::string> streams = sim->OpenStreams();
    std::sort(streams.begin(), streams.end());
    EXPECT_EQ(streams, (std::vector<std::string>{"160x120 camera 1", "640x480 camera 1"}));
    std::string request;
    // The first request to arrive must be the smaller size's, and it is compared whole, with the
    // login and the blank line at its end.
    ASSERT_TRUE(sim->WaitForRequest(&request));
    EXPECT_EQ(request, "GET /axis-cgi/mjpg/video.cgi?resolution=160x120&camera=1 HTTP/1.0\r\nAuthorization: Basic " +
                           Base64("root:plim") + "\r\n\r\n");
    EXPECT_EQ(sim->Refused(), 0);
}

// Both viewers move to one size, so two streams must become one, and none once the viewers leave.
TEST_F(AxisCamTest, ANewStreamMaskClosesTheStreamsNoLongerNeeded) {
    ASSERT_NO_FATAL_FAILURE(Start(CAXISCamera::k216FD));
    RecordingViewer* first = Attach(false, 0);
    RecordingViewer* second = Attach(false, 1);
    ASSERT_TRUE(PassUntil([&] { return first->NFrames() >= 2 && second->NFrames() >= 2; }));
    first->SetSizeClass(2);
    second->SetSizeClass(2);
    camera->ResMode(2);
    // The mask has a bit for each size class: class 2 alone is 1 << 2, which is 4.
    EXPECT_EQ(camera->StreamMask(), 4);
    // Counted after the change, so the wait below needs two new frames and cannot be met by those
    // already received.
    const int before = second->NFrames();
    // The link count is checked too, so the old connections must really have closed.
    ASSERT_TRUE(PassUntil([&] { return sim->OpenStreams() == std::vector<std::string>{"640x480 camera 1"} && sim->NLinks() == 1; }));
    ASSERT_TRUE(PassUntil([&] { return second->NFrames() >= before + 2; }));
    EXPECT_EQ(Widths(*second).back(), 640);
    Detach(first);
    Detach(second);
    EXPECT_FALSE(camera->WorkerRunning());
    EXPECT_EQ(camera->ConnectionState(), CNetworkCommThread::kClosed);
    // The camera's own state is checked at once, but the simulator sees the links close later, so
    // this is waited for.
    ASSERT_TRUE(PassUntil([&] { return sim->NLinks() == 0; }));
}

TEST_F(AxisCamTest, TheQuadViewAsksTheServersQuadStreamAtEachSize) {
    ASSERT_NO_FATAL_FAILURE(Start(CAXISCamera::k240Q));
    EXPECT_EQ(camera->SecondFlags(), 0x8000);
    // Chosen before a viewer attaches, so the very first request is already for the quad view.
    camera->SetConfigDropList(CAXISCamera::kQuadView);
    RecordingViewer* viewer = Attach(false, 1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 2; }));
    std::string request;
    ASSERT_TRUE(sim->WaitForRequest(&request));
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET /mjpg/quad/video.mjpg?resolution=320x240 HTTP/1.0");
    // Another port: the stream is asked anew.
    camera->SetConfigDropList(3);
    ASSERT_TRUE(PassUntil([&] { return sim->OpenStreams() == std::vector<std::string>{"320x240 camera 3"}; }));
}

TEST_F(AxisCamTest, EachPictureCarriesTheLargestMotionLevelOfItsComment) {
    ASSERT_NO_FATAL_FAILURE(Start(CAXISCamera::k216FD, true));
    // Set before the viewer attaches, so every picture carries 12 as its largest level. That is
    // why the traced average is 12 and the deviation 0.
    sim->SetMotion({3, 12, 7});
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3; }));
    {
        // The block gives the viewer's lock back before the waits that follow. The lock at the end
        // of the test can stay, as nothing is waited for after it.
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        EXPECT_EQ(viewer->motion.back(), 12);
    }
    EXPECT_TRUE(PassUntil([&] { return Traced("Camera Motion = 12, Avg = 12, StdDev = 0"); }));
    // Tags without their colon give no level, and the pictures still come.
    sim->SetComment("ML ML");
    const int before = viewer->NFrames();
    // Three more frames leave time for pictures made with the old comment to pass before the last
    // level is read.
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= before + 3; }));
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    EXPECT_EQ(viewer->motion.back(), -1);
}

TEST_F(AxisCamTest, TheCamerasSoundReachesAViewerAsItsTone) {
    ASSERT_NO_FATAL_FAILURE(Start(CAXISCamera::k214PTZ));
    RecordingViewer* viewer = Attach(true);
    // Sound needs both a viewer attached with true and the camera's audio switched on.
    camera->SetAudioOn(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NSamples() >= 4000; }));
    EXPECT_EQ(sim->SoundStreamsServed(), 1);
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    // A 1 kHz tone at 8000 samples a second crosses zero twice every 8 samples: the answer's
    // header was not taken for sound.
    EXPECT_NEAR(ZeroCrossings(viewer->samples, 4000), 4000 / 4, 40);
    // A sine's root mean square is its amplitude divided by the square root of 2; the margin of
    // 800 leaves room for coding loss.
    EXPECT_NEAR(RootMeanSquare(viewer->samples, 4000), ToneEncoder::kAmplitude / std::sqrt(2.0), 800);
}

TEST_F(AxisCamTest, TheSoundConnectionClosesWhenTheSoundGoesOff) {
    ASSERT_NO_FATAL_FAILURE(Start(CAXISCamera::k214PTZ));
    RecordingViewer* viewer = Attach(true);
    camera->SetAudioOn(1);
    // Two links are the picture stream and the sound; after the switch-off only one may remain.
    ASSERT_TRUE(PassUntil([&] { return viewer->NSamples() > 0 && sim->NLinks() == 2; }));
    camera->SetAudioOn(0);
    ASSERT_TRUE(PassUntil([&] { return sim->NLinks() == 1; }));
    // OpenStreams lists picture streams only, so this shows that the link left is the picture's.
    EXPECT_EQ(sim->OpenStreams().size(), 1u);
}

// The drop list's ports, and the port kept with the video server's data alone.
TEST_F(AxisCamTest, TheCameraPortIsKeptForTheVideoServerOnly) {
    for (int model : {CAXISCamera::k240Q, CAXISCamera::k216FD}) {
        // Start keeps an existing simulator, so it is dropped here to give each model a fresh one.
        sim.reset();
        ASSERT_NO_FATAL_FAILURE(Start(model));
        CQMMSG list(0, 0);
        ASSERT_EQ(camera->LoadConfigDropList(&list), 1);
        // The list has just been written; reading must begin again at its start.
        list.ResetRead();
        std::int32_t current = 0, count = 0, value = 0;
        ASSERT_TRUE(list.GetInt(&current) && list.GetInt(&count));
        EXPECT_EQ(current, 1);
        // Four ports and the quad view, with values 1 to 5 in order. The loop below reads as many
        // entries as count says, so a wrong count stops the test here.
        ASSERT_EQ(count, 5);
        std::vector<CQMString> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(list.GetString());
            ASSERT_TRUE(list.GetInt(&value));
            EXPECT_EQ(value, i + 1);
        }
        EXPECT_EQ(names.front(), CQMString("Port #1"));
        EXPECT_EQ(names.back(), CQMString("Quad View"));
        camera->SetConfigDropList(4);
        // An unknown port must leave the earlier choice of 4 in place.
        camera->SetConfigDropList(9);  // no such port
        EXPECT_EQ(camera->CameraPort(), 4);
        EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
        system->IdlePass();
        ASSERT_TRUE(RestartHouse());
        // The restart builds the house anew, so the camera is looked up again instead of using the
        // old pointer.
        camera = Component<CAXISCamera>("Camera");
        ASSERT_NE(camera, nullptr);
        // The video server comes back with 4, the other model with the default 1.
        EXPECT_EQ(camera->CameraPort(), model == CAXISCamera::k240Q ? 4 : 1) << model;
        // The login survives for both models, so a port back at 1 does not come from losing all
        // the camera's data.
        EXPECT_EQ(camera->UserName(), "root");
    }
}

}  // namespace
}  // namespace qmtest
