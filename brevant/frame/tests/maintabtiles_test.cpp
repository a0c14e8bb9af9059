#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "brevant/frame/mainmenutab.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tests/maintabfixture.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/tests/iconfixture.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"

namespace {

constexpr COLORREF kBackground = RGB(80, 80, 80);
constexpr COLORREF kOtherBackground = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(40, 40, 120);
constexpr COLORREF kTop = RGB(200, 0, 0);
constexpr COLORREF kBottom = RGB(0, 0, 200);
constexpr COLORREF kSelectedTop = RGB(0, 200, 0);
const CQMRect kTile(10, 10, 100, 80);

// Tiles drawn into images of one background, under a theme of plain gradient colours without
// gloss unless a test asks for it.
class TileTest : public maintabtest::MainTabTest {
protected:
    void SetUp() override {
        MainTabTest::SetUp();
        theme.SetColour(2, kFace);
        theme.SetColour(18, kTop);
        theme.SetColour(19, kBottom);
        theme.SetColour(28, kSelectedTop);
        theme.SetColour(29, RGB(0, 200, 200));
        theme.SetMetric(16, 8);
        theme.SetMetric(17, 0);
        theme.SetMetric(35, 100);
        theme.SetMetric(36, 100);
    }
    std::unique_ptr<CDIBDC> Image(COLORREF background, int width = 120, int height = 100) {
        auto image = std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0u);
        image->FillRect(background, 0, 0, width, height);
        return image;
    }
    static std::uint16_t At(CDIBDC* image, int x, int y) { return *image->GetPixelAddress(x, y); }
    // Within a step of dither on each channel.
    static bool Near(std::uint16_t pixel, COLORREF colour) {
        const pixel565::Fields a = pixel565::Split(pixel), b = pixel565::Split(ToRGB565(colour));
        return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 1;
    }

    CMainTab tab{5005};
};

TEST_F(TileTest, TheGlossyTileIsARoundedGradientOverWhatLayUnderIt) {
    auto image = Image(kBackground);
    tab.DrawTileBackground(image.get(), kTile, 0);
    EXPECT_EQ(At(image.get(), 10, 10), ToRGB565(kBackground)) << "the corner keeps its pixels";
    EXPECT_EQ(At(image.get(), 5, 50), ToRGB565(kBackground));
    EXPECT_TRUE(Near(At(image.get(), 60, 10), kTop));
    EXPECT_TRUE(Near(At(image.get(), 60, 89), kBottom));
    const std::uint16_t plain = At(image.get(), 60, 25);

    // The sheen lightens the upper half only.
    theme.SetMetric(17, 128);
    theme.SetMetric(18, 50);
    theme.SetMetric(19, 3);
    tab.FreeImageCache();
    auto glossy = Image(kBackground);
    tab.DrawTileBackground(glossy.get(), kTile, 0);
    EXPECT_GT(pixel565::Split(At(glossy.get(), 60, 25)).g, pixel565::Split(plain).g + 10);
    EXPECT_EQ(At(glossy.get(), 60, 75), At(image.get(), 60, 75));
}

// The cached tile keeps the pixels it was made over until the size changes or the cache goes.
TEST_F(TileTest, TileImagesAreCachedPerSize) {
    auto first = Image(kBackground);
    tab.DrawTileBackground(first.get(), kTile, 0);
    struct Case {
        const char* what;
        CQMRect rect;
        bool freeFirst;
        COLORREF corner;
    } cases[] = {
        {"same size", kTile, false, kBackground},
        {"other size", {10, 10, 100, 81}, false, kOtherBackground},
        {"cache freed", {10, 10, 100, 81}, true, kOtherBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.freeFirst) tab.FreeImageCache();
        auto image = Image(kOtherBackground);
        tab.DrawTileBackground(image.get(), c.rect, 0);
        EXPECT_EQ(At(image.get(), 10, 10), ToRGB565(c.corner));
    }
}

