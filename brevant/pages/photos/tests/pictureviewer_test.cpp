// The full-screen viewer: its slots and buttons, the zoom in and out of the thumbnail on captured
// frames, following the finger and flipping, the button steps, the idle pass's requests, repaint
// and memory, and the two ways a step reaches the screen.
#include "brevant/pages/photos/pictureviewer.h"

#include <set>

#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/pages/photos/tests/viewerfixture.h"
#include "brevant/ui/navgeo.h"
#include "platform/programwindow.h"

namespace viewertest {
namespace {

using platform::kWmPenDown;
using platform::kWmPenMove;
using platform::kWmPenUp;

// The bounds of the screen pixels showing the colour.
CQMRect Bounds(platform::Surface& screen, Rgb8 colour) {
    int left = screen.Width(), top = screen.Height(), right = -1, bottom = -1;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if (Shows(hosttest::PixelAt(screen, x, y), colour)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? CQMRect(0, 0, 0, 0) : CQMRect(left, top, right - left + 1, bottom - top + 1);
}

const CQMRect kFullRect(200, 90, kFullWidth, kFullHeight);

TEST_F(ViewerTest, SlotsStopAtTheEndsAndTheArrowsDimThere) {
    ShowAlbum(4);
    struct Case {
        int index;
        int previous, current, next;  // -1: an empty slot
    };
    for (const Case c : {Case{0, -1, 0, 1}, Case{2, 1, 2, 3}, Case{3, 2, 3, -1}}) {
        SCOPED_TRACE(c.index);
        Open(c.index, false);
        const auto index = [](CPictureSlot* slot) { return slot->GetItem() ? slot->GetItem()->GetIndex() : -1; };
        EXPECT_EQ(index(viewer->GetPrevious()), c.previous);
        EXPECT_EQ(index(viewer->GetCurrent()), c.current);
        EXPECT_EQ(index(viewer->GetNext()), c.next);
        // The arrows' corner of each button: the dimmed arrow lets more of the face through.
        CDIBDC image(800, 480);
        viewer->Paint(&image, 1);
        for (int button : {CPictureViewer::kPrevious, CPictureViewer::kNext}) {
            const CQMRect place = CPictureViewer::ButtonRect(button, 480);
            CDIBDC* icon = viewer->GetIcon(button);
            const int x = place.x + 4 + (72 - icon->m_width) / 2 + icon->m_width / 2;
            const int y = place.y + 4 + (52 - icon->m_height) / 2 + icon->m_height / 2;
            const bool dim = button == CPictureViewer::kPrevious ? c.previous < 0 : c.next < 0;
            const int red = *image.GetPixelAddress(x, y) >> 11;
            if (dim)
                EXPECT_LT(red, 20) << button;
            else
                EXPECT_EQ(red, 31) << button;
        }
        Close();
    }
}

TEST_F(ViewerTest, IconsFitTheirBoxByShapeAndTheDimCopiesKeepAQuarterOfTheirAlpha) {
    ShowAlbum(2);
    Open(0, false);
    struct Case {
        int button;
        int width, height;
    };
    // 96 x 96 is narrower than 139 %: 52 high; 96 x 48 fills the width; 60 x 96 the height.
    for (const Case c : {Case{CPictureViewer::kClose, 52, 52}, Case{CPictureViewer::kPrevious, 72, 36},
                         Case{CPictureViewer::kNext, 32, 52}}) {
        CDIBDC* icon = viewer->GetIcon(c.button);
        ASSERT_NE(icon, nullptr) << c.button;
        EXPECT_EQ(icon->m_width, c.width) << c.button;
        EXPECT_EQ(icon->m_height, c.height) << c.button;
        if (CDIBDC* dim = viewer->GetDimIcon(c.button)) {
            EXPECT_EQ(*icon->GetAlphaAddress(c.width / 2, c.height / 2), 255);
            EXPECT_EQ(*dim->GetAlphaAddress(c.width / 2, c.height / 2), 255 * 25 / 100);
        }
    }
    EXPECT_EQ(viewer->GetDimIcon(CPictureViewer::kClose), nullptr);
}

// Opening: the picture grows from its thumbnail to its full place while the screen around the
// cell parts; closing after a step lands on the new picture's thumbnail, scrolled into view.
TEST_F(ViewerTest, TheZoomGrowsOutOfTheThumbnailAndShrinksOntoTheCurrentOne) {
    ShowAlbum(12);
    list->SelectIndex(5, 0);
    const CQMRect thumb5 = [&] {
        CQMRect r = list->GetSelectedPictureRect();
        r.Translate(list->ToScreenX(0), list->ToScreenY(0));
        return r;
    }();
    const CQMRect left4 = Bounds(Screen(), ColourOf(4));
    ASSERT_FALSE(left4.IsEmpty());
    std::vector<CQMRect> zoom, neighbour;
    hook.onPass = [&](int pass) {
        if (pass % 60 != 0) return;
        zoom.push_back(Bounds(Screen(), ColourOf(5)));
        neighbour.push_back(Bounds(Screen(), ColourOf(4)));
    };
    Open(5);
    ASSERT_GE(zoom.size(), 4u);
    EXPECT_EQ(zoom.front(), thumb5) << "the first frame shows the thumbnail in place";
    for (std::size_t i = 1; i + 1 < zoom.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(zoom[i].width, zoom[i - 1].width);
        EXPECT_LT(zoom[i].width, kFullWidth);
        // The left strip slides out to the left, the thumbnail beside the cell with it.
        if (!neighbour[i].IsEmpty()) {
            EXPECT_LT(neighbour[i].x, left4.x);
        }
    }
    EXPECT_EQ(Bounds(Screen(), ColourOf(5)), kFullRect);
    EXPECT_TRUE(Bounds(Screen(), ColourOf(4)).IsEmpty());

    // Four steps on, the current picture's row lies below the list's view.
    for (int i = 0; i < 4; ++i) {
        viewer->Step(1);
        RunMotion();
    }
    LoadSlots();
    clock.Advance(CPictureViewer::kRepaintDelayMs + 1);
    viewer->OnIdle(0);  // the arrivals show
    ASSERT_EQ(viewer->GetIndex(), 9);
    zoom.clear();
    hook.passes = 0;
    hook.onPass = [&](int pass) {
        if (pass % 60 == 0) zoom.push_back(Bounds(Screen(), ColourOf(9)));
    };
    wnd->ClosePopup(1);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), 9);
    CQMRect thumb9 = list->GetSelectedPictureRect();
    thumb9.Translate(list->ToScreenX(0), list->ToScreenY(0));
    EXPECT_GE(thumb9.y, kListRect.y);
    EXPECT_LE(thumb9.Bottom(), kListRect.Bottom());
    ASSERT_GE(zoom.size(), 3u);
    EXPECT_EQ(zoom.front(), kFullRect);
    for (std::size_t i = 1; i < zoom.size(); ++i) EXPECT_LT(zoom[i].width, zoom[i - 1].width) << i;
    EXPECT_EQ(Bounds(Screen(), ColourOf(9)), thumb9) << "the last frame shows the thumbnail";
    EXPECT_EQ(FullPictures(), 0) << "closing frees the slots' pictures";
    delete viewer;
    viewer = nullptr;
}

struct Drag {
    const char* name;
    int start;
    std::vector<int> moves;  // x offsets from the press at 400, 20 ms apart
    std::uint32_t restMs;    // still before the release
    int index;               // after it
};

// A flip needs more than half the width, or a flick still moving outwards, at least 100
// pixels, and a picture on that side.
TEST_F(ViewerTest, ReleasesFlipOnlyPastHalfTheWidthOrOnAFlick) {
    ShowAlbum(5);
    const Drag drags[] = {
        {"slow right short of half", 2, {100, 200, 300}, 300, 2},
        {"slow left past half", 2, {-200, -400, -500}, 300, 3},
        {"slow right past half at the first", 0, {200, 400, 500}, 300, 0},
        {"slow left past half at the last", 4, {-200, -400, -500}, 300, 4},
        {"flick left", 2, {-60, -120, -180}, 0, 3},
        {"flick right", 2, {60, 120, 180}, 0, 1},
        {"flick under 100 pixels", 2, {-30, -60, -90}, 0, 2},
        {"flick back inwards", 2, {-150, -300, -300, -300, -300, -300, -300, -300, -300, -300, -300, -250}, 0, 2},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.name);
        Open(d.start, false);
        Pen(kWmPenDown, 400, 200);
        EXPECT_EQ(viewer->GetDragState(), 1);
        for (int dx : d.moves) {
            Pen(kWmPenMove, 400 + dx, 200);
            for (int i = 0; i < 2; ++i) {
                clock.Advance(10);
                viewer->OnIdle(0);
            }
        }
        EXPECT_EQ(viewer->GetDragState(), 2);
        for (std::uint32_t t = 0; t < d.restMs; t += 10) {
            clock.Advance(10);
            viewer->OnIdle(0);
        }
        Pen(kWmPenUp, 400 + d.moves.back(), 200);
        EXPECT_EQ(viewer->GetDragState(), 0);
        EXPECT_EQ(viewer->GetIndex(), d.index);
        EXPECT_NE(dynamic_cast<CNavAccelMove*>(viewer->GetMotion()), nullptr) << "a settle";
        RunMotion();
        EXPECT_EQ(viewer->GetOffset(), 0);
        Close();
    }
}

