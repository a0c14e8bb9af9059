/*
 * Tests a window that draws from its own pixel buffer and can fill it with a picture fetched
 * through the icon cache. A test controller serves one-colour GIFs, so each rendered pixel can be
 * checked against picture, frame, parent face or untouched marker. Painting is what starts a
 * fetch, and the arrival is then reported back to the window as an observer. The Credits tests add
 * a long pen press on a fake clock and a real message queue.
 */
#include "brevant/ui/dibwnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/gifmaker.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "common/qmmsg.h"
#include "platform/clock.h"
#include "platform/programwindow.h"
#include "platform/windowmessage.h"

namespace {

using pixeltest::At;
using qmtest::WireRecord;

constexpr COLORREF kFrame = RGB(64, 128, 192);
constexpr COLORREF kParentFace = RGB(0, 0, 248);
// In 5-6-5 bits: 255 / 8 = 31, 128 / 4 = 32 and 64 / 8 = 8, so 31 << 11 | 32 << 5 | 8 = 0xFC08.
constexpr std::uint16_t kPicture565 = 0xFC08;  // (255, 128, 64)
constexpr std::uint16_t kMarker = hosttest::kMarker;

// A GIF of one colour, (255, 128, 64).
std::vector<std::uint8_t> Gif(int width, int height) {
    GifImage image;
    image.width = width;
    image.height = height;
    image.minCodeSize = 2;
    // Each pixel uses palette entry 1, the second triple of the palette below; entry 0 is black
    // and stays unused.
    image.indices.assign(static_cast<std::size_t>(width) * height, 1);
    return GifMaker{{0, 0, 0, 255, 128, 64}, {image}}.Make();
}

// The typed reply of a picture: type, width, height, size, then the bytes.
WireRecord PictureReply(std::int16_t sender, std::int16_t id, int type, int width, int height,
                        const std::vector<std::uint8_t>& bytes) {
    WireRecord reply{sender, id, {}};
    // The byte count must match what follows, so it is taken from the vector and not passed in.
    for (int v : {type, width, height, static_cast<int>(bytes.size())}) qmtest::AppendInt32(reply.data, v);
    reply.data.insert(reply.data.end(), bytes.begin(), bytes.end());
    return reply;
}

// The text of a request's leading string: its length, then the bytes.
std::string NameOf(const WireRecord& request) {
    // Fewer than four bytes cannot hold the length, so the name counts as empty.
    if (request.data.size() < 4) return {};
    // Low byte first. The upper two of the four length bytes are not read, which is enough for
    // lengths below 65536.
    const std::size_t n = request.data[0] | request.data[1] << 8;
    // The length is capped by the bytes present, so a count that is too large does not read past
    // the end.
    std::string name(request.data.begin() + 4, request.data.begin() + 4 + std::min(n, request.data.size() - 4));
    // Cuts at the first zero byte; without one, find gives npos and the whole name is returned.
    return name.substr(0, name.find('\0'));
}

class OtherObserver : public CQMWindow {
public:
    explicit OtherObserver(CQMWindow* parent) : CQMWindow(parent, {0, 0, 10, 10}, kKindPlain) {}
    // Counts the calls and answers non-zero, so a test can see whether an arrival was passed on to
    // it.
    int OnImageArrived(CDIBDC*) override { return ++told; }
    int told = 0;
};

class DIBWindow : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Set before any window exists, since SetPicture goes through this global.
        g_pIconCache = &cache;
        theme.SetColour(4, kFrame);
        MakeHost();
        host->SetFaceColor(kParentFace);
    }
    void TearDown() override {
        // Cleared before the base is torn down. The cache itself is a member and lives on until
        // the fixture is destroyed.
        g_pIconCache = nullptr;
        HostTest::TearDown();
    }
    // Requests of kind 6 are answered with a picture of that size; the names asked for are noted.
    void ServePictures(int width, int height) {
        const auto bytes = Gif(width, height);
        // The bytes and sizes are captured by value, because the handler runs after this function
        // has returned.
        controller.OnRequest(CQMImage::kMsgRequestKind6, [this, bytes, width, height](const WireRecord& request) {
            asked.push_back(NameOf(request));
            // Addressed to the request's sender, so that the reply reaches the image that asked.
            return std::vector<WireRecord>{PictureReply(request.senderId, 9129, CQMImage::kTypeGif, width, height, bytes)};
        });
    }
    CDIBWnd* MakeWindow(const CQMRect& rect) {
        auto* window = new CDIBWnd(host.get(), rect);
        host->AddChild(window);
        return window;
    }
    static std::unique_ptr<CDIBDC> Render(CQMWindow* window) {
        auto image = std::make_unique<CDIBDC>(320, 240, 0, 0, 0, 0);
        // Whatever still shows the marker after Paint was not drawn by the window.
        image->Clear(kMarker);
        window->Paint(image.get(), 0);
        return image;
    }

    CIconCache cache;
    std::vector<std::string> asked;
};

