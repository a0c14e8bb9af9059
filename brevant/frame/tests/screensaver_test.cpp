// The slide show of the idle panel against the fake controller, on the fake clock, checked on
// the screen's pixels.
#include "brevant/frame/screensaver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "brevant/core/panelsettings.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/ui/fadefacebutton.h"
#include "common/qmserver.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/pagefixture.h"
#include "tests/support/waituntil.h"

namespace {

using qmtest::WireRecord;

constexpr int kWidth = 800;
constexpr int kHeight = 480;
// 480 - 47 = 433. The strip's buttons are 45 high, so they cover rows 433 to 477 and leave the
// last two rows free.
constexpr int kStripTop = kHeight - 47;

// The picture record: 8 bytes the panel skips, then the JPEG.
WireRecord PictureRecord(std::int16_t sender, const std::vector<std::uint8_t>& jpeg) {
    // The filler is not the 0xFF 0xD8 that opens a JPEG, so a decoder that failed to skip these 8
    // bytes would reject the picture.
    std::vector<std::uint8_t> data(8 + jpeg.size(), 0xAB);
    std::copy(jpeg.begin(), jpeg.end(), data.begin() + 8);
    return WireRecord{sender, CScreenSaver::kMsgPicture, std::move(data)};
}

// One flat colour lets a test compare any pixel inside the picture with a single expected value.
std::vector<std::uint8_t> Flat(int width, int height, Rgb8 colour) {
    return MakeJpeg(width, height, [=](int, int) { return colour; });
}

// Red is the top five bits of an RGB565 pixel, so the result runs from 0 to 31.
int Red(std::uint16_t p) { return p >> 11; }

// Moves the screen saver by hand through separate stages: PumpUntil brings in the controller's
// answer, RunQueuedTask does the decode, and Step advances the clock for the fade and the slide
// timing. A test can stop between any two stages and look at the state.
class ScreenSaverTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Faces for the strip buttons and a font for the notice.
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        // The launch entry names the NANDFlash folder, where the font file is written below.
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{24, qmtest::FontSize::kCoverage, {}}}};
        // Solid glyphs for the characters of the notice, so that drawing it leaves plain white
        // pixels for the Finish test to count.
        for (char16_t c : std::u16string(u"Please Wait.")) layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 10, 24, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        g_pImageService = &faces;
        MakePageWnd({{0, "Home"}});
        // The login's connection notice reaches the sinks with the first pump: it goes first.
        for (int i = 0; i < 5; ++i) GetServer()->Pump(10);
        // The handler looks up answer when a request arrives, so a test can change the reply
        // between requests. While answer is empty the request is counted but gets no reply, which
        // keeps the saver waiting.
        controller.OnRequest(CScreenSaver::kMsgPictureRequest, [this](const WireRecord& request) {
            ++requests;
            return answer ? answer(request) : std::vector<WireRecord>{};
        });
        controller.Ignore(CScreenSaver::kMsgRequestSent);
        wnd->GetPanelSettings()->m_nSlideInterval = 10000;
    }
    void TearDown() override {
        // The saver was made with wnd, so it has to go before the base fixture takes the window
        // down.
        saver.reset();
        PageTest::TearDown();
        // The two globals point at members of this fixture and would dangle once it is destroyed.
        // They are cleared after the base teardown, so they are still set while the window goes.
        g_pImageService = nullptr;
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }

    void Make() { saver = std::make_unique<CScreenSaver>(wnd); }
    // Idle passes of 10 ms.
    void Step(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            saver->IdleStep();
        }
    }
    // The link is pumped until the condition holds (bounded).
    bool PumpUntil(const std::function<bool()>& done) {
        // At most 500 pumps. The condition is asked once more after the loop, so one met by the
        // very last pump still counts.
        for (int i = 0; i < 500 && !done(); ++i) GetServer()->Pump(10);
        return done();
    }
    // Gives a default record if no picture request has been received.
    WireRecord LastRequest() {
        WireRecord last;
        for (const WireRecord& r : controller.Received())
            if (r.messageId == CScreenSaver::kMsgPictureRequest) last = r;
        return last;
    }
    int RequestsSeen() {
        int n = 0;
        for (const WireRecord& r : controller.Received()) n += r.messageId == CScreenSaver::kMsgPictureRequest;
        return n;
    }
    // A request made now, answered with the picture, decoded and faded in to its end.
    void ShowPicture(const std::vector<std::uint8_t>& jpeg) {
        // jpeg is captured by value because answer stays set after this call returns, when the
        // caller's bytes may be gone.
        answer = [jpeg](const WireRecord& request) { return std::vector<WireRecord>{PictureRecord(request.senderId, jpeg)}; };
        ASSERT_EQ(saver->RequestPicture(1), 1);
        ASSERT_TRUE(PumpUntil([&] { return wnd->HasQueuedTasks(); }));
        ASSERT_TRUE(wnd->RunQueuedTask());
        ASSERT_TRUE(saver->IsFading());
        // 600 ms outlasts the fade, whose checked values fit a ramp from 0 to 255 over 500 ms. The
        // time also counts towards the next automatic slide.
        Step(600);
        ASSERT_FALSE(saver->IsFading());
    }
    void UseSlideControls() { wnd->GetPanelSettings()->m_bSlideControls = 1; }
    // A tap (down and up) at the point, as the main window offers it.
    void Tap(int x, int y) {
        saver->OfferPenDown(x, y);
        saver->OfferPenUp(x, y);
    }

    CFontServer fonts;
    CDIBServer faces;
    std::unique_ptr<CScreenSaver> saver;
    std::function<std::vector<WireRecord>(const WireRecord&)> answer;
    std::atomic<int> requests{0};
};