TEST_F(ViewerTest, ThePictureFollowsTheFingerAndATapSettlesBack) {
    ShowAlbum(3);
    Open(1, false);
    Pen(kWmPenDown, 400, 200);
    Pen(kWmPenMove, 406, 200);
    EXPECT_EQ(viewer->GetDragState(), 1) << "6 pixels are no drag yet";
    clock.Advance(100);
    viewer->OnIdle(0);
    EXPECT_EQ(viewer->GetOffset(), 6) << "but the picture follows";
    Pen(kWmPenMove, 250, 200);
    clock.Advance(50);
    viewer->OnIdle(0);
    const int halfWay = viewer->GetOffset();
    EXPECT_LT(halfWay, -100);
    EXPECT_GT(halfWay, -150);
    clock.Advance(60);
    viewer->OnIdle(0);
    EXPECT_EQ(viewer->GetOffset(), -150) << "in the 100 ms of the follow";

    // A press and release without a drag settles the picture from where it is.
    Pen(kWmPenUp, 250, 200);
    RunMotion();
    Pen(kWmPenDown, 300, 200);
    Pen(kWmPenMove, 305, 200);
    clock.Advance(120);
    viewer->OnIdle(0);
    ASSERT_EQ(viewer->GetOffset(), 5);
    Pen(kWmPenUp, 305, 200);
    EXPECT_NE(dynamic_cast<CNavAccelMove*>(viewer->GetMotion()), nullptr);
    RunMotion();
    EXPECT_EQ(viewer->GetOffset(), 0);
    EXPECT_EQ(viewer->GetIndex(), 1);
}

