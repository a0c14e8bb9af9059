// The camera's worker with its viewers: one stream per picture size they need, with the login,
// the motion level of each picture, and the camera's sound parts.
#include "panacamfixture.h"

#include <algorithm>
#include <cmath>


namespace qmtest {
namespace {

TEST_F(PanaCamTest, ViewersOfTwoSizesGetFramesOfTheirSizeFromOneStreamEach) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RecordingViewer* small = Attach(false, 0);
    RecordingViewer* large = Attach(false, 2);
    ASSERT_TRUE(PassUntil([&] { return small->NFrames() >= 3 && large->NFrames() >= 3; }));
    EXPECT_EQ(camera->NIncomingStreams(), 2);
    EXPECT_EQ(small->LastWidth(), 160);
    EXPECT_EQ(large->LastWidth(), 640);
    std::vector<std::string> streams = sim->OpenStreams();
    std::sort(streams.begin(), streams.end());
    EXPECT_EQ(streams, (std::vector<std::string>{"160x120", "640x480"}));
    std::string request;
    ASSERT_TRUE(sim->WaitForRequest(&request));
    EXPECT_EQ(request, "GET http://127.0.0.1:80/cgi-bin/nphContinuousServerPush?Resolution=160x120&Quality=Standard&MDetect=Setting "
                       "HTTP/1.0\r\nAuthorization: Basic " +
                           Base64("Administrator:quenlorb") + "\r\n\r\n");
    EXPECT_EQ(sim->Refused(), 0);
    // No move yet: the pictures are not flagged as taken while moving.
    std::lock_guard<std::mutex> lock(large->m_lock);
    EXPECT_EQ(large->recent.back(), 0);
}

TEST_F(PanaCamTest, TheLastViewerGoingClosesTheStreams) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RecordingViewer* viewer = Attach(false, 1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 2; }));
    Detach(viewer);
    ASSERT_TRUE(PassUntil([&] { return !camera->WorkerRunning(); }));
    EXPECT_EQ(camera->ConnectionState(), CNetworkCommThread::kClosed);
    ASSERT_TRUE(PassUntil([&] { return sim->NLinks() == 0; }));
}

TEST_F(PanaCamTest, EachPictureCarriesTheMotionLevelOfItsSegment) {
    ASSERT_NO_FATAL_FAILURE(Start(kBBHCM381A, true));
    sim->SetMotion(15);
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3; }));
    {
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        EXPECT_EQ(viewer->motion.back(), 100);
    }
    sim->SetMotion(6);
    ASSERT_TRUE(PassUntil([&] {
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        return viewer->motion.back() == 40;
    }));
    EXPECT_TRUE(PassUntil([&] { return Traced("Motion = 40"); }));
}

TEST_F(PanaCamTest, TheSoundPartsReachAViewerAsTheTone) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RecordingViewer* viewer = Attach(true);
    camera->SetAudioOn(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NSamples() >= 4000; }));
    EXPECT_EQ(sim->SoundStreamsServed(), 1);
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    // A 1 kHz tone at 8000 samples a second crosses zero twice every 8 samples: no part's header
    // was taken for sound.
    EXPECT_NEAR(ZeroCrossings(viewer->samples, 4000), 4000 / 4, 40);
    EXPECT_NEAR(RootMeanSquare(viewer->samples, 4000), ToneEncoder::kAmplitude / std::sqrt(2.0), 800);
}

TEST_F(PanaCamTest, SoundPartsWithoutTheirHeadersEndAreDropped) {
    ASSERT_NO_FATAL_FAILURE(Start());
    sim->CutSoundHeaders(true);
    RecordingViewer* viewer = Attach(true);
    camera->SetAudioOn(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 5 && sim->SoundStreamsServed() == 1; }));
    Passes();
    EXPECT_EQ(viewer->NSamples(), 0);
    // Sound off: its connection closes, the picture stream stays.
    camera->SetAudioOn(0);
    ASSERT_TRUE(PassUntil([&] { return sim->NLinks() == 1; }));
}

TEST_F(PanaCamTest, StopAllViewersLetsEveryViewerGo) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RecordingViewer* viewer = Attach(false, 2);
    Attach(false, 0);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    EXPECT_EQ(camera->StopAllViewers(), 1);
    attached.clear();
    EXPECT_EQ(camera->NViewers(), 0);
    EXPECT_FALSE(camera->WorkerRunning());
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
    ASSERT_TRUE(PassUntil([&] { return sim->NLinks() == 0; }));
}

}  // namespace
}  // namespace qmtest