TEST_F(ScreenSaverTest, TheFirstRequestWaitsForTheSlideIntervalAndNamesTheSink) {
    Make();
    // The interval has to be exceeded, not just reached: 1000 passes bring the clock to exactly
    // 10000 ms without a request, and the next pass asks.
    Step(10000);
    EXPECT_EQ(requests, 0);
    Step(10);
    ASSERT_TRUE(controller.WaitForRecord(CScreenSaver::kMsgRequestSent));
    const std::vector<WireRecord> got = controller.Received();
    ASSERT_GE(got.size(), 2u);
    // The log also holds the records of the login, so the request and its notice are taken from
    // the end, after the size check above.
    const WireRecord& ask = got[got.size() - 2];
    const WireRecord& sent = got.back();
    std::vector<std::uint8_t> data;
    // The request body is four 32-bit values, 16 bytes in all: the sink's id, the width and height
    // wanted, and the step, here 1 for the next picture.
    for (int v : {static_cast<int>(saver->ID()), kWidth, kHeight, 1}) qmtest::AppendInt32(data, v);
    EXPECT_EQ(ask, (WireRecord{saver->ID(), CScreenSaver::kMsgPictureRequest, data}));
    EXPECT_EQ(sent, (WireRecord{saver->ID(), CScreenSaver::kMsgRequestSent, {}}));
    EXPECT_TRUE(saver->IsWaiting());
    // No second request while the first is outstanding.
    Step(20000);
    EXPECT_EQ(RequestsSeen(), 1);
}

TEST_F(ScreenSaverTest, WithoutTheLinkTheScreenGoesBlackAndTheNextTryFollowsTheInterval) {
    Make();
    wnd->GetPanelSettings()->m_nSlideInterval = 2000;
    GetServer()->Disconnect();
    // The interval is 2000 ms, so the pass at 2010 ms makes the attempt, finds no link and starts
    // the interval again. After reconnecting, 1990 ms more is still too early, and a further 20 ms
    // passes the limit.
    Step(2010);
    EXPECT_FALSE(saver->IsWaiting());
    ExpectArea("black", {0, 0, kWidth, kHeight}, 0);
    ASSERT_EQ(GetServer()->ConnectLocal(controller.Address(), 3), 1);
    Step(1990);
    EXPECT_FALSE(saver->IsWaiting());
    Step(20);
    EXPECT_TRUE(saver->IsWaiting());
}