TEST_F(ViewerTest, ButtonsStepAndASecondTapFinishesTheFirstSettle) {
    ShowAlbum(4);
    Open(0);
    const auto tap = [&](int button) {
        const CQMRect place = CPictureViewer::ButtonRect(button, 480);
        Pen(kWmPenDown, place.x + 40, place.y + 30);
        Pen(kWmPenUp, place.x + 40, place.y + 30);
    };
    tap(CPictureViewer::kPrevious);
    EXPECT_EQ(viewer->GetIndex(), 0) << "nothing before the first";
    EXPECT_EQ(viewer->GetMotion(), nullptr);
    tap(CPictureViewer::kNext);
    EXPECT_EQ(viewer->GetIndex(), 1);
    EXPECT_EQ(viewer->GetOffset(), 800);
    viewer->OnIdle(0);  // the settle's clock starts
    clock.Advance(100);
    viewer->OnIdle(0);
    ASSERT_GT(viewer->GetOffset(), 0);
    ASSERT_LT(viewer->GetOffset(), 800);
    tap(CPictureViewer::kNext);
    EXPECT_EQ(viewer->GetIndex(), 2);
    EXPECT_EQ(viewer->GetOffset(), 800) << "the first settle ended at 0 before the step";
    // Previous while the picture still comes in from the right turns back at once.
    clock.Advance(100);
    viewer->OnIdle(0);
    const int offset = viewer->GetOffset();
    tap(CPictureViewer::kPrevious);
    EXPECT_EQ(viewer->GetIndex(), 1);
    EXPECT_EQ(viewer->GetOffset(), offset - 800);
    RunMotion();

    tap(CPictureViewer::kClose);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
}

TEST_F(ViewerTest, AtRestTheViewerAsksForItsThreePicturesAndHoldsNoMore) {
    ShowAlbum(6);
    Open(2, false);
    const std::size_t before = library->Requests().size();
    viewer->OnIdle(0);
    SettleRequests(album);
    std::set<int> asked;
    for (std::size_t i = before; i < library->Requests().size(); ++i) asked.insert(library->Requests()[i].values[4]);
    EXPECT_EQ(asked, (std::set<int>{1, 3})) << "the current one was loaded already";
    EXPECT_EQ(FullPictures(), 3);
    viewer->OnIdle(0);
    EXPECT_EQ(library->Requests().size(), before + 2) << "loaded pictures are not asked again";

    for (int i = 0; i < 3; ++i) {
        viewer->Step(1);
        RunMotion();
        LoadSlots();
        EXPECT_LE(FullPictures(), 3);
    }
    EXPECT_EQ(viewer->GetIndex(), 5);
    EXPECT_EQ(album->GetItem(3)->GetImage(CPhotoItem::kLevelFull), nullptr) << "it left the slots";
    EXPECT_NE(album->GetItem(3)->GetImage(CPhotoItem::kLevelThumb), nullptr) << "the list keeps its thumbnail";
    EXPECT_NE(album->GetItem(4)->GetImage(CPhotoItem::kLevelFull), nullptr);
}

