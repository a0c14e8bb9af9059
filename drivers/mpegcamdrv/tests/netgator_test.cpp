// The NetGator 60-4 on its simulator: single JPEG images of each watched input in turn, each after
// the form that selects it, and the answers that carry no picture.
#include "drivers/mpegcamdrv/netgatoranswer.h"
#include "netgatorfixture.h"

namespace qmtest {
namespace {

TEST(NetGatorRequests, InputsAreCodedAndSelectedByTheirForm) {
    EXPECT_EQ(netgator::InputCode(1), 0);
    EXPECT_EQ(netgator::InputCode(2), 2);
    EXPECT_EQ(netgator::InputCode(4), 4);
    EXPECT_EQ(netgator::InputCode(0), -1);
    EXPECT_EQ(netgator::InputCode(5), -1);
    EXPECT_EQ(netgator::ImageRequest(2, true), "GET /images/i2r0q15.jpg HTTP/1.0\r\n\r\n");
    EXPECT_EQ(netgator::ImageRequest(0, false), "GET /images/i0r2q15.jpg HTTP/1.0\r\n\r\n");
    const std::string form = netgator::SelectRequest("10.0.0.9", 3);
    EXPECT_EQ(form.rfind("POST /goform/HdwParams HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(form.find("Referer: http://10.0.0.9/admin/stream.asp\r\n"), std::string::npos);
    EXPECT_NE(form.find("Content-Length: 13\r\nConnection: Keep-Alive\r\n\r\nvideosource=3"), std::string::npos);
}

TEST(NetGatorAnswers, TheLengthTheEndAndThePictureAreReadFromWhatCame) {
    struct Case {
        std::string bytes;
        int length;
        bool complete, noVideo;
        int jpeg;
    };
    const std::string jfif("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
    for (const Case& c : {Case{"HTTP/1.0 200 OK\r\nContent-length: 10", -1, false, false, -1},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 10\r\n\r\n" + jfif, 10, true, false, 39},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 11\r\n\r\n" + jfif, 11, false, false, 39},
                          Case{"HTTP/1.0 200 OK\r\n\r\n" + jfif, -1, false, false, 19},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 999999999999\r\n\r\nx", -1, false, false, -1},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 4\r\n\r\n\xFF\xD8\xFF\xE0", 4, true, false, -1},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 20\r\n\r\n<img src=novideo.gif>", 20, true, true, -1}}) {
        SCOPED_TRACE(c.bytes);
        const netgator::ImageAnswer answer =
            netgator::ReadImageAnswer(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(answer.contentLength, c.length);
        EXPECT_EQ(answer.complete, c.complete);
        EXPECT_EQ(answer.noVideo, c.noVideo);
        EXPECT_EQ(answer.jpeg, c.jpeg);
    }
}

TEST_F(NetGatorTest, TheWatchedInputsTakeTurnsEachAfterItsSelection) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 2, 3}));
    RecordingViewer* first = Attach(1);
    RecordingViewer* second = Attach(2);
    ASSERT_TRUE(PassUntil([&] { return first->NFrames() >= 2 && second->NFrames() >= 2; })) << TraceLog();
    for (const CameraColour& seen : ColoursSeen(*first)) EXPECT_TRUE(Near(seen, NetGatorSimulator::InputColour(0)));
    for (const CameraColour& seen : ColoursSeen(*second)) EXPECT_TRUE(Near(seen, NetGatorSimulator::InputColour(2)));
    const std::vector<int> images = sim->Images(), selections = sim->Selections();
    ASSERT_GE(images.size(), 4u);
    EXPECT_EQ(std::vector<int>(images.begin(), images.begin() + 4), (std::vector<int>{0, 2, 0, 2}));
    EXPECT_EQ(std::vector<int>(selections.begin(), selections.begin() + 4), (std::vector<int>{0, 2, 0, 2}));
    EXPECT_EQ(sim->ImageRequests().front(), "GET /images/i0r0q15.jpg HTTP/1.0");
    EXPECT_TRUE(Traced("Starting JPEG Mode"));
    EXPECT_TRUE(Traced("Calling HdwParams()"));
}

TEST_F(NetGatorTest, AnInputWithoutSignalIsOffLineAndTheOtherGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 2}));
    sim->NoSignal(2, true);
    RecordingViewer* first = Attach(1);
    RecordingViewer* second = Attach(2);
    ASSERT_TRUE(PassUntil([&] { return first->NFrames() >= 2 && Input(2)->OffLine(); })) << TraceLog();
    EXPECT_EQ(second->NFrames(), 0);
    EXPECT_TRUE(Traced("No Video Signal"));
    sim->NoSignal(2, false);
    ASSERT_TRUE(PassUntil([&] { return second->NFrames() >= 1; }));
    EXPECT_FALSE(Input(2)->OffLine());
}

TEST_F(NetGatorTest, AnswersWithoutALengthYieldNoPictureAndTheLoopGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start({1}));
    sim->OmitLength(true);
    RecordingViewer* viewer = Attach(1);
    ASSERT_TRUE(PassUntil([&] { return sim->Images().size() >= 3; }));
    EXPECT_EQ(viewer->NFrames(), 0);
    sim->OmitLength(false);
    EXPECT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
}

}  // namespace
}  // namespace qmtest