TEST_F(ScreenSaverTest, APictureFadesInCentredOnBlackOverWhatTheScreenShowed) {
    // Painted before the saver exists, so the fade has an old image to start from and the pixel
    // read next is a usable reference.
    PaintScreen();
    const std::uint16_t before = ScreenAt(400, 240);
    Make();
    answer = [](const WireRecord& request) {
        return std::vector<WireRecord>{PictureRecord(request.senderId, Flat(400, 240, {255, 0, 0}))};
    };
    ASSERT_EQ(saver->RequestPicture(1), 1);
    ASSERT_TRUE(PumpUntil([&] { return !saver->IsWaiting(); }));
    ASSERT_TRUE(wnd->HasQueuedTasks());
    EXPECT_FALSE(saver->IsFading());  // the decode waits for its pass of the main loop
    ASSERT_TRUE(wnd->RunQueuedTask());
    ASSERT_TRUE(saver->IsFading());

    Step(10);  // the ramp starts at 0: nothing moved yet
    EXPECT_EQ(ScreenAt(400, 240), before);
    Step(40);  // 20 of 255, taken as 20 %
    const std::uint16_t blended = ScreenAt(400, 240);
    EXPECT_NE(blended, before);
    EXPECT_GT(Red(blended), Red(before));
    // 31 is full red, so a smaller value shows that the old image is still mixed in.
    EXPECT_LT(Red(blended), 31);
    Step(160);  // 100 and more: the new frame stands alone
    EXPECT_EQ(ScreenAt(400, 240), ToRGB565(RGB(255, 0, 0)));
    // The centred position is (800 - 400) / 2 = 200 across and (480 - 240) / 2 = 120 down. The two
    // points checked next lie outside it and must be black.
    ExpectArea("picture", {200, 120, 400, 240}, RGB(255, 0, 0));
    EXPECT_EQ(ScreenAt(10, 10), 0);
    EXPECT_EQ(ScreenAt(190, 240), 0);
    Step(300);
    EXPECT_FALSE(saver->IsFading());
}

TEST_F(ScreenSaverTest, BadPicturesKeepTheLastFrame) {
    Make();
    ShowPicture(Flat(800, 480, {0, 0, 255}));
    const std::vector<std::uint8_t> garbage(300, 0x5A);
    std::vector<std::uint8_t> cut = Flat(200, 100, {0, 255, 0});
    cut.resize(cut.size() / 2);
    // Three ways for a picture to fail: bytes that are no JPEG, a JPEG cut in half, and a record
    // with nothing after its 8 skipped bytes.
    for (const auto& bytes : {garbage, cut, std::vector<std::uint8_t>{}}) {
        SCOPED_TRACE(bytes.size());
        answer = [bytes](const WireRecord& request) { return std::vector<WireRecord>{PictureRecord(request.senderId, bytes)}; };
        ASSERT_EQ(saver->RequestPicture(1), 1);
        // The empty picture queues no decode at all, so the tasks are drained in a loop instead of
        // being required.
        ASSERT_TRUE(PumpUntil([&] { return !saver->IsWaiting(); }));
        while (wnd->HasQueuedTasks()) ASSERT_TRUE(wnd->RunQueuedTask());
        Step(600);
        EXPECT_FALSE(saver->IsFading());
        EXPECT_EQ(ScreenAt(400, 200), ToRGB565(RGB(0, 0, 255)));
    }
}

TEST_F(ScreenSaverTest, RecordsTooShortForAPictureOnlyEndTheWait) {
    Make();
    // 0 and 5 are shorter than the 8 skipped bytes, and 8 leaves no picture behind them. None may
    // queue a decode, yet each must end the wait, or no further request could go out.
    for (int size : {0, 5, 8}) {
        SCOPED_TRACE(size);
        answer = [size](const WireRecord& request) {
            return std::vector<WireRecord>{{request.senderId, CScreenSaver::kMsgPicture, std::vector<std::uint8_t>(size, 1)}};
        };
        ASSERT_EQ(saver->RequestPicture(1), 1);
        ASSERT_TRUE(PumpUntil([&] { return !saver->IsWaiting(); }));
        EXPECT_FALSE(wnd->HasQueuedTasks());
    }
}

