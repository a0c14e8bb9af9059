// The video window's streams, sound, camera records and the gate of a blocked window, against
// the fake controller.
#include "brevant/pages/video/videownd.h"

#include <gtest/gtest.h>

#include <cstring>

#include "brevant/frame/cameraregistry.h"
#include "brevant/frame/touchactivity.h"
#include "brevant/pages/video/tests/videofixture.h"
#include "brevant/ui/popupwnd.h"

namespace {

using videotest::kCamera;
using videotest::WireRecord;

// Exercises the video window as a partner in a record exchange: records are delivered to its sink,
// and the ids and values it sends back are compared in order. Deliver returns once a marker behind
// the records has arrived, so their effects can be checked at once. ClearSent draws the line
// between the set-up's traffic and that of the step under test. Sound goes to the shared wave
// device, and camera news to the listeners.
class VideoWndTest : public videotest::VideoTest {
protected:
    std::vector<std::uint8_t> Jpeg() { return MakeJpeg(16, 16, [](int, int) { return Rgb8{200, 40, 40}; }); }
    // Eight 32-bit values and then the JPEG, whose 16 x 16 size two of the values repeat. The
    // record is addressed to the current window, so MakeVideo must have run.
    WireRecord Tile() { return ToVideo(CVideoWnd::kMsgTile, {1, 1, 0, 0, 0, 16, 16, 0}, Jpeg()); }
};

TEST_F(VideoWndTest, AStreamStartsOnceAndTilesWaitForTheStopsReply) {
    MakeVideo({100, 50, 320, 240});
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6039, 6018, 6073}));
    // The request carries the window's own sink id next to the camera, then the size of the
    // picture wanted.
    EXPECT_EQ(qmtest::Int32s(RecordsSent(6018)[0]), (std::vector<std::int32_t>{kCamera, video->ID(), 320, 240, 7, 1}));
    EXPECT_EQ(RecordsSent(6018)[0].senderId, video->ID());
    EXPECT_EQ(video->IsStreaming(), 1);
    ClearSent();
    // An already running stream counts as success, but nothing is asked of the controller again.
    EXPECT_TRUE(video->StartStream(kCamera, 1));
    EXPECT_TRUE(IdsSent().empty());

    video->StopStream();
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6022}));
    EXPECT_EQ(qmtest::Int32s(RecordsSent(6022)[0]), (std::vector<std::int32_t>{kCamera, video->ID()}));
    ClearSent();
    Deliver(Tile());
    EXPECT_TRUE(IdsSent().empty());  // no acknowledgement while the stop is pending
    // Both travel in one frame, with the stop's reply in front, so the tile behind it is already
    // accepted.
    Deliver({ToVideo(CVideoWnd::kMsgStopped, {}), Tile()});
    ASSERT_EQ(IdsSent(), (std::vector<std::int16_t>{6001}));
    // The acknowledgement reports the record's data size plus 8. The eight values take 32 bytes,
    // so a JPEG of n bytes gives n + 40.
    EXPECT_EQ(qmtest::Int32s(RecordsSent(6001)[0]), (std::vector<std::int32_t>{static_cast<int>(Tile().data.size()) + 8}));
}

TEST_F(VideoWndTest, WithoutTheLinkNoStreamIsMarkedStarted) {
    // Cut before the window is made, so the start made by showing it fails. IdsSent is of no use
    // here, as its marker could not reach the controller.
    server.Disconnect();
    MakeVideo({0, 0, 160, 120});
    EXPECT_EQ(video->IsStreaming(), 0);
    EXPECT_FALSE(video->StartStream(kCamera, 0));
}

TEST_F(VideoWndTest, AReconnectAsksForTheStreamAndTheSoundAgain) {
    MakeVideo({0, 0, 160, 120});
    video->StartAudio();
    ClearSent();
    // The window still believes it is streaming, yet a new connection makes it ask again, where a
    // plain StartStream would have stayed silent.
    video->OnConnectionChanged(1);
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6039, 6018, 6073, 6045}));
    EXPECT_EQ(listener.infos, (std::vector<std::vector<int>>{{0, 0}}));
    video->Show(0, 0);
    ClearSent();
    video->OnConnectionChanged(1);  // hidden: nothing
    EXPECT_TRUE(IdsSent().empty());
}

TEST_F(VideoWndTest, SuspendStopsAndResumeStartsAgainWhileShown) {
    MakeVideo({0, 0, 160, 120});
    ClearSent();
    EXPECT_EQ(video->Suspend(), 1);
    EXPECT_EQ(video->IsDecodeEnabled(), 0);
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6022}));
    ClearSent();
    EXPECT_EQ(video->Resume(), 1);
    EXPECT_EQ(video->IsDecodeEnabled(), 1);
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6039, 6018, 6073}));
    video->Show(0, 0);
    EXPECT_EQ(video->Resume(), 0);  // hidden: nothing asked
}

