/*
 * Draws lighting tiles into memory bitmaps and checks single pixels, or counts of a colour inside
 * a rectangle. The fixture supplies a made-up font, a theme with easily told colours and a group
 * of two entries, from which the tab is built without a controller. Tests set an item's level or
 * hand the tile a summary, call Draw, and look at the places that the tile's own rectangle methods
 * report. The font server and icon cache are reached through global pointers, so these must be set
 * while drawing and cleared before their objects go away.
 */
#include <gtest/gtest.h>

#include "brevant/frame/tabitem.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/lighting/lightingtile.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/tests/iconfixture.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/pagefixture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A lit area and the schedule entry, copied out of a group so that no reply is needed.
class LightingTileDrawTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{20, qmtest::FontSize::kCoverage, {}}}};
        // Only these characters get a glyph: those of the percentages and times, and of the word
        // Morning.
        for (char16_t c : std::u16string(u"0123456789%-:Morning"))
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 8, 20, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        // The global points at a fixture member and is set once the font has loaded; TearDown
        // clears it again.
        g_pFontServer = &fonts;
        // Metric 2 is also the height of a text row on the schedule tile, which the row test reads
        // back.
        theme.SetMetric(2, 20);
        theme.SetMetric(4, 20);
        // Colour 2 is the strip's track, 17 its fill and 3 the text, so counting green finds the
        // bar and counting red the writing.
        theme.SetColour(2, kWhite);
        theme.SetColour(17, kGreen);
        theme.SetColour(3, kRed);
        theme.SetColour(7, kRed);
        // The tile's gradient: dark blue, lit yellow.
        theme.SetColour(18, RGB(0, 0, 128));
        theme.SetColour(19, RGB(0, 0, 128));
        theme.SetColour(28, RGB(255, 255, 0));
        theme.SetColour(29, RGB(255, 255, 0));
        group.flags = CLightingArea::kGroup;
        // Item 0 becomes the plain area with id 10 and item 1 the schedule entry.
        for (int flags : {0, CLightingArea::kSchedule}) {
            auto sub = std::make_unique<CLightingArea>();
            sub->id = 10 + flags;
            sub->flags = flags;
            group.subAreas.push_back(std::move(sub));
        }
        tile = std::make_unique<CLightingTile>(group);
        // As a view lays the tiles out.
        for (int i = 0; i < 2; ++i) tile->GetItem(i)->SetWidth(tile->GetItemSize(tile->GetItem(i)).width);
    }
    // The item's tile drawn onto black.
    std::unique_ptr<CDIBDC> Draw(int index, std::uint32_t dcFlags = 0) {
        const CQMRect size = tile->GetItemSize(tile->GetItem(index));
        auto image = std::make_unique<CDIBDC>(size.width, size.height);
        image->FillRect(kBlack, 0, 0, size.width, size.height);
        image->SetFlags(dcFlags);
        tile->DrawItem(nullptr, image.get(), tile->GetItem(index), 0);
        return image;
    }
    // Pixels are 16-bit RGB565, so a COLORREF has to go through ToRGB565 before it is compared.
    static std::uint16_t At(CDIBDC& image, int x, int y) { return *image.GetPixelAddress(x, y); }
    static int CountOf(CDIBDC& image, const CQMRect& r, COLORREF colour) {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += At(image, x, y) == ToRGB565(colour);
        return n;
    }

    void TearDown() override {
        // The tile goes first, while the font server is still reachable, and the base class is
        // torn down last.
        tile.reset();
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
        PageTest::TearDown();
    }

    CFontServer fonts;
    CLightingArea group;
    std::unique_ptr<CLightingTile> tile;
};

TEST_F(LightingTileDrawTest, TheLevelStripSitsAtTheRightWithAHalfSeenTrackAndAFillOfTheLevel) {
    CTabItem* item = tile->GetItem(0);
    // A level of -1 draws no strip, which makes this image the reference for what lies beneath it.
    item->SetLevel(-1);
    auto bare = Draw(0);
    item->SetLevel(50);
    auto image = Draw(0);
    const CQMRect size = tile->GetItemSize(item);
    const int band = tile->GetTileIconInset();
    const CQMRect strip = tile->LevelStripRect(tile->TileRect(item));
    // The tile lies under the label band, inset by 4; the strip is 16 wide, 12 in from the
    // tile's right, 8 in from its top and bottom, then 2 in all round.
    EXPECT_EQ(strip.x, size.width - 4 - 16 - 12 + 2);
    EXPECT_EQ(strip.width, 12);
    EXPECT_EQ(strip.y, band + 4 + 8 + 2);
    EXPECT_EQ(strip.height, size.height - band - 8 - 16 - 4);
    const int cx = strip.x + strip.width / 2;
    // The fill rises from 2 above the strip's bottom. In a strip 104 high it is 100 * 50 / 100 =
    // 50 high, so the samples below fall at 77, inside the fill, and at 49, just above it.
    const int fill = (strip.height - 4) * 50 / 100;
    // Track above the fill: the face at half over the tile; the fill: the theme's colour 17.
    const std::uint16_t track = At(*image, cx, strip.y + 4);
    // Neither pure white nor the bare tile's colour, so the track must have been blended with what
    // is under it.
    EXPECT_NE(track, ToRGB565(kWhite));
    EXPECT_NE(track, At(*bare, cx, strip.y + 4));
    EXPECT_EQ(At(*image, cx, strip.y + strip.height - 2 - fill / 2), ToRGB565(kGreen));
    EXPECT_EQ(At(*image, cx, strip.y + strip.height - 2 - fill - 3), track);
    // The percentage in colour 3, in the icon-sized box at the tile's bottom left.
    const CQMRect text = tile->LevelTextRect(tile->TileRect(item));
    EXPECT_EQ(text.x, 4);
    EXPECT_EQ(text.y + text.height, size.height - 4 - 1);
    // The box takes half the tile's inner width, but at most 64: a tile 200 wide gives 64, one 100
    // wide gives 46.
    EXPECT_EQ(text.width, std::min((size.width - 8) / 2, 64));
    EXPECT_GT(CountOf(*image, text, kRed), 0);
    // An opaque context draws the track opaque.
    auto opaque = Draw(0, 0x10000);
    EXPECT_EQ(At(*opaque, cx, strip.y + 4), ToRGB565(kWhite));
}