TEST_F(ScreenSaverTest, NoPictureAndTheEndNoticeEndTheWaitAndASilentControllerLosesItsLink) {
    Make();
    for (std::int16_t id : {CScreenSaver::kMsgNoPicture, CScreenSaver::kMsgEndWait}) {
        answer = [id](const WireRecord& request) { return std::vector<WireRecord>{{request.senderId, id, {}}}; };
        ASSERT_EQ(saver->RequestPicture(1), 1);
        EXPECT_TRUE(PumpUntil([&] { return !saver->IsWaiting(); })) << id;
    }
    answer = nullptr;
    ASSERT_EQ(saver->RequestPicture(1), 1);
    // The limit for an answer is 60 s and must be exceeded: at 60000 ms the link still stands, and
    // within two more passes the panel closes it.
    Step(60000);
    EXPECT_TRUE(GetServer()->IsConnected());
    Step(20);
    EXPECT_TRUE(controller.WaitForClientClose());
    // The connection's notice ends the wait.
    saver->OnConnectionChanged(0);
    EXPECT_FALSE(saver->IsWaiting());
}

TEST_F(ScreenSaverTest, TheStripHoldsPauseNextAndBackFromTheRightAndTheClockOverTheRest) {
    UseSlideControls();
    platform::SystemTime t{};
    t.wYear = 2026;
    t.wMonth = 12;
    t.wDayOfWeek = 3;
    t.wDay = 16;
    // 15:05 is expected as 3:05 PM, and day 3 as Wednesday because wDayOfWeek counts from Sunday
    // as 0.
    t.wHour = 15;
    t.wMinute = 5;
    clock.SetLocalTime(t);
    wnd->SetNewMessageCount(2);
    Make();
    ShowPicture(Flat(320, 200, {0, 0, 255}));
    struct Expected {
        int index;
        CQMRect rect;
        const char* text;
        COLORREF face;
        COLORREF textColour;
    };
    // The buttons are 88 wide and start 90 apart, at 711, 621 and 531, counted from the right. The
    // clock fills the rest, 1 + 528 = 529, which leaves the same 2-pixel gap before Back. COLORREF
    // keeps red in its lowest byte, so 0x960000 is a blue face, 0x9600 a green one and 0x6464 a
    // dark yellow.
    const Expected table[] = {
        {CScreenSaver::kClockButton, {1, kStripTop, 528, 45}, "Wednesday, December 16, 2026  3:05 PM", 0x960000, 0xFFFFFF},
        {CScreenSaver::kPauseButton, {711, kStripTop, 88, 45}, "Pause", 0x6464, 0xC8C8},
        {CScreenSaver::kNextButton, {621, kStripTop, 88, 45}, "Next", 0x9600, 0xFF00},
        {CScreenSaver::kBackButton, {531, kStripTop, 88, 45}, "Back", 0x9600, 0xFF00},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.text);
        CFadeFaceButton* b = saver->GetButton(e.index);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetScreenRect(), e.rect);
        EXPECT_EQ(b->GetText(), CQMString(e.text));
        EXPECT_EQ(b->GetFaceColor(), e.face);
        EXPECT_EQ(b->GetTextColor(), e.textColour);
        EXPECT_EQ(b->GetFontSize(), 18);
    }
    EXPECT_EQ(saver->GetButton(CScreenSaver::kClockButton)->GetIconName(), CQMString("I_MESSAGESNEW"));
    // The strip shows through the tree's repaint.
    CQMDC dc(wnd);
    saver->Paint(&dc, 1);
    EXPECT_NE(ScreenAt(300, kStripTop + 22), 0);
}