TEST_F(VideoWndTest, AudioStartsAndStopsWithTheStreamDevicesSinkAndTheFormatOpensIt) {
    MakeVideo({0, 0, 160, 120});
    ClearSent();
    video->StartAudio();
    video->StartAudio();
    ASSERT_EQ(IdsSent(), (std::vector<std::int16_t>{6045}));
    // The request names the wave device's sink, not the window's, as the receiver of the sound.
    EXPECT_EQ(qmtest::Int32s(RecordsSent(6045)[0]), (std::vector<std::int32_t>{kCamera, device.ID()}));

    std::vector<std::uint8_t> stereo(18, 0);
    platform::WAVEFORMATEX format;
    format.wFormatTag = 1;
    format.nChannels = 2;
    format.nSamplesPerSec = 22050;
    // The values must agree: 2 channels of 16 bits make blocks of 4 bytes, and 22050 x 4 = 88200
    // bytes a second.
    format.nAvgBytesPerSec = 88200;
    format.nBlockAlign = 4;
    format.wBitsPerSample = 16;
    std::memcpy(stereo.data(), &format, 18);
    Deliver(ToVideo(CVideoWnd::kMsgSoundFormat, {}, {1, 2, 3}));  // short: ignored
    EXPECT_FALSE(device.IsOutputOpen());
    Deliver(ToVideo(CVideoWnd::kMsgSoundFormat, {}, stereo));
    ASSERT_TRUE(device.IsOutputOpen());
    EXPECT_EQ(device.GetOutputFormat()->nSamplesPerSec, 22050u);
    EXPECT_EQ(device.GetOutputFormat()->nChannels, 2);
    // Closed so that the open output seen next can only be the work of the following record.
    device.StopOutput();

    Deliver(ToVideo(CVideoWnd::kMsgAudioFormat, {}));  // no format: PCM, mono, 8000 Hz, 16 bits
    ASSERT_TRUE(device.IsOutputOpen());
    EXPECT_EQ(device.GetOutputFormat()->nSamplesPerSec, 8000u);
    EXPECT_EQ(device.GetOutputFormat()->nChannels, 1);
    EXPECT_EQ(device.GetOutputFormat()->wBitsPerSample, 16);
    EXPECT_EQ(device.GetOutputFormat()->nBlockAlign, 2);

    ClearSent();
    video->StopStream();  // stops the audio first
    // The sound's records must come before 6022, which ends the stream.
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{5070, 6047, 6022}));
    EXPECT_EQ(video->IsAudioOn(), 0);
}

TEST_F(VideoWndTest, MoveRepliesCountDownAndCameraRecordsReachTheirListeners) {
    MakeVideo({0, 0, 160, 120});
    // Two moves left and one right are now unanswered. The listener gets flags rather than counts,
    // so the second left still reads as 1.
    for (int key : {0x25, 0x25, 0x27}) video->OnKeyDown(key);
    ASSERT_EQ(listener.moves.size(), 3u);
    EXPECT_EQ(listener.moves.back(), (std::vector<int>{1, 1, 0, 0}));
    Deliver(ToVideo(6050, {}));
    EXPECT_EQ(listener.moves.back(), (std::vector<int>{1, 1, 0, 0}));  // one left move still out
    // A reply's id is one above its request's: 6050 answers 6049 and 6052 answers 6051. Each takes
    // one off its own direction, and here both reach zero.
    Deliver({ToVideo(6050, {}), ToVideo(6052, {})});
    EXPECT_EQ(listener.moves.back(), (std::vector<int>{0, 0, 0, 0}));

    Deliver(ToVideo(CVideoWnd::kMsgCameraValues, {5, 9}));
    Deliver(ToVideo(CVideoWnd::kMsgCameraValues, {4}));  // a missing value reads 0
    EXPECT_EQ(listener.infos, (std::vector<std::vector<int>>{{5, 9}, {4, 0}}));

    struct StateListener : CCameraListener {
        using CCameraListener::CCameraListener;
        void OnCameraState(int a, int b, int c, int d) override { seen = {a, b, c, d}; }
        std::vector<int> seen;
    } mine(kCamera), other(kCamera + 1);
    // The report arrives at the window but is passed on by camera number, so the listener for
    // camera 13 hears nothing.
    Deliver(ToVideo(CVideoWnd::kMsgStateReport, {1, 2, 3, 4}));
    EXPECT_EQ(mine.seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(other.seen.empty());

    Deliver(ToVideo(CVideoWnd::kMsgCapabilities, {0x400}));
    EXPECT_EQ(video->GetCapabilities(), 0x400);
}

TEST_F(VideoWndTest, KeysSendTheirRecordsAndEachArrowIsFollowedByTheEndMark) {
    MakeVideo({0, 0, 160, 120});
    ClearSent();
    for (int key : {0x41, 0x42, 0x54, 0x55, 0x25, 0x26, 0x27, 0x28, 0x51}) video->OnKeyDown(key);
    // Nine keys give twelve records: four single ones, four arrows with two each, and none for
    // 0x51.
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6002, 6003, 6024, 6026, 6049, -1, 6053, -1, 6051, -1, 6055, -1}));
    EXPECT_EQ(qmtest::Int32s(RecordsSent(-1)[0]), (std::vector<std::int32_t>{kCamera}));
    EXPECT_TRUE(RecordsSent(6002)[0].data.empty());
}

