#include "brevant/frame/tabviewhz.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "brevant/frame/maintab.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tests/maintabfixture.h"
#include "platform/programwindow.h"

namespace {

using maintabtest::CommandLog;

// A page that notes where, on itself, presses land; it takes them when asked to.
class PressPage : public CPageWnd {
public:
    using CPageWnd::CPageWnd;
    int OnPenDown(int x, int y, int) override {
        presses.push_back({x - ToScreenX(0), y - ToScreenY(0)});
        return take;
    }
    std::vector<CQMPoint> presses;
    int take = 0;
};

// A tab of items of the width shares given, whose pages the test counts.
class ShareTab : public CMainTab {
public:
    explicit ShareTab(const std::vector<int>& shares) : CMainTab(5005) {
        for (int share : shares) AddItem(CQMString("Tile"), share);
    }
    int PreparePages(CTabView* view, int first, int last, int a, int b, int tileSized, int bind) override {
        prepared.push_back({first, last});
        return CMainTab::PreparePages(view, first, last, a, b, tileSized, bind);
    }
    CPageWnd* CreateItemPage(int, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override {
        return new PressPage(parent, rect, item);
    }
    void OnViewIdle() override { ++viewIdles; }
    std::vector<std::pair<int, int>> prepared;
    int viewIdles = 0;
};

// A view of 800 x 400 at the main window's origin: with tiles of 200 its row top is 62.
class TabViewHzTest : public maintabtest::MainTabTest {
protected:
    void SetUp() override {
        MainTabTest::SetUp();
        theme.SetMetric(4, 20);
        log = new CommandLog(main, {0, 0, 800, 400}, CQMWindow::kKindPlain);
        main->AddChild(log);
    }
    void TearDown() override {
        view.reset();
        main->RemoveChild(log);
        delete log;
        tab.reset();
        MainTabTest::TearDown();
    }
    CTabViewHz* Make(const std::vector<int>& shares, int activate = 1, int pageMode = 0) {
        if (view) log->RemoveChild(view.get());
        view.reset();
        tab = std::make_unique<ShareTab>(shares);
        tab->SetCurrentItemIndex(-1);  // nothing selected
        view = std::make_unique<CTabViewHz>(log, CQMRect(0, 0, 800, 400), tab.get(), nullptr);
        view->SetPageMode(pageMode);
        log->AddChild(view.get());
        if (activate) view->SetActive(1);
        return view.get();
    }
    // Down at x, moves of step pixels every 10 ms, up with the last.
    void Drag(int x, int step, int moves) {
        view->OnPenDown(x, kRowY, 1);
        for (int i = 1; i <= moves; ++i) {
            clock.Advance(10);
            view->OnPenMove(x + i * step, kRowY, 1);
        }
        view->OnPenUp(x + moves * step, kRowY, 0);
    }
    // An eased slide of that distance and time has this duration.
    static int EasedDuration(int distance, std::uint32_t ms) { return CNavEased(0, distance, ms).GetDuration(); }
    void Tap(int x, int y, std::uint32_t holdMs = 20) {
        view->OnPenDown(x, y, 1);
        clock.Advance(holdMs);
        view->OnPenUp(x, y, 0);
    }
    void RunIdle(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            view->OnIdle(0);
        }
    }