TEST_F(ScreenSaverTest, NextAndBackAskUnlessWaitingAndPauseStopsTheAutomaticSlides) {
    UseSlideControls();
    Make();
    ShowPicture(Flat(320, 200, {0, 0, 255}));
    const int base = RequestsSeen();
    answer = nullptr;  // the next request stays outstanding
    // The x values fall inside the rectangles of the strip with controls: 600 in Back, 660 in
    // Next, 750 in Pause and 100 in the clock.
    Tap(600, kStripTop + 20);  // Back
    ASSERT_TRUE(controller.WaitForRecord(CScreenSaver::kMsgPictureRequest));
    ASSERT_TRUE(PumpUntil([&] { return requests == base + 1; }));
    const WireRecord back = LastRequest();
    ASSERT_EQ(back.data.size(), 16u);
    // The step is the fourth value, bytes 12 to 15. As a 32-bit integer -1 is 0xFF throughout, so
    // one byte tells it from a step of 1.
    EXPECT_EQ(back.data[12], 0xFF);  // step -1
    Tap(660, kStripTop + 20);  // Next: nothing while waiting
    Tap(100, kStripTop + 20);  // the clock: the same
    // The notice ends the outstanding wait. Without this the 200 s below would run into the answer
    // limit, and the missing requests would prove nothing about the pause.
    saver->OnConnectionChanged(1);
    EXPECT_EQ(RequestsSeen(), base + 1);

    Tap(750, kStripTop + 20);  // Pause
    EXPECT_TRUE(saver->IsPaused());
    // The button fades to its selected look, so the level is read after some idle passes.
    Step(300);
    EXPECT_EQ(saver->GetButton(CScreenSaver::kPauseButton)->GetSelectionLevel(), CQMPushButton::kSelectedLevel);
    Step(200000);
    EXPECT_EQ(RequestsSeen(), base + 1);
    Tap(750, kStripTop + 20);
    EXPECT_FALSE(saver->IsPaused());
    // The tap that resumes the show also holds it for a minute, so the 10 s interval alone does
    // not bring the next request.
    Step(60010);  // a minute after the touch
    EXPECT_TRUE(qmtest::WaitUntil([&] { return RequestsSeen() == base + 2; }));
}

TEST_F(ScreenSaverTest, WithoutControlsTheClockAloneAsksForTheNextPictureAndATouchHoldsTheShow) {
    Make();
    ShowPicture(Flat(320, 200, {0, 0, 255}));
    for (int i = 1; i < CScreenSaver::kButtons; ++i) EXPECT_EQ(saver->GetButton(i), nullptr);
    ASSERT_NE(saver->GetButton(CScreenSaver::kClockButton), nullptr);
    // With no other buttons the clock runs from 1 to 799, almost the full width.
    EXPECT_EQ(saver->GetButton(CScreenSaver::kClockButton)->GetScreenRect(), CQMRect(1, kStripTop, 798, 45));
    EXPECT_TRUE(saver->GetButton(CScreenSaver::kClockButton)->GetIconName().IsEmpty());  // no new messages
    // 0 means that the saver did not take the touch.
    EXPECT_EQ(saver->OfferPenDown(400, 100), 0);  // above the strip: the main window ends the show
    const int base = RequestsSeen();
    answer = [](const WireRecord& request) { return std::vector<WireRecord>{{request.senderId, CScreenSaver::kMsgNoPicture, {}}}; };
    Tap(700, kStripTop + 20);
    ASSERT_TRUE(PumpUntil([&] { return !saver->IsWaiting() && RequestsSeen() == base + 1; }));
    // The touch holds the automatic slides off for a minute.
    Step(59980);
    EXPECT_EQ(RequestsSeen(), base + 1);
    Step(30);
    EXPECT_TRUE(controller.WaitForRecord(CScreenSaver::kMsgRequestSent));
    EXPECT_TRUE(saver->IsWaiting());
}

