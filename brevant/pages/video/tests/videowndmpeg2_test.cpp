// The video window's MPEG-2 path with streams of mpeg2enc, fed as the controller's chunks:
// the queue's thresholds and pace, resets, turned streams, the pictures on the frame surface
// and the screen, and damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "brevant/pages/video/tests/mpeg2fixture.h"
#include "brevant/pages/video/tests/videofixture.h"
#include "platform/clock.h"

namespace {

using videotest::WireRecord;

// A window of this size shows the stream's pictures unscaled; the 15 frames differ by a luma step
// of 12, which lets FrameIndex tell them apart.
constexpr int kWidth = 176, kHeight = 144, kFrames = 15;

// Feeds encoded streams to video windows and reads the results back in two ways: the frame surface
// through FrameIndex, the queue through Reports. Time moves only when a test advances the fake
// clock, so each test decides which idle pass may decode.
class VideoMpeg2Test : public videotest::VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        stream = mpeg2test::LevelStream(kWidth, kHeight, kFrames);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with an empty stream.
        ASSERT_FALSE(stream.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    }
    // The record starts with the reset flag, the byte count and the flags, followed by the bytes.
    // The count here always matches the payload; a test that needs a wrong one builds its record
    // with Ints directly.
    WireRecord Chunk(CVideoWnd* window, int reset, const std::string& bytes, int flags = 0,
                     std::int16_t id = CVideoWnd::kMsgChunk) {
        return videotest::Ints(window->ID(), id, {reset, static_cast<int>(bytes.size()), flags},
                               std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    // One idle pass a sixtieth of a second after the last, frames calm for 500 ms.
    void Pass(CVideoWnd* window) {
        clock.AdvanceCounts(platform::FakeClock::kFrequency / 60);
        window->OnIdle(0);
    }
    // Passes until the window shows a decoded picture; false after many without.
    bool PassUntilPicture(CVideoWnd* window) {
        // Forty passes cover two thirds of a second on the fake clock.
        for (int i = 0; i < 40; ++i) {
            Pass(window);
            if (FrameIndex(window) >= 0) return true;
        }
        return false;
    }
    // Which frame of the level stream the frame surface shows; -1 for the placeholder.
    static int FrameIndex(CVideoWnd* window) {
        // With neutral chroma the 6-bit green is luma / 4 rounded down, so 4 * average + 2 puts
        // the estimate in the middle of the lost step. An average of 30 gives 122; a result 24
        // above Level(0) is frame 2.
        CDIBDC* frame = window->GetFrame();
        if (!frame) return -1;
        long long sum = 0;
        for (int y = 0; y < frame->m_height; ++y)
            for (int x = 0; x < frame->m_width; ++x) sum += *frame->GetPixelAddress(x, y) >> 5 & 63;
        const double luma = 4.0 * sum / (static_cast<double>(frame->m_width) * frame->m_height) + 2;
        const long index = std::lround((luma - mpeg2test::Level(0)) / 12);
        return *frame->GetPixelAddress(0, 0) == ToRGB565(0x320000) ? -1 : static_cast<int>(index);
    }
    // The first integer of each kMsgQueued record, in the order sent: the bytes the window reports
    // as still queued.
    std::vector<int> Reports() {
        std::vector<int> held;
        for (const WireRecord& r : RecordsSent(CVideoWnd::kMsgQueued)) held.push_back(qmtest::Int32s(r)[0]);
        return held;
    }

    std::string stream;
};

TEST_F(VideoMpeg2Test, DecodingWaitsFor5000BytesAndHandsThemOverInSteps) {
    MakeVideo({0, 0, kWidth, kHeight});
    // One byte short of the threshold: the pass must neither report nor take anything from the
    // queue.
    Deliver(Chunk(video, 1, stream.substr(0, 4999)));
    clock.Advance(500);
    ClearSent();
    Pass(video);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(video->GetQueuedBytes(), 4999);

    // Brings the total to 4999 + 20001 = 25000 bytes, the figure the checks below count down from.
    Deliver(Chunk(video, 0, stream.substr(4999, 20001)));
    clock.Advance(500);
    Pass(video);
    const std::vector<int> held = Reports();
    ASSERT_EQ(held.size(), 1u);
    // The report must be sent after the bytes were taken, so that it equals what the queue holds
    // now. If 15000 were left, 10000 would have gone in two steps.
    EXPECT_EQ(held[0], video->GetQueuedBytes());
    EXPECT_LT(held[0], 25000);
    EXPECT_EQ((25000 - held[0]) % 5000, 0);  // released in the decoder's steps of 5000
}

TEST_F(VideoMpeg2Test, PassesComeAtMost60TimesASecond) {
    MakeVideo({0, 0, kWidth, kHeight});
    Deliver(Chunk(video, 1, stream));
    clock.Advance(500);
    Pass(video);
    const int held = video->GetQueuedBytes();
    // The first pass must have taken bytes; otherwise the unchanged count below would not show
    // that the second pass was held back.
    ASSERT_LT(held, static_cast<int>(stream.size()));
    // One clock count short of the interval: the pass returns 1 but leaves the queue as it is. The
    // single count added further down completes the interval and lets the next pass decode.
    clock.AdvanceCounts(platform::FakeClock::kFrequency / 60 - 1);
    EXPECT_EQ(video->OnIdle(0), 1);
    EXPECT_EQ(video->GetQueuedBytes(), held);
    clock.AdvanceCounts(1);
    video->OnIdle(0);
    EXPECT_LT(video->GetQueuedBytes(), held);
}

TEST_F(VideoMpeg2Test, AResetHidesTheNextTwoPicturesAndEachPassShowsOneAtMost) {
    // Without a reset the first picture seen is frame 0; with one, frames 0 and 1 are decoded but
    // hidden, and frame 2 comes first.
    for (int reset : {0, 1}) {
        SCOPED_TRACE(reset);
        MakeVideo({0, 0, kWidth, kHeight});
        Deliver(Chunk(video, reset, stream));
        clock.Advance(500);
        ASSERT_TRUE(PassUntilPicture(video));
        EXPECT_EQ(FrameIndex(video), reset ? 2 : 0);
        int last = FrameIndex(video);
        // A pass may leave the picture as it is, but the index must not fall, and after six passes
        // it must lie beyond the first picture shown.
        for (int i = 0; i < 6; ++i) {
            Pass(video);
            const int shown = FrameIndex(video);
            EXPECT_GE(shown, last);
            last = shown;
        }
        EXPECT_GT(last, reset ? 2 : 0);
        // Taken off the page before it is deleted, so that the page keeps no pointer to it when
        // the next round makes its own window.
        page->RemoveChild(video);
        delete video;
    }
}

TEST_F(VideoMpeg2Test, PicturesAreScaledToTheWindowAndATurnedStreamIsTurned) {
    const std::string waves = mpeg2test::Encode(kWidth, kHeight, 6, [](int t) { return mpeg2test::WaveFrame(kWidth, kHeight, t); });
    auto* plain = MakeVideo({0, 0, kWidth, kHeight});
    auto* turned = MakeVideo({200, 0, kWidth, kHeight});
    auto* doubled = MakeVideo({0, 160, 2 * kWidth, 2 * kHeight});
    Deliver({Chunk(plain, 0, waves), Chunk(turned, 0, waves, 0, CVideoWnd::kMsgChunkTurned), Chunk(doubled, 0, waves)});
    clock.Advance(500);
    // Each window gets exactly one pass over the same bytes, so all three should hold the same
    // picture when they are compared pixel by pixel.
    for (CVideoWnd* w : {plain, turned, doubled}) {
        clock.AdvanceCounts(platform::FakeClock::kFrequency / 60);
        w->OnIdle(0);
    }
    CDIBDC *a = plain->GetFrame(), *b = turned->GetFrame(), *c = doubled->GetFrame();
    ASSERT_TRUE(a && b && c);
    int differing = 0, notDoubled = 0;
    // A turn by 180 degrees puts pixel (0, 0) of the plain picture at (175, 143) of the turned
    // one.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += *b->GetPixelAddress(kWidth - 1 - x, kHeight - 1 - y) != *a->GetPixelAddress(x, y);
    // At twice the size each source pixel fills a 2 x 2 block: (36, 50) to (37, 51) all come from
    // (18, 25).
    for (int y = 0; y < 2 * kHeight; ++y)
        for (int x = 0; x < 2 * kWidth; ++x) notDoubled += *c->GetPixelAddress(x, y) != *a->GetPixelAddress(x / 2, y / 2);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(notDoubled, 0);
    EXPECT_NE(*a->GetPixelAddress(10, 10), *a->GetPixelAddress(100, 100));  // a picture, not a fill
    EXPECT_EQ(ScreenAt(0 + 37, 160 + 51), *c->GetPixelAddress(37, 51));   // and on the screen
}

TEST_F(VideoMpeg2Test, ChunkLengthsBeyondTheRecordAreDroppedAndAFullQueueMakesRoomByDecoding) {
    MakeVideo({0, 0, kWidth, kHeight});
    // The first record claims 100 bytes but carries 99, the second claims -1. Neither may reach
    // the queue, and the debug output must mention them.
    Deliver(videotest::Ints(video->ID(), CVideoWnd::kMsgChunk, {1, 100, 0}, std::vector<std::uint8_t>(99, 0)));
    Deliver(videotest::Ints(video->ID(), CVideoWnd::kMsgChunk, {1, -1, 0}));
    EXPECT_EQ(video->GetQueuedBytes(), 0);
    EXPECT_TRUE(debug.Contains(u"videownd"));

    Deliver(Chunk(video, 1, stream));
    Deliver(Chunk(video, 0, stream.substr(0, 10000)));  // only decoding makes room for it
    EXPECT_LE(video->GetQueuedBytes(), CStreamFifo::kCapacity);
    // More than the second chunk alone is left, so room was made by decoding part of the first and
    // not by emptying the queue.
    EXPECT_GT(video->GetQueuedBytes(), 10000);
}

TEST_F(VideoMpeg2Test, DamagedStreamsNeverStopTheWindow) {
    MakeVideo({0, 0, kWidth, kHeight});
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(5);
    std::string noise(60000, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    std::string cut = stream.substr(0, stream.size() / 3);
    std::string holed = stream;
    // Replaces single bytes at 3000, 10919, 18838 and so on; the start of the stream stays whole,
    // so decoding gets under way before it meets damage.
    for (std::size_t i = 3000; i < holed.size(); i += 7919) holed[i] = static_cast<char>(random());
    // Noise has no stream structure, the cut stream ends early, and the holed one goes wrong in
    // places. All three go through the same window, so state left by one is carried into the next.
    for (const std::string* bytes : {&noise, &cut, &holed}) {
        Deliver(Chunk(video, 1, *bytes));
        clock.Advance(500);
        for (int i = 0; i < 30; ++i) Pass(video);
        // A reset in the middle of a picture starts over.
        Deliver({Chunk(video, 0, bytes->substr(0, 9000)), Chunk(video, 1, stream.substr(0, 20000))});
        for (int i = 0; i < 10; ++i) Pass(video);
    }
    // The window that took all the damage gets the whole stream after a reset.
    Deliver(Chunk(video, 1, stream));
    clock.Advance(500);
    EXPECT_TRUE(PassUntilPicture(video));
}

}  // namespace