TEST_F(TileTest, ASelectedTileGrowsFourPixelsEachWayAroundTheSelectedGradient) {
    auto image = Image(kBackground);
    tab.DrawTileBackground(image.get(), {20, 20, 80, 60}, 1);
    EXPECT_TRUE(Near(At(image.get(), 60, 20), kSelectedTop));
    EXPECT_EQ(At(image.get(), 60, 17), ToRGB565(kBackground)) << "the margin shows what lay there";
    // The selected image is its own: the normal one is made apart.
    tab.DrawTileBackground(image.get(), {20, 20, 80, 60}, 0);
    EXPECT_TRUE(Near(At(image.get(), 60, 20), kTop));
}

TEST_F(TileTest, TheFlatTileLiesOnTheFaceColour) {
    auto image = Image(kBackground);
    tab.DrawFlatTileBackground(image.get(), kTile, 0);
    EXPECT_EQ(At(image.get(), 10, 10), ToRGB565(kFace));
    EXPECT_EQ(At(image.get(), 5, 50), ToRGB565(kBackground));
    EXPECT_TRUE(Near(At(image.get(), 60, 10), kTop));
    tab.DrawFlatTileBackground(image.get(), kTile, 1);
    EXPECT_TRUE(Near(At(image.get(), 60, 10), kSelectedTop));
}

// The item's tile: the label band at the top, or at the bottom for the flat form that the
// reflection under a tile is drawn from.
TEST_F(TileTest, AnItemTileLeavesItsLabelBand) {
    theme.SetMetric(4, 20);
    CTabItem* item = tab.AddItem(CQMString("Hall"), 100);
    struct Case {
        int flags;
        int tileTop;
        int bandY;
        COLORREF band;
    } cases[] = {{0, 44, 20, kBackground}, {CTabItem::kDrawReflection, 4, 280, kFace}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        auto image = Image(kBackground, 100, 300);
        tab.DrawItem(nullptr, image.get(), item, c.flags);
        EXPECT_TRUE(Near(At(image.get(), 50, c.tileTop), kTop));
        EXPECT_FALSE(Near(At(image.get(), 50, c.tileTop - 1), kTop));
        EXPECT_EQ(At(image.get(), 50, c.bandY), ToRGB565(c.band));
    }
}

TEST_F(TileTest, TheShadowIsKeptWhileSizeAndColourStay) {
    theme.SetMetric(17, 200);
    theme.SetMetric(18, 60);
    theme.SetMetric(25, 6);
    CAlphaDIBDC* red = tab.GetShadowImage(50, 30, RGB(255, 0, 0));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->m_width, 50);
    EXPECT_EQ(red->m_height, 30);
    EXPECT_EQ(tab.GetShadowImage(50, 30, RGB(255, 0, 0)), red);
    const auto strongest = [](CAlphaDIBDC* image) {
        int alpha = 0;
        pixel565::Fields colour{};
        for (int y = 0; y < image->m_height; ++y)
            for (int x = 0; x < image->m_width; ++x)
                if (*image->GetAlphaAddress(x, y) > alpha) {
                    alpha = *image->GetAlphaAddress(x, y);
                    colour = pixel565::Split(*image->GetPixelAddress(x, y));
                }
        return std::make_pair(alpha, colour);
    };
    auto [alpha, colour] = strongest(red);
    EXPECT_GT(alpha, 0);
    EXPECT_GT(colour.r, 0);
    EXPECT_EQ(colour.b, 0);
    CAlphaDIBDC* blue = tab.GetShadowImage(50, 30, RGB(0, 0, 255));
    std::tie(alpha, colour) = strongest(blue);
    EXPECT_GT(colour.b, 0);
    EXPECT_EQ(colour.r, 0);
    EXPECT_EQ(tab.GetShadowImage(40, 30, RGB(0, 0, 255))->m_width, 40);
}