TEST_F(LightingTileDrawTest, TheTileLightsAboveZeroAndRedrawsWholeWhenThatChanges) {
    CTabItem* item = tile->GetItem(0);
    const CQMRect t = tile->TileRect(item);
    const int x = t.x + t.width / 2 + 4, y = t.y + t.height / 2;  // clear of the icon, strip and text
    item->SetLevel(0);
    auto dark = Draw(0);
    item->SetLevel(30);
    auto lit = Draw(0);
    EXPECT_NE(At(*dark, x, y), At(*lit, x, y));

    // Within the lit look only the strip and its text are drawn again.
    CQMRect changed;
    // The item already stands at 30, and the third argument is the old level. From 20 the tile
    // stays lit, so it redraws a part and reports the rectangle. From 0 or -1 the whole look
    // changes; false tells the caller that a partial redraw will not do.
    EXPECT_TRUE(tile->OnLevelChanged(nullptr, 20, item, lit.get(), &changed));
    EXPECT_GE(changed.x + changed.width, tile->LevelStripRect(t).x + tile->LevelStripRect(t).width);
    for (int old : {0, -1}) EXPECT_FALSE(tile->OnLevelChanged(nullptr, old, item, lit.get(), &changed)) << old;
}

TEST_F(LightingTileDrawTest, WithoutALevelNeitherBarNorTextIsDrawn) {
    const struct {
        int level;
        // Says whether green is expected at all; it is not a pixel count.
        int greens;
    } cases[] = {{-1, 0}, {0, 0}, {100, 1}};
    for (const auto& c : cases) {
        tile->GetItem(0)->SetLevel(c.level);
        auto image = Draw(0);
        const CQMRect whole = tile->GetItemSize(tile->GetItem(0));
        EXPECT_EQ(CountOf(*image, whole, kGreen) > 0, c.greens > 0) << c.level;
        EXPECT_EQ(CountOf(*image, whole, kRed) > 0, c.level >= 0) << c.level;
    }
}

TEST_F(LightingTileDrawTest, TheScheduleTileShowsItsTwoTextRowsAboveAnEmptyOne) {
    CQMMSG summary(0, 3251);
    for (const char* text : {"06:00", "Morning", "07:30", "unused"}) summary.PutString(CQMString(text));
    // Handed over directly, so the texts are in place before Draw without any pumping.
    tile->OnMessage(&summary);
    auto image = Draw(1);
    const CQMRect t = tile->TileRect(tile->GetItem(1));
    const int row = CTheme::CurrentMetric(2);
    const int bottom = t.y + t.height;
    // With rows of 20, the texts lie 60 to 40 and 40 to 20 above the tile's bottom, and the last
    // 20 stay free of text.
    EXPECT_GT(CountOf(*image, {t.x, bottom - 3 * row, t.width, row}, kRed), 0);
    EXPECT_GT(CountOf(*image, {t.x, bottom - 2 * row, t.width, row}, kRed), 0);
    EXPECT_EQ(CountOf(*image, {t.x, bottom - row, t.width, row}, kRed), 0);
}

TEST_F(LightingTileDrawTest, AreasShowTheLightingIconAndTheScheduleEntryItsOwn) {
    // Drawn before there is an icon cache, to show the icon's place without an icon.
    auto bare = Draw(0);
    // Blue for the lighting icon, magenta for the schedule's.
    LogInToController();
    controller.OnRequest(CIcon::kMsgIconRequest, [](const qmtest::WireRecord& request) {
        std::string name(request.data.begin(), request.data.end());
        // Wide text has a zero byte after each of these letters, so dropping the zeros lets one
        // search serve both encodings.
        std::erase(name, '\0');  // wide or narrow, the letters
        const bool schedule = name.find("SCHEDULE") != std::string::npos;
        const auto png = icontest::PlainPng(32, 32, schedule ? 255 : 0, 0, 255, 255);
        return std::vector<qmtest::WireRecord>{icontest::IconReply(request.senderId, CIcon::kFormatPng, png)};
    });
    CIconCache icons;
    g_pIconCache = &icons;
    // The tab is built again now that the cache is in place, and its items need their widths set
    // once more.
    tile = std::make_unique<CLightingTile>(group);
    for (int i = 0; i < 2; ++i) tile->GetItem(i)->SetWidth(tile->GetItemSize(tile->GetItem(i)).width);
    auto area = Draw(0);
    auto schedule = Draw(1);
    const CQMRect place = CMainTab::GetIconRect(tile->TileRect(tile->GetItem(0)));
    // The tile is released before the pointer is cleared and the local cache is destroyed; the
    // icon's rectangle had to be taken while the tile still existed.
    tile.reset();
    g_pIconCache = nullptr;
    const int x = place.x + place.width / 2, y = place.y + place.height / 2;
    EXPECT_NE(At(*area, x, y), At(*bare, x, y));
    EXPECT_NE(At(*schedule, x, y), At(*area, x, y));
}

}  // namespace
