// The media tab's zone tiles on pixels, and the held volume buttons with their level window.
#include <algorithm>
#include <memory>

#include "brevant/frame/tabview.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/pages/media/zone/tests/mediatabfixture.h"
#include "brevant/pages/media/zone/zonelevelwnd.h"

namespace {

using namespace mediatest;

constexpr COLORREF kBorder = RGB(0, 255, 0);  // theme colour 17
const CQMRect kTile{100, 120, 0, 300};        // where the tests say the tile is on the screen

bool IsRed(std::uint16_t p) {
    const auto c = pixel565::Split(p);
    return c.r > 24 && c.g < 16 && c.b < 8;
}
bool IsGreenish(std::uint16_t p) {
    const auto c = pixel565::Split(p);
    return c.g > 2 * (c.r * 2 + c.b * 2);
}
int Luma(std::uint16_t p) {
    const auto c = pixel565::Split(p);
    return c.r * 2 + c.g + c.b * 2;
}
bool AnyRed(CDIBDC& image, const CQMRect& r) {
    for (int y = r.y; y <= r.Bottom(); ++y)
        for (int x = r.x; x <= r.Right(); ++x)
            if (IsRed(*image.GetPixelAddress(x, y))) return true;
    return false;
}

// The row of a view whose tiles are 200 high, as the horizontal view makes them on a panel's
// screen.
class TileRow : public CTabView {
public:
    explicit TileRow(CMainTab* tab) : CTabView(nullptr, {0, 0, 800, 400}, tab, kHorizontal) {}
    int GetTileHeight() override { return 200; }
};

class MediaTilesTest : public MediaTabTest {
protected:
    // The frame, then the colours: the theme the panel fetches has its own.
    CMediaTab* MakeTiles() {
        MakeMediaWnd();
        theme.SetColour(17, kBorder);
        return tab;
    }
    // The item's tile as the tab draws it, the item as wide as its share makes it.
    std::unique_ptr<CDIBDC> Tile(int zoneId) {
        CTabItem* item = ItemOf(zoneId);
        const CQMRect size = tab->GetItemSize(item);
        item->SetWidth(size.width);
        auto image = std::make_unique<CDIBDC>(size.width, size.height, 0, 0, 0, 0u);
        EXPECT_EQ(tab->DrawItem(nullptr, image.get(), item, 0), 1);
        return image;
    }
    // The tile less its label band, inset by 4: where the tab draws.
    CQMRect Inner(int zoneId) {
        CQMRect r = tab->GetItemLabelRect(nullptr, ItemOf(zoneId), 0);
        r.Inset(4, 4);
        return r;
    }
    int Press(int zoneId, bool up) {
        CTabItem* item = ItemOf(zoneId);
        item->SetWidth(tab->GetItemSize(item).width);
        const CQMRect label = tab->GetItemLabelRect(nullptr, item, 0);
        const int x = up ? label.Right() - 5 : label.x + 5;
        return tab->OnTilePenDown(nullptr, item, x, label.Bottom() - 10, {kTile.x, kTile.y, item->GetWidth(), kTile.height});
    }
};

TEST_F(MediaTilesTest, APlayingTileShowsItsSourceIconVolumeButtonsAndBorderAnOffOneOnlyItsFrame) {
    ASSERT_TRUE(MakeTiles());
    struct Case {
        int zone;
        bool playing;
    } cases[] = {{kKitchen, true}, {kBed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        std::unique_ptr<CDIBDC> tile = Tile(c.zone);
        const CQMRect inner = Inner(c.zone);
        const CQMRect band{inner.x, inner.Bottom() - 39, inner.width, 40};
        const CQMRect top{inner.x, inner.y, inner.width, 64};
        EXPECT_EQ(AnyRed(*tile, top), c.playing) << "source icon";
        EXPECT_EQ(AnyRed(*tile, band.CreateXSection(0, 2, 0)), c.playing) << "down button";
        EXPECT_EQ(AnyRed(*tile, band.CreateXSection(1, 2, 0)), c.playing) << "up button";
        const int midY = inner.y + inner.height / 2;
        EXPECT_EQ(IsGreenish(*tile->GetPixelAddress(inner.x + 2, midY)), c.playing) << "border";
        if (!c.playing) {
            // Light right and bottom lines, half opaque, over the dark tile.
            const int midX = inner.x + inner.width / 2;
            EXPECT_GT(Luma(*tile->GetPixelAddress(inner.Right(), midY)), Luma(*tile->GetPixelAddress(inner.Right() - 1, midY)));
            EXPECT_GT(Luma(*tile->GetPixelAddress(midX, inner.Bottom())), Luma(*tile->GetPixelAddress(midX, inner.Bottom() - 1)));
        }
    }
}

// A playing tile's source name stands whole between its icon and its volume buttons: a short one
// on one line, one wider than the tile broken into two lines (not cut off at both sides), each in
// a font that clears the buttons. Drawn by the system font, as before the panel has its bitmap
// fonts.
TEST_F(MediaTilesTest, APlayingTilesSourceNameShowsWholeBetweenItsIconAndItsVolumeButtons) {
    CFontServer system;
    system.EnumerateFamilies();
    for (const auto& [name, lines] : {std::pair{"DVD", 1}, std::pair{"Internal TUNER", 2}}) {
        SCOPED_TRACE(name);
        g_pFontServer = &system;
        controller.OnRequest(CFontServer::kMsgFontFile, [](const WireRecord& request) {
            return std::vector<WireRecord>{{request.senderId, 13, {}}};  // no font file: refused
        });
        zoneList = [name = std::string(name)](std::int16_t sender) {
            CQMMSG m(sender, 4071);
            for (std::int32_t v : {0, kKitchen, 0, 1}) m.PutInt(v);
            PutZoneEntry(m, {kKitchen, "Kitchen", 0x10000, {{"Tuners", {{kPlaying, 3100, name, ""}}}}});
            return m;
        };
        ASSERT_TRUE(MakeTiles());
        constexpr COLORREF kInk = RGB(255, 0, 255);
        theme.SetColour(1, kInk);
        // One of six tiles across the screen, as two receivers of three zones give, in a row of
        // tiles 200 high.
        CTabItem* item = ItemOf(kKitchen);
        item->SetWidth(wnd->GetWidth() / 6);
        TileRow row(tab);
        CDIBDC tile(item->GetWidth(), row.GetTileHeight(), 0, 0, 0, 0u);
        ASSERT_EQ(tab->DrawItem(&row, &tile, item, 0), 1);
        CQMRect inner = tab->GetItemLabelRect(&row, item, 0);
        inner.Inset(4, 4);
        const CQMRect body = CMainTab::GetItemBodyRect(inner);
        const int buttonsTop = inner.Bottom() - 39;
        ASSERT_EQ(lines == 2, system.GetTextExtent(CTheme::CurrentMetric(4), CQMString(name)).width > body.width);
        // The text's rows, from the body down: the source's icon above it, drawn once the icon
        // library's answer is in, may carry the same colour.
        std::vector<int> inkRows;
        int left = body.Right() + 1, right = body.x - 1;
        for (int y = body.y; y < tile.m_height; ++y) {
            bool ink = false;
            for (int x = 0; x < tile.m_width; ++x) {
                const auto c = pixel565::Split(*tile.GetPixelAddress(x, y));
                if (c.r < 24 || c.b < 24 || c.g > 16) continue;
                ink = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            if (ink) inkRows.push_back(y);
        }
        ASSERT_FALSE(inkRows.empty());
        EXPECT_GT(inkRows.front(), body.y) << "the text starts below the icon";
        EXPECT_LT(inkRows.back(), buttonsTop) << "above the volume buttons";
        EXPECT_GT(left, body.x);
        EXPECT_LT(right, body.Right());
        int gaps = 0;  // rows without ink between the text's lines
        for (std::size_t i = 1; i < inkRows.size(); ++i) gaps += inkRows[i] > inkRows[i - 1] + 1;
        EXPECT_EQ(gaps + 1, lines);
        g_pFontServer = nullptr;
        TearDown();
        SetUp();
    }
}

TEST_F(MediaTilesTest, HeldVolumeButtonsRampWithALevelWindowThatFadesAfterTheRelease) {
    ASSERT_TRUE(MakeTiles());
    const int width = tab->GetItemSize(ItemOf(kKitchen)).width;
    EXPECT_EQ(tab->GetItemSize(ItemOf(kBath)).width, width);
    std::size_t mark = Mark();
    ASSERT_EQ(Press(kKitchen, true), 1);
    EXPECT_EQ(SentAfter(mark, 4445), (std::vector<Ints>{{kKitchen, 5015, width / 4, 0}}));
    CZoneLevelWnd* level = tab->GetLevelWindow();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetParent(), wnd);
    EXPECT_EQ(level->GetScreenRect(), (CQMRect{kTile.x, kTile.y, width, 10}));
    Idle(100);
    EXPECT_EQ(level->GetLevel(), 100);

    mark = Mark();
    tab->OnTilePenUp(nullptr, 0);
    EXPECT_EQ(SentAfter(mark, 4445), (std::vector<Ints>{{kKitchen, 5017, 0, 0}}));
    Idle(240);
    EXPECT_EQ(tab->GetLevelWindow(), level);
    EXPECT_EQ(level->GetLevel(), 100);
    Idle(300);
    EXPECT_EQ(tab->GetLevelWindow(), nullptr);

    // Down on one tile, then on another: the first window goes at once.
    mark = Mark();
    ASSERT_EQ(Press(kKitchen, false), 1);
    ASSERT_EQ(Press(kBath, true), 1);
    EXPECT_EQ(SentAfter(mark, 4445, 3), (std::vector<Ints>{{kKitchen, 5016, width / 4, 0},
                                                           {kKitchen, 5018, 0, 0},
                                                           {kBath, 5015, width / 4, 0}}));
    ASSERT_NE(tab->GetLevelWindow(), nullptr);
    EXPECT_EQ(tab->GetLevelWindow()->GetZone(), Zone(kBath));
    // Its release taken before the next mark, which a busy link may otherwise deliver after it.
    mark = Mark();
    tab->OnTilePenUp(nullptr, 0);
    EXPECT_EQ(SentAfter(mark, 4445), (std::vector<Ints>{{kBath, 5017, 0, 0}}));
    Idle(600);

    // A tile of a zone without a source takes no press.
    mark = Mark();
    EXPECT_EQ(Press(kBed, true), 0);
    EXPECT_EQ(tab->GetLevelWindow(), nullptr);
    EXPECT_TRUE(SentSinceSettled(mark, 4445).empty());
}

TEST_F(MediaTilesTest, SourceAndVolumeNoticesRedrawTheZonesTilesUnlessALevelWindowIsUp) {
    ASSERT_TRUE(MakeTiles());
    CTabItem* bath = ItemOf(kBath);
    bath->SetImageValid(1);
    SetVolume(kBath, 60);
    EXPECT_EQ(bath->IsImageValid(), 0);

    ASSERT_EQ(Press(kKitchen, true), 1);
    bath->SetImageValid(1);
    SetVolume(kBath, 70);
    EXPECT_EQ(bath->IsImageValid(), 1);
    tab->OnTilePenUp(nullptr, 0);
}

// Volume 50 on a window 120 wide: 30 cells in the middle 90 pixels, 0-15 lit, the rest at half.
TEST_F(MediaTilesTest, TheLevelWindowLightsTheCellsUpToTheVolume) {
    ASSERT_TRUE(MakeTiles());
    SetVolume(kBath, 50);
    PaintScreen();
    auto* level = new CZoneLevelWnd(wnd, {200, 300, 120, CZoneLevelWnd::kHeight}, Zone(kBath));
    wnd->AddChild(level);
    std::vector<std::uint16_t> under;
    for (int x = 200; x < 320; ++x) under.push_back(ScreenAt(x, 305));
    level->ShowFull();
    const std::uint16_t lit = ToRGB565(CTheme::CurrentColour(15));
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const int x = 200 + 15 + 3 * i;
        if (i <= 15)
            EXPECT_EQ(ScreenAt(x, 305), lit);
        else
            EXPECT_NE(ScreenAt(x, 305), lit);
        EXPECT_EQ(ScreenAt(x + 2, 305), under[static_cast<std::size_t>(x + 2 - 200)]);  // the gap
    }
    EXPECT_EQ(ScreenAt(214, 305), under[14]);
    level->CloseNow();
    for (int x = 200; x < 320; ++x) EXPECT_EQ(ScreenAt(x, 305), under[static_cast<std::size_t>(x - 200)]);
    wnd->RemoveChild(level);
    delete level;
}

}  // namespace