// The right and bottom edges are outside: for x 10 and width 30, 39 is in and 40 is not.
bool In(const CQMRect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

TEST_F(DIBWindow, WithoutASizeThereIsNoBufferAndNothingIsDrawn) {
    for (const CQMRect& rect : {CQMRect(10, 10, 0, 50), CQMRect(10, 10, 50, 0), CQMRect(10, 10, -4, 20)}) {
        CDIBWnd* window = MakeWindow(rect);
        EXPECT_EQ(window->GetBuffer(), nullptr);
        // Filling without a buffer must be harmless, so it is called here on purpose before
        // rendering.
        window->FillBackground(hosttest::kRed);
        auto image = Render(window);
        pixeltest::ExpectPixels("nothing", pixeltest::Rows(*image), [](int, int) { return kMarker; });
    }
}

TEST_F(DIBWindow, TheBufferIsDrawnAtTheWindow) {
    const CQMRect place(10, 20, 30, 16);
    CDIBWnd* window = MakeWindow(place);
    ASSERT_NE(window->GetBuffer(), nullptr);
    window->FillBackground(hosttest::kGreen);
    auto image = Render(window);
    pixeltest::ExpectPixels("buffer", pixeltest::Rows(*image), [&](int x, int y) {
        return In(place, x, y) ? ToRGB565(hosttest::kGreen) : kMarker;
    });
}

TEST_F(DIBWindow, APictureThatNeverComesLeavesTheFrameAndTheParentsFace) {
    LogInToController();  // the controller never answers kind 6
    const CQMRect place(10, 20, 30, 16);
    CDIBWnd* window = MakeWindow(place);
    window->FillBackground(hosttest::kGreen);
    window->SetPicture(CQMString("never.gif"));
    auto image = Render(window);
    pixeltest::ExpectPixels("frame", pixeltest::Rows(*image), [&](int x, int y) {
        if (!In(place, x, y)) return kMarker;
        // The frame is one pixel wide; the last column is 10 + 29 = 39 and the last row 20 + 15 =
        // 35.
        const bool edge = x == place.x || y == place.y || x == place.x + 29 || y == place.y + 15;
        // Inside the frame the target keeps its marker: the buffer is not copied while the picture
        // is outstanding.
        return edge ? ToRGB565(kFrame) : kMarker;
    });
    // The green fill is gone, replaced by the colour of the parent.
    pixeltest::ExpectPixels("buffer", pixeltest::Rows(*window->GetBuffer()),
                            [](int, int) { return ToRGB565(kParentFace); });
}

TEST_F(DIBWindow, SetPictureAsksTheIconCacheByAllSixValues) {
    ServePictures(8, 4);
    LogInToController();
    CDIBWnd* window = MakeWindow({0, 0, 40, 40});
    // The back colour is part of the cache key, so it is set before the picture and repeated in
    // the lookup below.
    window->SetBackColor(RGB(1, 2, 3));
    window->SetPicture(CQMString("room.png"));
    ASSERT_TRUE(PumpUntil([&] { return !asked.empty(); }));
    EXPECT_EQ(asked, std::vector<std::string>{"room.png"});
    EXPECT_EQ(cache.ImageCount(), 1);
    // Looking up the same six values must find the window's entry. Had one of them differed, a
    // second image would be made and the count would be 2.
    CQMImage* picture = cache.FindOrCreateImage(CQMString("room.png"), RGB(1, 2, 3), 0, 6, 0, 8);
    EXPECT_EQ(cache.ImageCount(), 1);
    ASSERT_TRUE(PumpUntil([&] { return picture->GetWidth() != 0; }));
}

TEST_F(DIBWindow, FitToPictureTakesThePicturesSize) {
    ServePictures(120, 80);
    LogInToController();
    CDIBWnd* window = MakeWindow({10, 10, 100, 100});
    // Set before the picture arrives, because the window's size is taken over on arrival.
    window->m_bFitToPicture = 1;
    window->SetPicture(CQMString("plan.gif"));
    Render(window);  // asks and waits as an observer
    auto* later = new OtherObserver(host.get());
    host->AddChild(later);
    CQMImage* picture = cache.FindOrCreateImage(CQMString("plan.gif"), window->GetBackColor(), 0, 6, 0, 8);
    // The second observer is registered after the window, so the window is told first and its
    // answer decides whether this one is told at all.
    picture->Fetch(later, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return window->GetWidth() == 120; }));
    EXPECT_EQ(window->GetHeight(), 80);
    // The buffer was remade along with the window: its stride follows the new width of 120, not
    // the old 100.
    EXPECT_EQ(window->GetBuffer()->m_stride, 120);
    EXPECT_EQ(picture->m_bUsed, 1);
    // The picture's own observer answer ends its delivery.
    EXPECT_EQ(later->told, 0);
    EXPECT_EQ(host->invalidated, std::vector<CQMWindow*>{window});
    auto image = Render(window);
    pixeltest::ExpectPixels("picture", pixeltest::Rows(*image), [&](int x, int y) {
        return In({10, 10, 120, 80}, x, y) ? kPicture565 : kMarker;
    });
}