TEST_F(ScreenSaverTest, FinishWaitsForTheAnswerUnderPleaseWaitAndTakesNoPictureAfter) {
    Make();
    answer = [](const WireRecord& request) {
        return std::vector<WireRecord>{PictureRecord(request.senderId, Flat(100, 100, {0, 255, 0}))};
    };
    ASSERT_EQ(saver->RequestPicture(1), 1);
    // Waiting for the notice makes sure the request has reached the controller, so Finish has an
    // answer to wait for.
    ASSERT_TRUE(controller.WaitForRecord(CScreenSaver::kMsgRequestSent));
    saver->Finish();
    EXPECT_FALSE(saver->IsWaiting());
    // The picture did arrive during Finish, but it must not be queued for decoding while the show
    // is closing.
    EXPECT_FALSE(wnd->HasQueuedTasks());
    // Black, with the white text in the middle.
    EXPECT_EQ(ScreenAt(5, 5), 0);
    int white = 0;
    for (int x = 300; x < 500; ++x) white += ScreenAt(x, 240) == 0xFFFF;
    EXPECT_GT(white, 0);
    EXPECT_GT(white, 0);
}

TEST_F(ScreenSaverTest, FinishGivesUpAfterTenSecondsOrWhenTheLinkGoes) {
    Make();
    ASSERT_EQ(saver->RequestPicture(1), 1);
    const std::uint32_t start = platform::TickCount();
    Animated([&] { saver->Finish(); }, 250);
    // With no reply set, Finish has to sit out its whole limit, and must not overrun it by a
    // second or more.
    EXPECT_GE(platform::TickCount() - start, CScreenSaver::kFinishWaitMs);
    EXPECT_LT(platform::TickCount() - start, CScreenSaver::kFinishWaitMs + 1000);

    // Make builds the new saver before its assignment destroys the old one, so the old one is
    // dropped first to keep two from existing together.
    saver = nullptr;
    Make();
    ASSERT_EQ(saver->RequestPicture(1), 1);
    controller.DropNow();
    const std::uint32_t dropped = platform::TickCount();
    Animated([&] { saver->Finish(); }, 250);
    // A lost link cannot bring an answer any more, so Finish must return before its limit.
    EXPECT_LT(platform::TickCount() - dropped, CScreenSaver::kFinishWaitMs);
}

TEST_F(ScreenSaverTest, DeletingItCancelsItsQueuedDecode) {
    Make();
    answer = [](const WireRecord& request) {
        return std::vector<WireRecord>{PictureRecord(request.senderId, Flat(100, 100, {0, 255, 0}))};
    };
    ASSERT_EQ(saver->RequestPicture(1), 1);
    ASSERT_TRUE(PumpUntil([&] { return wnd->HasQueuedTasks(); }));
    // A decode left in the window's queue would run for a saver that no longer exists.
    saver.reset();
    EXPECT_FALSE(wnd->HasQueuedTasks());
}

TEST_F(ScreenSaverTest, RepaintsAreKeptInsideTheClockStrip) {
    Make();
    // The strip covers rows 433 to 477. A rectangle from 440 with height 100 is cut at 478 and
    // keeps 38 rows. One that ends at 433 or starts at 478 only touches the strip's edge, and the
    // result is the zero rectangle, not an empty one at some position.
    const struct {
        CQMRect in;
        CQMRect out;
    } table[] = {
        {{0, 0, 800, 480}, {0, kStripTop, 800, 45}},
        {{100, 440, 50, 100}, {100, 440, 50, 38}},
        {{0, 0, 800, 433}, {0, 0, 0, 0}},
        {{0, 478, 800, 2}, {0, 0, 0, 0}},
    };
    for (const auto& c : table) EXPECT_EQ(saver->ClipToClockStrip(c.in), c.out) << c.in.y;
}

// Before its first picture the strip is black, not what its memory held: here likely the strip of
// an earlier screen saver that showed a white picture.
TEST_F(ScreenSaverTest, TheStripIsBlackUntilAPictureComes) {
    Make();
    ShowPicture(Flat(800, 480, {255, 255, 255}));
    saver.reset();
    PaintScreen();
    answer = nullptr;  // requests go unanswered
    Make();
    // The request goes out just after 10 s, which leaves about 20 s of waiting, well under the 60
    // s after which the link would be closed.
    Step(30000);
    ASSERT_TRUE(saver->IsWaiting());
    CQMDC dc(wnd);
    saver->Paint(&dc, 1);
    ExpectArea("strip", {0, kStripTop, kWidth, 45}, 0);
}

}  // namespace