TEST_F(TileTest, IconAndBodyRectangles) {
    EXPECT_EQ(CMainTab::GetIconRect({5, 6, 200, 100}), CQMRect(5, 6, 64, 64));
    EXPECT_EQ(CMainTab::GetIconRect({0, 0, 100, 100}), CQMRect(0, 0, 50, 50));
    EXPECT_EQ(CMainTab::GetItemBodyRect({0, 0, 100, 100}), CQMRect(0, 50, 100, 50));
}

// The main menu over Home, Security and Lighting, with a font of two sizes whose letters are
// 15 pixels wide at 20 and 8 at 10 (a space as wide, blank): a label is (600 - 42) / 6 = 93
// pixels wide. Letters are solid blocks, so a label's ink is its letters' boxes.
class MainMenuTabTest : public maintabtest::MainTabTest {
protected:
    void SetUp() override {
        MainTabTest::SetUp();
        theme.SetMetric(4, 20);
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {}};
        for (auto [size, advance] : {std::pair{10, 8}, std::pair{20, 15}}) {
            qmtest::FontSize font{size, qmtest::FontSize::kCoverage, {}};
            for (char16_t c = u'a'; c <= u'z'; ++c) font.glyphs.push_back(qmtest::SolidGlyph(c, advance, size, 3));
            font.glyphs.push_back(qmtest::SolidGlyph(u' ', advance, size, 0));
            layout.sizes.push_back(font);
        }
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        g_pIconCache = &icons;
    }
    void TearDown() override {
        g_pIconCache = nullptr;
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
        MainTabTest::TearDown();
    }
    std::unique_ptr<CMainMenuTab> Menu(const std::vector<std::pair<int, std::string>>& entries) {
        tabs.clear();
        CQMObList list;
        for (const auto& [type, name] : entries) {
            tabs.push_back(std::make_unique<CMainTab>(type));
            tabs.back()->SetName(CQMString(name.c_str()));
            list.AddTail(tabs.back().get());
        }
        return std::make_unique<CMainMenuTab>(list);
    }

    // The box of the pixels of the colour: x0, y0, x1, y1; x1 below x0 when there are none.
    static std::array<int, 4> BoxOf(CDIBDC& image, COLORREF colour) {
        std::array<int, 4> box{image.m_width, image.m_height, -1, -1};
        for (int y = 0; y < image.m_height; ++y)
            for (int x = 0; x < image.m_width; ++x)
                if (*image.GetPixelAddress(x, y) == ToRGB565(colour))
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        return box;
    }
    // The rows of the image holding pixels of the colour, and the widest run of them in a row.
    static std::pair<int, int> RowsAndWidest(CDIBDC& image, COLORREF colour) {
        int rows = 0, widest = 0;
        for (int y = 0; y < image.m_height; ++y) {
            int run = 0, longest = 0;
            for (int x = 0; x < image.m_width; ++x) {
                run = *image.GetPixelAddress(x, y) == ToRGB565(colour) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            rows += longest > 0;
            widest = std::max(widest, longest);
        }
        return {rows, widest};
    }

    CFontServer fonts;
    CIconCache icons;
    std::vector<std::unique_ptr<CMainTab>> tabs;
};

TEST_F(MainMenuTabTest, OneItemPerTabWithTheTabsNameAndSystemIcon) {
    auto menu = Menu({{5000, "home"}, {5001, "security"}, {5005, "lighting"}});
    EXPECT_EQ(menu->GetType(), CMainTab::kTypeMainMenu);
    ASSERT_EQ(menu->GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CTabItem* item = menu->GetItem(i);
        EXPECT_TRUE(item->GetName() == tabs[i]->GetName());
        ASSERT_NE(item->GetIcon(), nullptr);
        EXPECT_TRUE(item->GetIcon()->GetName() == tabs[i]->GetIconName());
        EXPECT_EQ(item->GetWidthShare(), 17000 / ((20 + 100) * 2));
    }
}