TEST_F(DIBWindow, APictureIsCentredVertically) {
    ServePictures(40, 10);
    LogInToController();
    CDIBWnd* window = MakeWindow({0, 0, 40, 30});
    window->SetPicture(CQMString("bar.gif"));
    Render(window);
    ASSERT_TRUE(PumpUntil([&] { return !host->invalidated.empty(); }));
    // The picture is 10 rows high in a window of 30, so it starts at (30 - 10) / 2 = 10 and covers
    // rows 10 to 19. The rows above and below show the parent's face.
    pixeltest::ExpectPixels("centred", pixeltest::Rows(*window->GetBuffer()), [](int, int y) {
        return y >= 10 && y < 20 ? kPicture565 : ToRGB565(kParentFace);
    });
}

TEST_F(DIBWindow, ImageArrivalAnswers) {
    CDIBWnd* window = MakeWindow({0, 0, 20, 20});
    CDIBDC image(4, 4);
    // Not drawn yet: nothing to do.
    EXPECT_EQ(window->OnImageArrived(&image), 0);
    // Painting is what makes the window expect a picture; before it, the arrival above was ignored
    // without a report.
    Render(window);
    // Drawn and still needing a picture, but none was set.
    EXPECT_EQ(window->OnImageArrived(&image), 0);
    EXPECT_TRUE(debug.Contains(u"A: dibwnd(line 261)"));
    // The report places nothing.
    EXPECT_EQ(window->GetWidth(), 20);
    EXPECT_TRUE(host->invalidated.empty());
    // Hidden, the window again answers 0.
    window->Show(0, 1);
    EXPECT_EQ(window->OnImageArrived(&image), 0);
}

TEST_F(DIBWindow, ArrivalAfterThePictureWasPlacedPassesItOn) {
    ServePictures(8, 4);
    LogInToController();
    CDIBWnd* window = MakeWindow({0, 0, 20, 20});
    window->SetPicture(CQMString("logo.gif"));
    CQMImage* picture = cache.FindOrCreateImage(CQMString("logo.gif"), window->GetBackColor(), 0, 6, 0, 8);
    // The picture must be complete before the first paint, so that Render places it directly and
    // no arrival is outstanding.
    ASSERT_TRUE(PumpUntil([&] { return picture->GetWidth() != 0; }));
    Render(window);  // the picture is there: placed at once
    EXPECT_EQ(picture->m_bUsed, 1);
    // The answer 1 is the opposite of the one in the fit test: this window needs nothing more, so
    // other observers may still be told.
    EXPECT_EQ(window->OnImageArrived(picture->Fetch(nullptr, 0, 0)), 1);
}

// The credits press: a non-standard client, a fake clock and a program window whose messages the
// credits loop takes.
class Credits : public DIBWindow {
protected:
    void SetUp() override {
        DIBWindow::SetUp();
        // The credits appear only for a non-standard client, which kind 3 gives; the next line
        // makes sure of it.
        SetClientKind(3);
        ASSERT_FALSE(theme.IsStandardClient());
        const auto bytes = Gif(20, 10);
        // The credits picture is requested by name, with another message than kind 6, and its
        // reply has id 9125 instead of 9129.
        controller.OnRequest(CQMImage::kMsgRequestByName, [this, bytes](const WireRecord& request) {
            asked.push_back(NameOf(request));
            return std::vector<WireRecord>{PictureReply(request.senderId, 9125, CQMImage::kTypeGif, 20, 10, bytes)};
        });
        LogInToController();
        clock.emplace();
        window = platform::ProgramWindow::Create("CreditsTest", u"credits", 32, 32, &Procedure, {});
        ASSERT_NE(window, nullptr);
        // The counter is static and keeps its value between tests, so each one starts it at 0.
        dispatched = 0;
        dib = MakeWindow({100, 100, 40, 40});
        // The credits go straight to the screen, so it is filled with the marker to show which
        // pixels they touched.
        Screen().Fill(nullptr, kMarker);
    }
    void TearDown() override {
        // Undone in reverse order: the program window goes first, then the fake clock, then the
        // base that owns the rest.
        window.reset();
        clock.reset();
        DIBWindow::TearDown();
    }
    // The theme as the controller's reply gives it, with only the client kind.
    void SetClientKind(int kind) {
        // The reply is built with a single value and then read back through its header, as a
        // received message would be.
        CQMMSG reply(0, 9612);
        reply.PutInt(kind);
        CQMMSG received(reply.Header());
        theme.ParseReply(&received);
    }
    // Static, because the program window takes a plain function; the count is static for the same
    // reason. Only paint messages are counted.
    static std::int64_t Procedure(platform::WindowHandle, std::uint32_t message, std::uint64_t, std::int64_t) {
        if (message == platform::kWmPaint) ++dispatched;
        return 0;
    }
    // A press of that length inside the window; the answer of the pen-up.
    int Press(std::uint32_t ms) {
        // (110, 110) lies inside the window, which covers 100 to 139 both ways. The clock moves
        // between pen-down and pen-up, so ms is the exact length of the press.
        dib->OnPenDown(110, 110, 0);
        clock->Advance(ms);
        return dib->OnPenUp(110, 110, 0);
    }