    static constexpr int kRowY = 100;
    CommandLog* log = nullptr;
    std::unique_ptr<ShareTab> tab;
    std::unique_ptr<CTabViewHz> view;
};

TEST_F(TabViewHzTest, GeometryAfterActivation) {
    CTabViewHz* v = Make(std::vector<int>(8, 90));
    EXPECT_EQ(v->GetTileHeight(), 200);
    EXPECT_EQ(v->GetRowTop(), 62);
    EXPECT_EQ(v->GetFloorY(), 62 - theme.Metric(37) + 200 - 25);
    EXPECT_EQ(v->GetReflectionHeight(), std::min(200 - 40, 400 - 200 - 62 - 1));
    EXPECT_EQ(v->GetGap(), 16) << "(800 - 4 x 180) / 5";
    EXPECT_EQ(v->GetContentWidth(), 8 * 180 + 7 * 16);
    EXPECT_EQ(v->MinOffset(), 800 - 16 - 1552);
    EXPECT_EQ(v->MaxOffset(), 16);
    EXPECT_EQ(v->GetOffset(), 16) << "without a selection the row starts at its left end";
    EXPECT_TRUE(v->HasScrollBar());
    EXPECT_EQ(v->GetScrollBarTop(), 352);
    EXPECT_EQ(v->GetScrollBarGap(), 0) << "the reflections reach below the bar's top";
    EXPECT_EQ(v->GetThumbLength(), 784 * 800 / 1552);
    EXPECT_EQ(v->GetThumbX(), 8);
    EXPECT_EQ(v->GetItemRect(1), CQMRect(16 + 196, 62, 180, 338));
    EXPECT_EQ(v->GetItemRect(8), CQMRect());
    EXPECT_EQ(v->FirstVisible(), 0);
    EXPECT_EQ(v->LastVisible(), 3);
    EXPECT_EQ(v->ItemAt(16 + 196, 62), 1);
    EXPECT_EQ(v->ItemAt(16 + 196, 262), -1) << "the reflection is no hit area";
    EXPECT_EQ(v->ItemAt(16 + 190, 100), -1) << "the gap";
    v->ScrollTo(nullptr, v->MinOffset());
    EXPECT_EQ(v->FirstVisible(), 4);
    EXPECT_EQ(v->LastVisible(), 7);
    EXPECT_EQ(v->GetThumbX(), 3 + 784 - 404 + 5);
}

TEST_F(TabViewHzTest, TheGapRule) {
    struct Case {
        std::vector<int> shares;
        int gap;
        int offset;  // the limits, both, of a row narrower than the view
    } cases[] = {
        {{100, 100, 100}, 40, 400 - 680 / 2},  // (800 - 600) / 4 = 50, at most 40
        {{50}, 40, 400 - 50},
        {{0, 100}, 6, 400 - 206 / 2},  // a first tile of no width keeps the gap of 6
        {{}, 6, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shares.size());
        CTabViewHz* v = Make(c.shares);
        EXPECT_EQ(v->GetGap(), c.gap);
        EXPECT_EQ(v->MinOffset(), c.offset);
        EXPECT_EQ(v->MaxOffset(), c.offset);
        EXPECT_FALSE(v->HasScrollBar());
    }
    // A centred row does not move: a fling ends where it was.
    CTabViewHz* v = Make({100, 100, 100});
    Drag(400, 30, 5);
    EXPECT_EQ(v->GetSlide(), nullptr);
    EXPECT_EQ(v->GetOffset(), 60);
}

TEST_F(TabViewHzTest, ATapChoosesTheTileUnderThePenAndSendsTheCommandOnce) {
    struct Case {
        const char* what;
        int x, y;
        int moveBy;
        std::uint32_t holdMs;
        int selected;
    } cases[] = {
        {"still", 16 + 196 + 90, kRowY, 0, 20, 1},
        {"moved 7", 16 + 196 + 90, kRowY, 7, 20, 1},
        {"moved 20, sliding", 16 + 196 + 90, kRowY, 20, 20, 1},
        {"moved 30", 16 + 196 + 90, kRowY, 30, 20, -1},
        {"released within 10 ms", 16 + 196 + 90, kRowY, 0, 10, -1},
        {"on the gap", 16 + 190, kRowY, 0, 20, -1},
        {"on a reflection", 16 + 196 + 90, 300, 0, 20, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTabViewHz* v = Make(std::vector<int>(8, 90));
        log->ids.clear();
        v->OnPenDown(c.x, c.y, 1);
        clock.Advance(c.holdMs / 2);
        if (c.moveBy) v->OnPenMove(c.x + c.moveBy, c.y, 1);
        clock.Advance(c.holdMs - c.holdMs / 2);
        v->OnPenUp(c.x + c.moveBy, c.y, 0);
        EXPECT_EQ(v->GetSelected(), c.selected);
        EXPECT_EQ(log->ids, c.selected >= 0 ? std::vector<int>{CTabViewHz::kCmdChosen} : std::vector<int>{});
    }
}

// What a busy loop does to a tap: the press and release are handled in one pass, or far apart;
// the finger's own times, which the screen's input carries, tell a tap.
TEST_F(TabViewHzTest, ATapIsToldByTheFingersTimesNotByWhenTheLoopTookIt) {
    static std::function<void(std::uint32_t)> handle;
    auto window = platform::ProgramWindow::Create("Row", u"", 4, 4, [](platform::WindowHandle, std::uint32_t message, std::uint64_t, std::int64_t) -> std::int64_t {
        if (handle) handle(message);
        return 0;
    }, {});
    const int x = 16 + 196 + 90;
    struct Case {
        const char* what;
        std::uint32_t fingerMs, loopMs;
        int selected;
    } cases[] = {
        {"held 80 ms, taken in one pass", 80, 0, 1},
        {"held 5 ms, taken 30 ms apart", 5, 30, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTabViewHz* v = Make(std::vector<int>(8, 90));
        log->ids.clear();
        handle = [&](std::uint32_t message) {
            if (message == platform::kWmPenDown) v->OnPenDown(x, kRowY, 1);
            if (message == platform::kWmPenUp) v->OnPenUp(x, kRowY, 0);
        };
        const std::uint32_t pressed = clock.TickCount();
        platform::DispatchWindowMessage({window->Handle(), platform::kWmPenDown, 1, 0, 0, pressed});
        clock.Advance(c.loopMs);
        platform::DispatchWindowMessage({window->Handle(), platform::kWmPenUp, 0, 0, 0, pressed + c.fingerMs});
        EXPECT_EQ(v->GetSelected(), c.selected);
    }
    handle = nullptr;
}

TEST_F(TabViewHzTest, TheRowFollowsTheFingerAndAStretchBeyondAnEndCountsHalf) {
    CTabViewHz* v = Make(std::vector<int>(8, 90));
    v->OnPenDown(400, kRowY, 1);
    clock.Advance(10);
    v->OnPenMove(340, kRowY, 1);
    ASSERT_NE(v->GetSlide(), nullptr);
    EXPECT_EQ(v->GetSlide()->GetTo(), 16 - 60);
    EXPECT_EQ(v->GetDragMode(), CTabViewHz::kDragging);
    clock.Advance(10);
    v->OnPenMove(500, kRowY, 1);
    EXPECT_EQ(v->GetSlide()->GetTo(), (16 + 116) / 2);
    // Held still and released: no speed, so the row goes back to its end.
    v->ScrollTo(nullptr, 66);
    clock.Advance(400);
    v->OnPenUp(500, kRowY, 0);
    ASSERT_NE(v->GetSlide(), nullptr);
    EXPECT_EQ(v->GetSlide()->GetTo(), 16);
    RunIdle(1000);
    EXPECT_EQ(v->GetOffset(), 16);
    EXPECT_EQ(v->GetSlide(), nullptr);
}

// Twelve tiles: the row's offset runs from -1552 to 16.
TEST_F(TabViewHzTest, AFlingSlidesByItsSpeedOrTheRoomLeft) {
    struct Case {
        int step;  // pixels per 10 ms
        int room;  // before the fling, to the end it goes to
        int distance;
        int durationMs;
    } cases[] = {
        {-8, 1568, 400, 1000},
        {-15, 1568, 500, 1000},
        {-25, 1568, 1000, 1000},
        {-8, 120, 120, 300},
        {-40, 68, 68, 34},
        {25, 1000, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step * 100);
        CTabViewHz* v = Make(std::vector<int>(12, 90));
        const int start = c.step < 0 ? v->MinOffset() + c.room : v->MaxOffset() - c.room;
        v->ScrollTo(nullptr, start);
        Drag(400, c.step, 5);
        ASSERT_NE(v->GetSlide(), nullptr);
        const int to = start + (c.step < 0 ? -c.distance : c.distance);
        EXPECT_EQ(v->GetSlide()->GetTo(), to);
        EXPECT_EQ(v->GetSlide()->GetDuration(), EasedDuration(c.distance, c.durationMs));
        EXPECT_EQ(v->GetSelected(), -1);
    }
}

TEST_F(TabViewHzTest, APressThatCatchesAFastSlideDoesNotTap) {
    CTabViewHz* v = Make(std::vector<int>(8, 90));
    Drag(400, -25, 5);
    RunIdle(50);
    ASSERT_GT(std::abs(v->GetSlide()->GetSpeed()), 1500);
    log->ids.clear();
    Tap(500, kRowY);
    EXPECT_EQ(v->GetSelected(), -1);
    EXPECT_TRUE(log->ids.empty());
}

TEST_F(TabViewHzTest, TheScrollBarPagesAndItsThumbDragsTheRow) {
    CTabViewHz* v = Make(std::vector<int>(8, 90));
    Tap(700, 360);  // the track right of the thumb
    ASSERT_NE(v->GetSlide(), nullptr);
    EXPECT_EQ(v->GetSlide()->GetTo(), v->MinOffset()) << "a view width on, clamped";
    EXPECT_EQ(v->GetSlide()->GetDuration(), EasedDuration(16 - v->MinOffset(), 250));
    EXPECT_EQ(v->GetScrollBarLevel(), 100);

    v = Make(std::vector<int>(8, 90));
    v->OnPenDown(100, 360, 1);
    EXPECT_EQ(v->GetDragMode(), CTabViewHz::kThumbDrag);
    clock.Advance(10);
    v->OnPenMove(100 + 395, 360, 1);
    EXPECT_EQ(v->GetSlide()->GetTo(), 16 - 395 * 1552 / 790) << "half the bar is half the row";
}

TEST_F(TabViewHzTest, APressOnAnInactiveViewIsReportedAndSwallowed) {
    CTabViewHz* v = Make(std::vector<int>(8, 90), 0);
    EXPECT_EQ(v->OnPenDown(300, kRowY, 1), 1);
    EXPECT_TRUE(debug.Contains(u"tabview_hz(line 433)"));
    clock.Advance(20);
    v->OnPenUp(300, kRowY, 0);
    EXPECT_TRUE(log->ids.empty());
}

// Pages are made in idle passes only, one a pass, for the tiles in view, and not while the pen
// is down or the row slides.
TEST_F(TabViewHzTest, IdlePassesPreparePagesOfTheVisibleTiles) {
    CTabViewHz* v = Make(std::vector<int>(8, 90));
    for (int i = 0; i < 6; ++i) v->OnIdle(0);
    ASSERT_EQ(tab->prepared.size(), 5u) << "four pages, then one pass that finds nothing to make";
    EXPECT_EQ(tab->prepared[0], std::make_pair(0, 3));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(tab->GetItem(i)->GetPage() != nullptr, i <= 3) << i;

    tab->prepared.clear();
    v->Refresh();
    v->OnPenDown(300, kRowY, 1);
    v->OnIdle(0);
    EXPECT_TRUE(tab->prepared.empty());
    Drag(400, -30, 5);
    ASSERT_TRUE(v->IsSliding());
    v->OnIdle(0);
    EXPECT_TRUE(tab->prepared.empty());
    RunIdle(1100);
    EXPECT_FALSE(v->IsSliding());
    ASSERT_FALSE(tab->prepared.empty()) << "the slide's end asks for pages again";
    EXPECT_EQ(tab->prepared.back(), std::make_pair(v->FirstVisible(), v->LastVisible()));
}

// Page mode: tiles of the label band + 300 with gaps of 16, pages made by the first picture of
// their tile, presses passed to the page under the finger at its own coordinates, and a tap that
// slides a partly hidden page into view instead of choosing it.
TEST_F(TabViewHzTest, PageModeShowsTheItemsLivePagesSideBySide) {
    CTabViewHz* v = Make({100, 100, 100, 100}, 1, 1);
    EXPECT_EQ(v->GetTileHeight(), 340);
    EXPECT_EQ(v->GetItemRect(1).x, 6 + 340 + 16);
    EXPECT_EQ(v->MaxOffset(), 6);
    EXPECT_EQ(v->MinOffset(), 800 - 6 - (4 * 340 + 3 * 16));
    CDIBDC picture(800, 400, 0, 0, 0, 0u);
    v->Paint(&picture, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tab->GetItem(i)->GetPage() != nullptr, i < 3) << i;

    v->OnIdle(0);
    ASSERT_FALSE(tab->prepared.empty());
    EXPECT_EQ(tab->prepared[0], std::make_pair(0, 3)) << "the visible 0..2 widened by 2, within the items";

    auto* page = dynamic_cast<PressPage*>(tab->GetItem(1)->GetPage());
    ASSERT_NE(page, nullptr);
    const int tileX = v->GetItemRect(1).x;
    page->take = 1;
    const int y = v->GetRowTop() + 60;
    EXPECT_EQ(v->OnPenDown(tileX + 20, y, 1), 1);
    ASSERT_EQ(page->presses.size(), 1u);
    EXPECT_EQ(page->presses[0].x, 20);
    EXPECT_EQ(page->presses[0].y, 60 - 40) << "under the label band";
    EXPECT_EQ(v->GetDragMode(), CTabViewHz::kPressed);
    page->take = 0;
    v->OnPenUp(tileX + 20, y, 0);

    log->ids.clear();
    const CQMRect third = v->GetItemRect(2);
    Tap(third.x + 20, y);
    ASSERT_NE(v->GetSlide(), nullptr);
    const int shift = (800 - 10) - (third.x + third.width - 1);
    EXPECT_EQ(v->GetSlide()->GetTo(), v->GetOffset() + shift) << "fully in view, 10 pixels to spare";
    EXPECT_EQ(v->GetSlide()->GetDuration(), EasedDuration(-shift, 250));
    EXPECT_EQ(v->GetSelected(), -1);
    EXPECT_TRUE(log->ids.empty());
}

// Command 5012 skips the parent's own handler; others are offered to it on the way up.
TEST_F(TabViewHzTest, ThePassUpCommandGoesPastTheParentsHandler) {
    CTabViewHz* v = Make({100, 100});
    v->SendCommand(CTabViewHz::kCmdPassUp);
    v->SendCommand(CTabViewHz::kCmdChosen);
    EXPECT_EQ(log->offered, std::vector<int>{CTabViewHz::kCmdChosen});
    EXPECT_EQ(log->ids, (std::vector<int>{CTabViewHz::kCmdPassUp, CTabViewHz::kCmdChosen}));
}

// In page mode the view holds what the items' pages hold.
TEST_F(TabViewHzTest, APageModeViewHoldsItsPagesWindows) {
    for (int pageMode : {0, 1}) {
        CTabViewHz* v = Make({100, 100}, 1, pageMode);
        CPageWnd* page = tab->GetPage(0, 1);
        ASSERT_NE(page, nullptr);
        auto* child = new CQMWindow(page, {0, 0, 10, 10}, CQMWindow::kKindPlain);
        page->AddChild(child);
        EXPECT_EQ(v->IsSelfOrDescendant(child), pageMode) << pageMode;
        EXPECT_FALSE(v->IsSelfOrDescendant(log));
    }
}

TEST_F(TabViewHzTest, TheTabsIdleHookRunsAtMostEvery20Ms) {
    Make({100, 100});
    for (int t = 0; t < 100; t += 5) {
        clock.Advance(5);
        view->OnIdle(0);
    }
    EXPECT_GE(tab->viewIdles, 4);
    EXPECT_LE(tab->viewIdles, 5);
}

}  // namespace