TEST_F(ViewerTest, AnArrivalRepaintsAQuarterSecondLaterAndMotionsStepEveryTwentyMilliseconds) {
    ShowAlbum(3);
    Open(0);
    library->Hold(true);
    viewer->OnIdle(0);
    ASSERT_TRUE(PumpUntil([&] { return library->Held() == 1; }));
    library->Release();
    ASSERT_TRUE(PumpUntil([&] { return wnd->HasQueuedTasks(); }));
    RunTasks();
    EXPECT_EQ(viewer->IsRepaintArmed(), 1);
    // The next picture lies one width to the right: a drag of 300 shows its left part.
    const auto dragged = [&] { return Shows(At(200 + 800 - 300 + 10, 240), ColourOf(1)); };
    clock.Advance(250);
    viewer->OnIdle(0);
    EXPECT_EQ(viewer->IsRepaintArmed(), 1);
    clock.Advance(1);
    viewer->OnIdle(0);
    EXPECT_EQ(viewer->IsRepaintArmed(), 0);

    Pen(kWmPenDown, 600, 200);
    Pen(kWmPenMove, 300, 200);
    clock.Advance(30);
    viewer->OnIdle(0);
    const int first = viewer->GetOffset();
    EXPECT_LT(first, 0);
    clock.Advance(19);
    viewer->OnIdle(0);
    EXPECT_EQ(viewer->GetOffset(), first) << "19 ms after a step";
    clock.Advance(1);
    viewer->OnIdle(0);
    EXPECT_LT(viewer->GetOffset(), first);
    clock.Advance(100);
    viewer->OnIdle(0);
    EXPECT_EQ(viewer->GetOffset(), -300);
    EXPECT_TRUE(dragged());
    Pen(kWmPenUp, 300, 200);
    RunMotion();
}

// A step shows the pictures at the new offset, the part they left black and the buttons on top:
// flipped as whole frames through the back surface of a display, else moved by an animation set.
TEST_F(ViewerTest, ScrollStepsReachTheScreenWithAndWithoutTheDisplaysBackSurface) {
    for (bool withDisplay : {false, true}) {
        SCOPED_TRACE(withDisplay ? "display" : "window");
        std::unique_ptr<platform::DisplayDriver> driver;
        std::unique_ptr<CGCUDisplay> display;
        if (withDisplay) {
            driver = std::make_unique<platform::DisplayDriver>(platform::DisplayBackEnd::Headless, platform::DisplayMode{});
            display = std::make_unique<CGCUDisplay>();
            ASSERT_EQ(display->Init(nullptr), 1);
        }
        ShowAlbum(3);
        Open(1);
        LoadSlots();
        Pen(kWmPenDown, 400, 200);
        Pen(kWmPenMove, 300, 200);
        clock.Advance(150);
        viewer->OnIdle(0);
        ASSERT_EQ(viewer->GetOffset(), -100);
        platform::Surface& screen = withDisplay ? *g_pDisplay->GetPrimary() : Screen();
        EXPECT_EQ(withDisplay, g_pDisplay && g_pDisplay->GetBackBuffer() != nullptr) << "flipping";
        const CQMRect current(kFullRect.x - 100, kFullRect.y, kFullWidth, kFullHeight);
        pixeltest::ExpectPixels("step", screen, [&](int x, int y) -> std::uint16_t {
            const std::uint16_t p = hosttest::PixelAt(screen, x, y);
            if (y >= 410) return p;  // the buttons' band
            if (current.IsPointInside(x, y)) return Shows(p, ColourOf(1)) ? p : 0xFFFF;
            return 0;
        });
        Pen(kWmPenUp, 300, 200);
        RunMotion();
        Close();
        album = nullptr;
        library.reset();
        page->RemoveChild(list);
        delete list;
        list = nullptr;
    }
}

}  // namespace
}  // namespace viewertest