TEST_F(VideoWndTest, WhileAPopupBlocksTheWindowOnlyItsRepliesAct) {
    MakeVideo({0, 0, 160, 120});
    auto* popup = new CPopupWnd(wnd, {300, 200, 100, 50}, u"");
    wnd->OpenPopupWindow(popup);
    ClearSent();
    // All five go out while the popup is open. The capabilities, the camera values and the audio
    // format take effect; the tile and the move reply do not.
    Deliver({ToVideo(CVideoWnd::kMsgCapabilities, {0x400}), ToVideo(CVideoWnd::kMsgCameraValues, {1, 2}), Tile(),
             ToVideo(6050, {}), ToVideo(CVideoWnd::kMsgAudioFormat, {})});
    EXPECT_EQ(video->GetCapabilities(), 0x400);
    EXPECT_EQ(listener.infos.size(), 1u);
    EXPECT_TRUE(listener.moves.empty());
    EXPECT_TRUE(device.IsOutputOpen());
    EXPECT_TRUE(IdsSent().empty());  // the tile was dropped unacknowledged

    // Being modal lifts the gate although the popup is still open.
    video->SetModal(1);  // the full-screen window hears everything
    Deliver(Tile());
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6001}));
    // The popup is closed before it is deleted, so the main window is not left holding a dead
    // pointer.
    wnd->ClosePopup(0);
    delete popup;
}

TEST_F(VideoWndTest, WhileTheScreenIsTouchedFramesCloserThan500MsAreDropped) {
    MakeVideo({0, 0, 160, 120});
    // Puts more than the 500 ms limit behind the window's start, so the first tile is accepted.
    clock.Advance(600);
    SetTouchActive(1);
    ClearSent();
    Deliver(Tile());
    clock.Advance(499);
    Deliver(Tile());
    EXPECT_EQ(RecordsSent(6001).size(), 1u);
    // Now exactly 500 ms after the accepted tile, which is enough. It also shows that the dropped
    // tile did not restart the interval.
    clock.Advance(1);
    Deliver(Tile());
    EXPECT_EQ(RecordsSent(6001).size(), 2u);
    SetTouchActive(0);  // the frames count from now
    // The clock has not moved since the last accepted tile: without a touch there is no minimum
    // distance.
    Deliver(Tile());
    EXPECT_EQ(RecordsSent(6001).size(), 3u);
}

TEST_F(VideoWndTest, TheCaptionIsDrawnOverTheWholeFrame) {
    MakeVideo({100, 100, 320, 240});
    PaintScreen();
    CQMMSG caption(video->ID(), CVideoWnd::kMsgCaption);
    caption.PutString(CQMString("Camera offline"));
    Deliver(WireRecord::From(caption));
    CDIBDC* frame = video->GetFrame();
    ASSERT_NE(frame, nullptr);
    const std::uint16_t back = ToRGB565(0x640000);
    EXPECT_EQ(*frame->GetPixelAddress(300, 200), back);
    int textPixels = 0, outside = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            // Takes the six green bits of an RGB565 pixel, 0 to 63. The background has no green
            // and gives 0. Lit pixels count as text from x = 5 and in rows 5 to 30, elsewhere as
            // outside.
            const bool lit = (*frame->GetPixelAddress(x, y) >> 5 & 63) > 40;  // the caption is green
            (y >= 5 && y < 31 && x >= 5 ? textPixels : outside) += lit;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(textPixels, 20);
    // The window stands at (100, 100), so the frame's point (300, 200) is (400, 300) on the
    // screen.
    EXPECT_EQ(ScreenAt(100 + 300, 100 + 200), back);  // and on the screen
}

}  // namespace
