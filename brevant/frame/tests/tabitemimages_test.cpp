#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brevant/frame/maintab.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/frame/tests/maintabfixture.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"

namespace {

constexpr COLORREF kFace = RGB(0, 0, 96);
constexpr COLORREF kLabel = RGB(255, 255, 0);

// Tiles of one colour per item under a label band of the label colour; the tab counts its drawings.
class ColourTileTab : public CMainTab {
public:
    explicit ColourTileTab(int items) : CMainTab(5005) {
        for (int i = 0; i < items; ++i) AddItem(CQMString("Tile"), 90);
    }
    static COLORREF TileColour(int index) { return RGB(200, 40 * index, 0); }
    int DrawItem(CTabView*, CQMDC* dc, CTabItem* item, int) override {
        ++draws;
        CDIBDC* image = dc->GetDIB();
        dc->FillRect(TileColour(item->GetIndex()), 0, 0, image->m_width, image->m_height);
        return 1;
    }
    void DrawItemLabel(CQMDC* dc, CTabItem*, const CQMRect& rect) override {
        dc->FillRect(label, rect.x, rect.y, rect.width, GetLabelHeight());
    }
    int draws = 0;
    COLORREF label = kLabel;
};

class TileImageTest : public maintabtest::MainTabTest {
protected:
    void SetUp() override {
        MainTabTest::SetUp();
        theme.SetMetric(4, 10);  // a label band of 20
        theme.SetColour(2, kFace);
    }
    static std::uint16_t At(CDIBDC* image, int x, int y) { return *image->GetPixelAddress(x, y); }

