#include <gtest/gtest.h>

#include "brevant/frame/tabitem.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/lighting/lightingtile.h"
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
        for (char16_t c : std::u16string(u"0123456789%-:Morning"))
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 8, 20, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        theme.SetMetric(2, 20);
        theme.SetMetric(4, 20);
        theme.SetColour(2, kWhite);
        theme.SetColour(17, kGreen);
        theme.SetColour(3, kRed);
        theme.SetColour(7, kRed);
        group.flags = CLightingArea::kGroup;
        for (int flags : {0, CLightingArea::kSchedule}) {
            auto sub = std::make_unique<CLightingArea>();
            sub->id = 10 + flags;
            sub->flags = flags;
            group.subAreas.push_back(std::move(sub));
        }
        tile = std::make_unique<CLightingTile>(group);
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
    static std::uint16_t At(CDIBDC& image, int x, int y) { return *image.GetPixelAddress(x, y); }
    static int CountOf(CDIBDC& image, const CQMRect& r, COLORREF colour) {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += At(image, x, y) == ToRGB565(colour);
        return n;
    }

    void TearDown() override {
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
    tile->GetItem(0)->SetLevel(50);
    auto image = Draw(0);
    const CQMRect size = tile->GetItemSize(tile->GetItem(0));
    const CQMRect strip = tile->LevelStripRect(tile->TileRect(tile->GetItem(0)));
    // 16 wide, 12 in from the tile's right, 8 in from top and bottom, then 2 in all round.
    EXPECT_EQ(strip.x, size.width - 4 - 16 - 12 + 2);
    EXPECT_EQ(strip.width, 12);
    EXPECT_EQ(strip.y, 4 + 8 + 2);
    EXPECT_EQ(strip.height, size.height - 8 - 16 - 4);
    const int cx = strip.x + strip.width / 2;
    const int fill = (strip.height - 4) * 50 / 100;
    // Track above the fill: white at half over black; the fill: the theme's colour 17.
    const std::uint16_t track = At(*image, cx, strip.y + 4);
    EXPECT_NE(track, ToRGB565(kWhite));
    EXPECT_NE(track, ToRGB565(kBlack));
    EXPECT_EQ(At(*image, cx, strip.y + strip.height - 2 - fill / 2), ToRGB565(kGreen));
    EXPECT_EQ(At(*image, cx, strip.y + strip.height - 2 - fill - 3), track);
    EXPECT_EQ(At(*image, strip.x - 2, strip.y + 4), ToRGB565(kBlack));
    // The percentage in colour 3 left of the strip.
    EXPECT_GT(CountOf(*image, tile->LevelTextRect(tile->TileRect(tile->GetItem(0))), kRed), 0);
    // An opaque context draws the track opaque.
    auto opaque = Draw(0, 0x10000);
    EXPECT_EQ(At(*opaque, cx, strip.y + 4), ToRGB565(kWhite));
}

TEST_F(LightingTileDrawTest, WithoutALevelNeitherBarNorTextIsDrawn) {
    const struct {
        int level;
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
    tile->OnMessage(&summary);
    auto image = Draw(1);
    const CQMRect t = tile->TileRect(tile->GetItem(1));
    const int row = CTheme::CurrentMetric(2);
    const int bottom = t.y + t.height;
    EXPECT_GT(CountOf(*image, {t.x, bottom - 3 * row, t.width, row}, kRed), 0);
    EXPECT_GT(CountOf(*image, {t.x, bottom - 2 * row, t.width, row}, kRed), 0);
    EXPECT_EQ(CountOf(*image, {t.x, bottom - row, t.width, row}, kRed), 0);
}

}  // namespace