    std::optional<platform::FakeClock> clock;
    std::unique_ptr<platform::ProgramWindow> window;
    CDIBWnd* dib = nullptr;
    static inline std::atomic<int> dispatched{0};
};

TEST_F(Credits, ALongPressShowsTheCreditsUntilThePenComesDown) {
    // One millisecond short of the limit: the press does not count and no picture is requested. At
    // 2000 below it does.
    EXPECT_EQ(Press(1999), 0);
    EXPECT_TRUE(asked.empty());
    // Queued before the press, since OnPenUp does not return until the credits end. The loop finds
    // a paint, the pen-down that ends it, and another paint it must leave alone.
    window->Post(platform::kWmPaint);
    window->Post(platform::kWmPenDown, 0, platform::PackPoint(5, 5));
    window->Post(platform::kWmPaint);
    const std::uint32_t before = platform::TickCount();
    EXPECT_EQ(Press(2000), 1);
    EXPECT_EQ(asked, std::vector<std::string>{"credits.gif"});
    // Shown at the screen's corner; messages before the pen-down were handled, the rest wait.
    EXPECT_EQ(ScreenAt(0, 0), kPicture565);
    EXPECT_EQ(ScreenAt(19, 9), kPicture565);
    // The picture is 20 x 10, so column 20 is the first one it does not cover.
    EXPECT_EQ(ScreenAt(20, 0), kMarker);
    EXPECT_EQ(dispatched, 1);
    // The press itself takes 2000 ms; less than 1000 more shows that the pen-down ended the
    // credits and not the time limit.
    EXPECT_LT(platform::TickCount() - before, 2000u + 1000u);
    EXPECT_EQ(host->invalidated, std::vector<CQMWindow*>{dib});
    platform::WindowMessage rest;
    // The second paint is still in the queue, so the loop stopped taking messages at the pen-down.
    ASSERT_TRUE(platform::PeekWindowMessage(rest));
    EXPECT_EQ(rest.message, platform::kWmPaint);
}

TEST_F(Credits, WithoutAPenDownTheCreditsEndAfterTenMinutes) {
    const std::uint32_t before = platform::TickCount();
    EXPECT_EQ(Press(2500), 1);
    // No pen-down is queued here, so the loop ends by time alone: the 2500 ms of the press plus
    // the full display time must have passed on the fake clock.
    EXPECT_GE(platform::TickCount() - before, 2500u + CDIBWnd::kCreditsShownMs);
}

TEST_F(Credits, PressesThatDoNotCount) {
    // Released outside, pressed outside, or released without a press.
    dib->OnPenDown(110, 110, 0);
    // 3000 ms is well over the limit, so only the position can make these presses fail.
    clock->Advance(3000);
    EXPECT_EQ(dib->OnPenUp(10, 10, 0), 0);
    dib->OnPenDown(10, 10, 0);
    clock->Advance(3000);
    EXPECT_EQ(dib->OnPenUp(110, 110, 0), 0);
    // The release just before has used up the press, so a second one finds none, even inside the
    // window.
    EXPECT_EQ(dib->OnPenUp(110, 110, 0), 0);
    EXPECT_TRUE(asked.empty());
}

TEST_F(Credits, AStandardClientNeverShowsThem) {
    // Replaces the kind 3 from SetUp; everything else stays ready for the credits, so the client
    // kind alone prevents them.
    SetClientKind(1);
    ASSERT_TRUE(theme.IsStandardClient());
    EXPECT_EQ(Press(5000), 0);
    EXPECT_TRUE(asked.empty());
}

}  // namespace
