// The 9060 camera's worker on its simulator: the size post before the stream, the stream request
// with its login (masked in the trace), whole pictures from the stream, and the restart on a new
// size.
#include <gtest/gtest.h>

#include <memory>

#include "drivers/aviosysdrv/aviosyscam.h"
#include "drivers/aviosysdrv/sim/aviosys9060simulator.h"
#include "tests/support/camerasim/cameracoretest.h"

namespace qmtest {
namespace {

class AvioSysCamTest : public CameraCoreTest<CAvioSysCam> {
protected:
    void Start(const std::string& password = "50718293") {
        ASSERT_TRUE(sim.Listening());
        StartCamera(QM_AVIOSYSDRV_PLUGIN, CAvioSysCam::k9060I, sim.Port(), true, "admin", password);
    }

    AvioSys9060Simulator sim;
};

TEST_F(AvioSysCamTest, TheSizeIsPostedBeforeTheStreamWhosePicturesReachTheViewer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(camera->CameraFlags(), 1);
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3; }));
    EXPECT_EQ(viewer->LastWidth(), 160);
    EXPECT_EQ(sim.SizesPosted(), std::vector<std::string>{"160x120"});
    EXPECT_EQ(sim.StreamsServed(), 1);
    EXPECT_EQ(sim.Refused(), 0);
    std::string post, stream;
    ASSERT_TRUE(sim.WaitForRequest(&post) && sim.WaitForRequest(&stream));
    EXPECT_NE(post.find("IMG_S_M=01600120&IMG_S_C=50&IMG_S_0=060&server=+Submit+"), std::string::npos) << post;
    // The login travels in the request's text, as the camera wants it, and never in the trace.
    EXPECT_NE(stream.find("UserName=admin&Password=50718293 HTTP/1.1"), std::string::npos) << stream;
    EXPECT_TRUE(Traced("UserName=****&Password=**** HTTP/1.1"));
    EXPECT_FALSE(Traced("50718293"));
    EXPECT_FALSE(Traced(Base64("admin:50718293")));
}

TEST_F(AvioSysCamTest, ANewSizeRestartsTheWorkerWhichPostsItFirst) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 2; }));
    camera->ResMode(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->LastWidth() == 320; }));
    EXPECT_TRUE(Traced("AxisRestart (Res Changed)"));
    EXPECT_EQ(sim.SizesPosted(), (std::vector<std::string>{"160x120", "320x240"}));
    EXPECT_EQ(sim.StreamsServed(), 2);
}

TEST_F(AvioSysCamTest, AWrongLoginGetsNoPicturesAndTheWorkerGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start("wrong"));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return sim.Refused() >= 3; }));
    EXPECT_EQ(viewer->NFrames(), 0);
    EXPECT_TRUE(camera->WorkerRunning());
}

}  // namespace
}  // namespace qmtest