    ColourTileTab tab{3};
};

TEST_F(TileImageTest, APictureIsMadeOnceAndAgainOnlyWhenInvalidated) {
    CTabItem* item = tab.GetItem(1);
    CDIBDC* image = item->GetTileImage(nullptr, 60, 80, &tab, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(At(image, 30, 5), ToRGB565(kLabel));
    EXPECT_EQ(At(image, 30, 50), ToRGB565(ColourTileTab::TileColour(1)));
    EXPECT_EQ(item->GetTileImage(nullptr, 60, 80, &tab, 0), image);
    EXPECT_EQ(tab.draws, 1);
    item->InvalidateAll();
    item->GetTileImage(nullptr, 60, 80, &tab, 0);
    EXPECT_EQ(tab.draws, 2);
}

TEST_F(TileImageTest, ATabRegionIsFilledAndDrawnAgainInsideItOnly) {
    CTabItem* item = tab.GetItem(0);
    CDIBDC* image = item->GetTileImage(nullptr, 60, 80, &tab, 0);
    tab.label = RGB(0, 255, 255);
    item->GetTabRegion().AddRect(10, 0, 20, 40);
    item->GetTileImage(nullptr, 60, 80, &tab, 0);
    EXPECT_EQ(At(image, 15, 5), ToRGB565(tab.label));
    EXPECT_EQ(At(image, 15, 30), ToRGB565(kFace)) << "filled, and the overlay draws only the band";
    EXPECT_EQ(At(image, 40, 5), ToRGB565(kLabel)) << "outside the rectangle";
    EXPECT_EQ(At(image, 40, 30), ToRGB565(ColourTileTab::TileColour(0)));
    EXPECT_EQ(item->GetTabRegion().count, 0);
    EXPECT_EQ(tab.draws, 1);
}

// The reflection mirrors the tile's bottom and fades into the face from 150 at its top to 255.
TEST_F(TileImageTest, TheReflectionFadesIntoTheFaceAndFollowsTheRoomBelow) {
    CTabItem* item = tab.GetItem(2);
    EXPECT_EQ(item->GetReflection(nullptr, 30, &tab), nullptr) << "no picture yet";
    item->GetTileImage(nullptr, 60, 80, &tab, 0);
    CDIBDC* reflection = item->GetReflection(nullptr, 30, &tab);
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->m_height, 30);
    EXPECT_EQ(At(reflection, 30, 29), ToRGB565(kFace));
    const pixel565::Fields top = pixel565::Split(At(reflection, 30, 0));
    const pixel565::Fields tile = pixel565::Split(ToRGB565(ColourTileTab::TileColour(2)));
    EXPECT_GT(top.r, 0);
    EXPECT_LT(top.r, tile.r) << "faded";
    EXPECT_EQ(item->GetReflection(nullptr, 30, &tab), reflection);
    EXPECT_EQ(item->GetReflection(nullptr, 20, &tab)->m_height, 20) << "less room below";
}

TEST_F(TileImageTest, APagesBufferIsCopiedUnderTheLabelBandAndIntoTheReflection) {
    CTabItem* item = tab.GetItem(0);
    CDIBDC* image = item->GetTileImage(nullptr, 60, 80, &tab, 0);
    CDIBDC* reflection = item->GetReflection(nullptr, 40, &tab);
    item->ClearRegions();
    CDIBDC page(60, 60, 0, 0, 0, 0u);
    page.FillRect(RGB(0, 255, 0), 0, 0, 60, 60);
    item->CopyPageImage({10, 50, 20, 10}, &page);
    EXPECT_EQ(At(image, 15, 75), ToRGB565(RGB(0, 255, 0)));
    EXPECT_EQ(At(image, 15, 65), ToRGB565(ColourTileTab::TileColour(0)));
    EXPECT_EQ(At(image, 35, 75), ToRGB565(ColourTileTab::TileColour(0)));
    // Image rows 70..79 are reflection rows 9..0.
    EXPECT_GT(pixel565::Split(At(reflection, 15, 5)).g, 0);
    EXPECT_EQ(pixel565::Split(At(reflection, 35, 5)).g, 0);
    ASSERT_EQ(item->GetChangedCount(), 1);
    EXPECT_EQ(item->GetChangedRect(0), CQMRect(10, 70, 20, 10));
}

TEST_F(TileImageTest, AFreeStandingReflectionFadesByItsPercent) {
    CDIBDC source(10, 10, 0, 0, 0, 0u);
    source.FillRect(RGB(255, 255, 255), 0, 0, 10, 10);
    EXPECT_EQ(At(MakeReflection(&source, 5, 0).get(), 5, 0), ToRGB565(kFace)) << "percent 0: the face only";
    EXPECT_NE(At(MakeReflection(&source, 5, 100).get(), 5, 0), ToRGB565(kFace));
}

// The view's full paint: the face, the tiles with their label band at the row top, reflections
// under them and the scroll bar at its level.
TEST_F(TileImageTest, TheViewPaintsItsTilesReflectionsAndScrollBar) {
    theme.SetColour(32, RGB(255, 255, 255));
    ColourTileTab wide(8);
    wide.SetCurrentItemIndex(-1);
    CTabViewHz view(main, {0, 0, 600, 400}, &wide, nullptr);
    main->AddChild(&view);
    view.SetActive(1);
    CDIBDC screen(600, 400, 0, 0, 0, 0u);
    view.Paint(&screen, 1);
    const int x = view.GetItemRect(1).x;
    const int top = view.GetRowTop();
    EXPECT_EQ(At(&screen, x + 5, top + 5), ToRGB565(kLabel));
    EXPECT_EQ(At(&screen, x + 5, top + 100), ToRGB565(ColourTileTab::TileColour(1)));
    EXPECT_EQ(At(&screen, x - 2, 10), ToRGB565(kFace)) << "above the shade band";
    EXPECT_NE(At(&screen, x - 2, top + 100), ToRGB565(ColourTileTab::TileColour(1))) << "the gap";
    const pixel565::Fields mirrored = pixel565::Split(At(&screen, x + 5, top + 200 + 3));
    EXPECT_GT(mirrored.r, pixel565::Split(ToRGB565(kFace)).r) << "the reflection under the tile";
    ASSERT_TRUE(view.HasScrollBar());
    const int barMiddle = view.GetScrollBarTop() + 16;
    EXPECT_EQ(At(&screen, 5, barMiddle), ToRGB565(RGB(255, 255, 255))) << "the track's edge";
    view.FadeScrollBar(0, 0);
    CDIBDC hidden(600, 400, 0, 0, 0, 0u);
    view.Paint(&hidden, 1);
    EXPECT_NE(At(&hidden, 5, barMiddle), ToRGB565(RGB(255, 255, 255))) << "no bar at level 0";
    main->RemoveChild(&view);
}

}  // namespace
