// The horizontal tab view on the screen's pixels: slide steps, the highlighted selected tile,
// the scroll bar and single tiles, each compared with what a full paint of the same state gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/frame/maintab.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/frame/tests/maintabfixture.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

constexpr COLORREF kFace = RGB(0, 0, 96);
constexpr COLORREF kLabel = RGB(255, 255, 0);
constexpr COLORREF kLine = RGB(255, 255, 255);
constexpr COLORREF kGlow = RGB(255, 128, 0);
constexpr std::uint16_t kMarker = 0xF81F;

// Tiles of one colour per item (index 0 red) under a label band; reflections are the tile's colour.
class ColourTileTab : public CMainTab {
public:
    explicit ColourTileTab(int items, int share = 90) : CMainTab(5005) {
        for (int i = 0; i < items; ++i) AddItem(CQMString("Tile"), share);
        SetCurrentItemIndex(-1);
    }
    static COLORREF TileColour(int index) { return RGB(200, (40 * index) & 0xFF, 8 * (index % 8)); }
    int DrawItem(CTabView*, CQMDC* dc, CTabItem* item, int) override {
        ++draws;
        CDIBDC* image = dc->GetDIB();
        dc->FillRect(TileColour(item->GetIndex() + shift), 0, 0, image->m_width, image->m_height);
        return 1;
    }
    void DrawItemLabel(CQMDC* dc, CTabItem*, const CQMRect& rect) override {
        dc->FillRect(kLabel, rect.x, rect.y, rect.width, GetLabelHeight());
    }
    // The level shows as a square under the label band, blue to magenta.
    static COLORREF LevelColour(int level) { return RGB(level * 2, 0, 255); }
    bool OnLevelChanged(CTabView*, int, CTabItem* item, CDIBDC* image, CQMRect* rect) override {
        *rect = {0, GetLabelHeight(), kLevelSide, kLevelSide};
        image->FillRect(LevelColour(item->GetLevel()), *rect);
        return true;
    }
    static constexpr int kLevelSide = 30;
    int GetTileHeight() override { return tileHeight; }
    int draws = 0;
    int tileHeight = 200;
    int shift = 0;  // tiles drawn from now on take the colour of the item this much further on
};

// Views of 600 x H at the main window's origin, painted onto the screen.
class TabViewHzDrawTest : public maintabtest::MainTabTest {
protected:
    void SetUp() override {
        MainTabTest::SetUp();
        theme.SetMetric(4, 10);  // a label band of 20
        theme.SetColour(2, kFace);
        // The shade band in one colour: a slide moves its dither pattern along with the row, so
        // only an undithered band is the same after a step as after a full paint.
        theme.SetColour(39, kFace);
        theme.SetColour(15, kGlow);
        theme.SetColour(32, kLine);
    }
    void TearDown() override {
        if (view) main->RemoveChild(view.get());
        view.reset();
        tab.reset();
        MainTabTest::TearDown();
    }
    CTabViewHz* Make(int items, int height = 400, int share = 90, int tileHeight = 200) {
        if (view) main->RemoveChild(view.get());
        view.reset();
        tab = std::make_unique<ColourTileTab>(items, share);
        tab->tileHeight = tileHeight;
        view = std::make_unique<CTabViewHz>(main, CQMRect(0, 0, kWidth, height), tab.get(), nullptr);
        main->AddChild(view.get());
        view->SetActive(1);
        CQMDC screen(view.get());
        view->Paint(&screen, 1);
        return view.get();
    }
    // The view's part of the screen is what a full paint of its present state gives.
    void ExpectScreenIsFullPaint(const std::string& name) {
        CDIBDC full(kWidth, view->GetHeight(), 0, 0, 0, 0u);
        view->Paint(&full, 1);
        pixeltest::ExpectPixels(name, Screen(), [&](int x, int y) {
            return x < kWidth && y < view->GetHeight() ? *full.GetPixelAddress(x, y) : ScreenAt(x, y);
        });
    }
    void Scroll(int offset) {
        CQMDC screen(view.get());
        view->ScrollTo(&screen, offset);
    }
    void SetScreenPixel(int x, int y, std::uint16_t value) {
        const platform::Rect one{x, y, x + 1, y + 1};
        Screen().Fill(&one, value);
    }
    void Mark(int x, int y) { SetScreenPixel(x, y, kMarker); }
    // The marker gone again: the pixel takes its right neighbour's value.
    void Unmark(int x, int y) { SetScreenPixel(x, y, ScreenAt(x + 1, y)); }
    static std::uint16_t At(CDIBDC* image, int x, int y) { return *image->GetPixelAddress(x, y); }