TEST_F(MainMenuTabTest, TheLabelsShareTheLargestSizeAtWhichEveryNameFits) {
    EXPECT_EQ(Menu({{5000, "home"}, {5001, "alarm"}})->GetLabelFontSize(), 20) << "5 x 15 fits 93";
    EXPECT_EQ(Menu({{5000, "home"}, {5001, "security"}})->GetLabelFontSize(), 10) << "8 x 15 does not";
}

// A tile's label keeps the label font while the name shows whole in the band above the tile
// (two lines at most); a word too wide for the band at that font takes the largest size at which
// it shows whole, instead of being cut in two and its end left off.
TEST_F(MainMenuTabTest, ATileLabelShowsWholeInTheLargestSizeUpToTheLabelFont) {
    constexpr COLORREF kInk = RGB(255, 255, 0);
    theme.SetColour(1, kInk);
    CMainTab tab(5002);
    const struct {
        const char* name;
        int rows, widest;  // of the label's ink
    } cases[] = {
        {"hall", 20, 4 * 15},               // one line at 20
        // Two lines at 20 fill the band's 40 rows, the last of which, the clip's own, is never
        // drawn: a letter leaves its last row to the space below it.
        {"living room", 39, 6 * 15},
        {"hall thermostat", 20, 10 * 8},  // at 20 "thermostat" is 150 wide: two lines at 10
        {"the guest room thermostat", 20, 5 * 8},  // three lines even at 10: drawn at 10 as it can
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTabItem* item = tab.AddItem(CQMString(c.name), 100);
        CDIBDC image(100, 300, 0, 0, 0, 0u);
        image.FillRect(RGB(0, 0, 0), 0, 0, 100, 300);
        tab.DrawItemLabel(&image, item, {0, 0, 100, 300});
        const auto [rows, widest] = RowsAndWidest(image, kInk);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(widest, c.widest);
        EXPECT_LT(BoxOf(image, kInk)[3], tab.GetTileIconInset()) << "inside the band";
    }
}

// The main menu's labels stand centred over their tiles, and an icon inside its tile with the
// tile's face round it: three quarters of the square inside the frame.
TEST_F(MainMenuTabTest, LabelsAreCentredOverTheTilesAndIconsStandInsideThem) {
    constexpr COLORREF kInk = RGB(255, 255, 0);
    theme.SetColour(1, kInk);
    controller.OnRequest(CIcon::kMsgIconRequest, [](const qmtest::WireRecord& request) {
        return std::vector<qmtest::WireRecord>{icontest::IconReply(request.senderId, CIcon::kFormatPng, icontest::RedPng(16, 16))};
    });
    LogInToController();
    auto menu = Menu({{5000, "home"}, {5001, "alarm"}});
    CTabItem* item = menu->GetItem(0);
    item->SetWidth(132);
    CDIBDC image(132, 300, 0, 0, 0, 0u);
    image.FillRect(RGB(0, 0, 0), 0, 0, 132, 300);
    menu->DrawItemLabel(&image, item, {0, 0, 132, 300});
    const std::array<int, 4> label = BoxOf(image, kInk);
    ASSERT_EQ(label[2] - label[0] + 1, 4 * 15);
    EXPECT_NEAR(label[0], 131 - label[2], 1) << "as far from the right as from the left";

    ASSERT_EQ(menu->DrawItem(nullptr, &image, item, 0), 1);
    const std::array<int, 4> icon = BoxOf(image, RGB(255, 0, 0));
    CQMRect frame = menu->GetItemLabelRect(nullptr, item, 0);
    frame.Inset(4 + 8, 4 + 8);
    const int side = std::min(frame.width, frame.height) * 3 / 4;
    EXPECT_NEAR(icon[2] - icon[0] + 1, side, 1);
    EXPECT_NEAR(icon[0] - frame.x, frame.Right() - icon[2], 1) << "centred";
    EXPECT_NEAR(icon[1] - frame.y, frame.Bottom() - icon[3], 1);
}

}  // namespace