    static constexpr int kWidth = 600;
    std::unique_ptr<ColourTileTab> tab;
    std::unique_ptr<CTabViewHz> view;
};

// A step moves the pixels in the band (a marker on the screen moves with them) and draws only the
// exposed strip; a jump of half the view repaints the band (the marker goes). The result is the
// full paint at the new offset, scroll bar included, at the ends, with a bar over the reflections
// and without one.
TEST_F(TabViewHzDrawTest, ASlideStepMovesTheRowAndDrawsOnlyTheExposedStrip) {
    struct Case {
        const char* what;
        int items;
        int height;
        int start;  // offset before the step, from MaxOffset
        int d;
        bool moved;  // the marker moved with the row
    } cases[] = {
        {"10 to the right", 8, 400, -500, 10, true},
        {"10 to the left", 8, 400, 0, -10, true},
        {"a stretch beyond the start", 8, 400, 0, 37, true},
        {"just under half the view", 8, 400, -700, 299, true},
        {"half the view", 8, 400, -700, 300, false},
        {"a taller view", 8, 480, -300, -45, true},
        {"no scroll bar", 2, 400, 0, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTabViewHz* v = Make(c.items, c.height);
        EXPECT_EQ(v->HasScrollBar(), c.items > 2);
        Scroll(v->MaxOffset() + c.start);
        CQMDC screen(v);
        v->Paint(&screen, 1);
        const int markX = c.d > 0 ? 200 : 400;
        const int markY = v->GetRowTop() + 30;
        Mark(markX, markY);
        Scroll(v->GetOffset() + c.d);
        EXPECT_EQ(ScreenAt(markX + c.d, markY) == kMarker, c.moved);
        Unmark(markX + c.d, markY);
        ExpectScreenIsFullPaint(std::string("slidestep-") + std::to_string(c.d));
    }
}

// Quick drags back and forth: each step's strip is drawn at its own edge, whichever edge the
// step before drew, so the screen is the full paint after every step.
TEST_F(TabViewHzDrawTest, StepsThatTurnBackDrawEachStripAtItsOwnEdge) {
    CTabViewHz* v = Make(8);
    Scroll(v->MaxOffset() - 300);
    for (int d : {40, -60, 25, -25, 90, -10, 10}) {
        SCOPED_TRACE(d);
        Scroll(v->GetOffset() + d);
        ExpectScreenIsFullPaint("turnback-" + std::to_string(d));
    }
}

// Idle passes bring a fling to the screen step by step; its end is the full paint there.
TEST_F(TabViewHzDrawTest, AFlingOnTheIdlePassesEndsAsAFullPaint) {
    CTabViewHz* v = Make(12);
    v->OnPenDown(300, 100, 1);
    for (int i = 1; i <= 5; ++i) {
        clock.Advance(10);
        v->OnPenMove(300 - 20 * i, 100, 1);
    }
    v->OnPenUp(200, 100, 0);
    ASSERT_TRUE(v->IsSliding());
    for (int t = 0; t < 1500 && v->IsSliding(); t += 10) {
        clock.Advance(10);
        v->OnIdle(0);
    }
    EXPECT_FALSE(v->IsSliding());
    EXPECT_LT(v->GetOffset(), v->MaxOffset() - 500);
    for (int t = 0; t < 600; t += 10) {
        clock.Advance(10);
        v->OnIdle(0);
    }
    ExpectScreenIsFullPaint("flingend");
}

// The selected tile at level 100 gets the highlight colour (theme colour 15 scaled by 100 / 255)
// over its body, the label band kept; its reflection a highlight of (50, 50, 100). At level 0 it
// looks like the others.
TEST_F(TabViewHzDrawTest, TheSelectedTileIsHighlightedByItsLevel) {
    CTabViewHz* v = Make(8);
    v->SetSelected(1);
    CDIBDC plain(kWidth, 400, 0, 0, 0, 0u);
    v->Paint(&plain, 1);
    const CQMRect tile = v->GetItemRect(1);
    const int body = v->GetRowTop() + 100;
    const int mirrored = v->GetRowTop() + v->GetTileHeight() + 3;
    EXPECT_EQ(At(&plain, tile.x + 50, body), ToRGB565(ColourTileTab::TileColour(1))) << "level 0";

    v->FadeSelection(100, 0);
    CDIBDC lit(kWidth, 400, 0, 0, 0, 0u);
    v->Paint(&lit, 1);
    const int height = v->GetTileHeight();
    CDIBDC expected(tile.width, height, 0, 0, 0, 0u);
    expected.FillRect(ColourTileTab::TileColour(1), 0, 0, tile.width, height);
    const COLORREF glow = RGB(255 * 100 / 255, 128 * 100 / 255, 0);
    const int label = tab->GetLabelHeight();
    expected.DrawHighlight({0, label, tile.width, height - label}, glow, glow, 0, 50, 0, tab->GetHighlightRadius());
    const int bodyRow = body - v->GetRowTop();
    EXPECT_EQ(At(&lit, tile.x + 50, body), At(&expected, 50, bodyRow));
    EXPECT_EQ(At(&lit, tile.x + 50, v->GetRowTop() + 5), ToRGB565(kLabel)) << "the label band";
    EXPECT_NE(At(&lit, tile.x + 50, mirrored), At(&plain, tile.x + 50, mirrored)) << "the reflection's highlight";
    const pixel565::Fields r = pixel565::Split(At(&lit, tile.x + 50, mirrored));
    const pixel565::Fields r0 = pixel565::Split(At(&plain, tile.x + 50, mirrored));
    EXPECT_GT(r.b, r0.b) << "(50, 50, 100) is bluest";
    const CQMRect other = v->GetItemRect(2);
    EXPECT_EQ(At(&lit, other.x + 50, body), At(&plain, other.x + 50, body)) << "another tile";

    // A fade of the selection reaches the screen on the idle passes through the tile alone.
    v->FadeSelection(0, 0);
    CQMDC screen(v);
    v->Paint(&screen, 1);
    v->FadeSelection(100, 1);
    for (int t = 0; t < 400; t += 10) {
        clock.Advance(10);
        v->OnIdle(0);
    }
    EXPECT_EQ(v->GetSelectionLevel(), 100);
    ExpectScreenIsFullPaint("selectionfade");
    EXPECT_EQ(ScreenAt(tile.x + 50, body), At(&expected, 50, bodyRow));
}

// A single tile's highlight is a copy of its picture, and its reflection fades by 100 - level.
TEST_F(TabViewHzDrawTest, ASingleTilesHighlightIsItsPictureWithAFadeByTheLevel) {
    CTabViewHz* v = Make(1);
    v->SetSelected(0);
    v->FadeSelection(40, 0);
    CDIBDC lit(kWidth, 400, 0, 0, 0, 0u);
    v->Paint(&lit, 1);
    const CQMRect tile = v->GetItemRect(0);
    CDIBDC* picture = tab->GetItem(0)->GetImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(At(&lit, tile.x + 20, v->GetRowTop() + 100), At(picture, 20, 100));
    std::unique_ptr<CDIBDC> reflection = MakeReflection(picture, v->GetReflectionHeight(), 60);
    EXPECT_EQ(At(&lit, tile.x + 20, v->GetRowTop() + picture->m_height + 1), At(reflection.get(), 20, 0));
}

// The bar: none at level 0 (after hiding it), blended at 50, opaque at 100; drawn at once
// through its work image it matches the full paint.
TEST_F(TabViewHzDrawTest, TheScrollBarIsDrawnAtItsLevel) {
    CTabViewHz* v = Make(8);
    ASSERT_TRUE(v->HasScrollBar());
    const int x = 5;
    const int y = v->GetScrollBarTop() + 16;  // the track's left edge
    struct Case {
        int level;
        bool line;
        bool face;
    } cases[] = {{0, false, true}, {50, false, false}, {100, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        v->FadeScrollBar(c.level, 0);
        CQMDC screen(v);
        v->DrawScrollBarNow(&screen);
        EXPECT_EQ(ScreenAt(x, y) == ToRGB565(kLine), c.line);
        EXPECT_EQ(ScreenAt(x, y) == ToRGB565(kFace), c.face);
        ExpectScreenIsFullPaint("scrollbar-" + std::to_string(c.level));
    }
    v->HideScrollBar();
    EXPECT_EQ(v->GetScrollBarLevel(), 0);
    EXPECT_EQ(ScreenAt(x, y), ToRGB565(kFace));
    ExpectScreenIsFullPaint("hiddenbar");
}

// One tile drawn again at once, and only it.
TEST_F(TabViewHzDrawTest, RedrawItemPaintsTheTileAtOnce) {
    CTabViewHz* v = Make(8);
    const CQMRect tile = v->GetItemRect(2);
    Mark(tile.x + tile.width + 2, v->GetRowTop() + 10);
    tab->shift = 3;
    tab->GetItem(2)->InvalidateAll();
    v->RedrawItem(tab->GetItem(2));
    EXPECT_EQ(ScreenAt(tile.x + 10, v->GetRowTop() + 100), ToRGB565(ColourTileTab::TileColour(5)));
    EXPECT_EQ(ScreenAt(tile.x + tile.width + 2, v->GetRowTop() + 10), kMarker) << "beside the tile";
}

// An item's changed rectangles reach the screen from its picture and the same columns of its
// reflection, and nothing else; with the bar over the reflections they go with the bar on them.
TEST_F(TabViewHzDrawTest, RenderItemPutsOnlyTheChangedRectanglesOnScreen) {
    for (int tileHeight : {200, 100}) {
        SCOPED_TRACE(tileHeight);
        CTabViewHz* v = Make(8, 400, 90, tileHeight);
        ASSERT_EQ(v->GetScrollBarTop() < v->GetRowTop() + 2 * tileHeight + 1, tileHeight == 200);
        CTabItem* item = tab->GetItem(1);
        item->ClearRegions();
        const CQMRect tile = v->GetItemRect(1);
        Mark(tile.x + 60, v->GetRowTop() + 50);
        CDIBDC page(tile.width, v->GetTileHeight(), 0, 0, 0, 0u);
        page.FillRect(RGB(0, 255, 0), 0, 0, page.m_width, page.m_height);
        const int label = tab->GetLabelHeight();
        item->CopyPageImage({10, v->GetTileHeight() - label - 30, 20, 30}, &page);
        EXPECT_TRUE(v->RenderItem(item));
        item->ClearRegions();
        EXPECT_EQ(ScreenAt(tile.x + 60, v->GetRowTop() + 50), kMarker) << "outside the changed rectangle";
        Unmark(tile.x + 60, v->GetRowTop() + 50);
        ExpectScreenIsFullPaint("renderitem-" + std::to_string(tileHeight));
    }
}

// A level motion reaches the screen through the item's changed part on the idle passes, after
// which its regions are empty.
TEST_F(TabViewHzDrawTest, ALevelMotionReachesTheScreenOnTheIdlePasses) {
    CTabViewHz* v = Make(8);
    CTabItem* item = tab->GetItem(1);
    item->ClearRegions();
    item->AnimateLevel(100, 100, 0);
    for (int t = 0; t < 300; t += 10) {
        clock.Advance(10);
        v->OnIdle(0);
    }
    EXPECT_EQ(item->GetLevel(), 100);
    EXPECT_FALSE(item->IsLevelMoving());
    EXPECT_EQ(item->GetChangedCount(), 0);
    const CQMRect tile = v->GetItemRect(1);
    EXPECT_EQ(ScreenAt(tile.x + 5, v->GetRowTop() + tab->GetLabelHeight() + 5), ToRGB565(ColourTileTab::LevelColour(100)));
    ExpectScreenIsFullPaint("level");
}

TEST_F(TabViewHzDrawTest, RowsOfNoneOneOrHundredsOfTilesActivateSlideAndPaint) {
    for (int items : {0, 1, 300}) {
        SCOPED_TRACE(items);
        CTabViewHz* v = Make(items);
        Scroll(v->GetOffset() - 40);
        Scroll(v->GetOffset() - 400);
        ExpectScreenIsFullPaint("rows-" + std::to_string(items));
    }
    CTabViewHz* v = Make(3, 400, 0);
    EXPECT_EQ(v->GetGap(), CTabViewHz::kStartGap);
    ExpectScreenIsFullPaint("zerowidth");
    EXPECT_EQ(tab->draws, 0) << "tiles of no width draw nothing";
}

}  // namespace
