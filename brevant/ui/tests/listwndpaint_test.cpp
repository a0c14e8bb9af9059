/*
 * Checks the pixels a list paints: frame, bands, title, empty text, row backdrops, shadows, row
 * buttons and transparency. The fixture adds a small font and a face cache to the ordinary list
 * fixture, reached by the list through global pointers. Tests build the list with Make, style it,
 * usually repaint, and then read the screen in list coordinates. Rows are painted in plain colours
 * with a blue part that is never zero, so a pure green pixel can come from the text but not from a
 * row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/tests/listfixture.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"

namespace {

constexpr COLORREF kText = RGB(0, 255, 0);

// The list window with a font for its title and empty text and a face cache for its row buttons.
class ListPaintTest : public listtest::ListWndTest {
protected:
    void SetUp() override {
        ListWndTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        // The font holds solid glyphs, 10 by 20 pixels, for the letters of "abc" and "Go", the
        // texts these tests paint. Solid glyphs give pixels of the exact text colour, which Count
        // can look for.
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{20, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c : std::u16string(u"abcGo"))
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 10, 20, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        // The registry and font files must exist before this call; a failed load ends SetUp here,
        // before the globals are set.
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        g_pImageService = &faces;
    }
    void TearDown() override {
        // The base teardown runs while both services are still reachable. The pointers are then
        // cleared before the fixture's own font server and face cache are destroyed.
        ListWndTest::TearDown();
        g_pImageService = nullptr;
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }
    std::uint16_t At(int x, int y) { return ScreenAt(X(x), Y(y)); }
    // Pixels of one colour within a rectangle of the list.
    int Count(const CQMRect& r, std::uint16_t colour) {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += At(x, y) == colour;
        return n;
    }
    // Collected row by row, so two results for the same rectangle can be compared directly.
    std::vector<std::uint16_t> Pixels(const CQMRect& r) {
        std::vector<std::uint16_t> out;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) out.push_back(At(x, y));
        return out;
    }
    // Works on the current list, so it has to follow Make, and its settings are lost with the next
    // Make. Metric 26 is the side strip, 4 pixels here.
    void Framed(std::uint32_t style, int radius, int titleBand) {
        theme.SetMetric(26, 4);
        list->SetListStyle(style, 1);
        list->SetCornerRadius(radius);
        list->SetTitleBandHeight(titleBand);
        list->SetText(CQMString("abc"), 0, 0);
        list->SetTextColor(kText);
        list->SetBackColor(RGB(90, 0, 0));
    }

    CFontServer fonts;
    CDIBServer faces;
};

// Corners and bands stay in place while the rows move beneath them, so a scroll step cannot just
// shift the whole picture. Each combination starts from a new list, so nothing kept from an
// earlier step can hide a difference.
TEST_F(ListPaintTest, ScrollStepsGiveTheSamePixelsAsAFullRepaintInEveryBody) {
    struct Case {
        std::uint32_t style;
        int radius, titleBand;
    } const cases[] = {
        {CListWnd::kFramed, 10, 0},
        {CListWnd::kFramed, 6, 12},
        {CListWnd::kFramed | CListWnd::kTitleBand, 10, 8},
        {CListWnd::kTitleBand, 0, 8},
        {CListWnd::kFramed | CListWnd::kRadiusInBands | CListWnd::kSoftTopBand, 8, 10},
    };
    for (const Case& c : cases) {
        for (int step : {8, 40, -8, -40}) {
            Make(60);
            Framed(c.style, c.radius, c.titleBand);
            EXPECT_TRUE(ScrollStepMatchesRepaint(step)) << c.style << " " << c.titleBand << " " << step;
        }
    }
}

TEST_F(ListPaintTest, BandMasksRampIntoTheRowsAndRoundTheirCorners) {
    Make(3);
    Framed(CListWnd::kFramed, 6, 10);
    PaintAll();
    CAlphaDIBDC* top = list->GetTopBandAlpha();
    CAlphaDIBDC* bottom = list->GetBottomBandAlpha();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    ASSERT_EQ(top->m_height, 6 + 10 + 4);  // radius + title band + side strip
    const int w = list->GetWidth();
    const auto a = [](CAlphaDIBDC* image, int x, int y) { return static_cast<int>(*image->GetAlphaAddress(x, y)); };
    EXPECT_EQ(a(top, 50, 0), 0xFF);
    EXPECT_EQ(a(top, 50, 5), 0xFF + (0x80 - 0xFF) * 5 / 10);
    EXPECT_EQ(a(top, 50, 11), 0xFF);
    EXPECT_EQ(a(top, 50, 13), 0xFF);  // the corner row farthest from the rows
    EXPECT_EQ(a(top, 50, 19), 0);     // next to the rows the rows show
    EXPECT_EQ(a(top, 0, 19), 0xFF);   // on the arc
    EXPECT_EQ(a(top, 1, 19), 0);      // one pixel inside it
    EXPECT_EQ(a(top, w - 1, 19), 0xFF);
    EXPECT_EQ(a(top, 0, 13), 0x80);   // outside the arc
    EXPECT_EQ(a(bottom, 50, 10), 0x80);
    EXPECT_EQ(a(bottom, 50, 19), 0x80 + (0xFF - 0x80) * 9 / 10);
    EXPECT_EQ(a(bottom, 0, 0), 0xFF);
    Make(3);
    Framed(CListWnd::kFramed | CListWnd::kSoftTopBand, 6, 10);
    PaintAll();
    // With the soft style the outermost line starts at 0x80 instead of 0xFF.
    EXPECT_EQ(*list->GetTopBandAlpha()->GetAlphaAddress(50, 0), 0x80);
}

TEST_F(ListPaintTest, TheTitleStaysOnTopWhenRowsSlideUnderTheBand) {
    for (std::uint32_t style : {CListWnd::kTitleBand, CListWnd::kTitleBand | CListWnd::kFramed}) {
        Make(40);
        Framed(style, 4, 8);
        PaintAll();
        const CQMRect title{0, 0, list->GetWidth(), list->GetEffectiveTitleBand()};
        EXPECT_GT(Count(title, ToRGB565(kText)), 0) << style;
        // Scrolling by 100 pixels, over four rows, puts rows behind the band; the title must be
        // painted after them to stay readable.
        list->SetScrollPos(100);
        PaintAll();
        EXPECT_GT(Count(title, ToRGB565(kText)), 0) << style;
    }
}

TEST_F(ListPaintTest, EmptyTextIsCentredBelowTheHeader) {
    Make(0);
    list->SetTextColor(kText);
    list->SetHeaderHeight(40);
    PaintAll();
    EXPECT_EQ(Count({0, 0, 200, 200}, ToRGB565(kText)), 0);  // no text: only the background
    list->SetEmptyText(CQMString("abc"), 20);
    PaintAll();
    // The extremes start outside the window, so bottom stays -1 if no text pixel is found and the
    // assertion below ends the test.
    int top = 200, bottom = -1, left = 200, right = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (At(x, y) == ToRGB565(kText)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0);
    EXPECT_GE(top, 40);
    // The header takes 40 of the 200 lines, so the text is centred in the remaining 160, at 40 +
    // 80 = 120.
    EXPECT_NEAR((top + bottom) / 2, 40 + 160 / 2, 3);
    EXPECT_NEAR((left + right) / 2, 100, 3);
}

// The backdrop runs from colour 48 at the top to colour 62 at the bottom. Asking again with the
// same values must return the same image. The last of 24 lines is not yet pure blue, so its red
// may be up to 3 and its blue as low as 28, out of 31.
TEST_F(ListPaintTest, TheSelectedRowsBackdropIsReusedUntilItsInsetChanges) {
    Make(5);
    theme.SetColour(48, RGB(255, 0, 0));
    theme.SetColour(62, RGB(0, 0, 255));
    list->SelectIndex(1, 0);
    CListItem* row = list->GetSelectedItem();
    CDIBDC* first = list->GetItemBackdrop(0, 24, 4, 0, 0, row);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_width, list->GetWidth());
    EXPECT_EQ(list->GetItemBackdrop(0, 24, 4, 0, 0, row), first);
    EXPECT_EQ(*first->GetPixelAddress(5, 0), ToRGB565(RGB(255, 0, 0)));
    const std::uint16_t last = *first->GetPixelAddress(5, 23);  // the last line, nearly the bottom colour
    EXPECT_LE(last >> 11, 3);
    EXPECT_GE(last & 0x1F, 28);
    // The list reads the inset through GetRowButtonInset, so no argument changes here and the
    // cache must still notice the difference.
    list->inset = 10;
    EXPECT_NE(list->GetItemBackdrop(0, 24, 4, 0, 0, row), first);
}

TEST_F(ListPaintTest, TheTwelfthShadowDropsTheOldest) {
    Make(5);
    theme.SetMetric(13, 0);
    EXPECT_EQ(list->GetSelectionShadow(100, 10, -1, 0, -1), nullptr);  // no shadow size
    theme.SetMetric(13, 4);
    std::vector<CAlphaDIBDC*> shadows;
    // Heights 10 to 21 make twelve shadows and eleven are kept, so the one for height 10 is gone.
    // It is not asked for again below, because that would build a new one and push out another.
    for (int h = 10; h <= 21; ++h) shadows.push_back(list->GetSelectionShadow(100, h, -1, 0, -1));
    EXPECT_EQ(list->GetShadowCount(), 11);
    for (int h = 11; h <= 21; ++h) EXPECT_EQ(list->GetSelectionShadow(100, h, -1, 0, -1), shadows[h - 10]) << h;
    EXPECT_EQ(list->GetShadowCount(), 11);
    // A width of -1 matches a kept shadow of any width.
    EXPECT_EQ(list->GetSelectionShadow(-1, 21, -1, 0, -1), shadows.back());  // any width
}

// On a black image the result is the added share alone. 0xFF3232 holds blue in its high byte, so
// it means red 0x32, green 0x32 and blue 0xFF; at alpha 128 these become 0x19, 0x19 and 0x80. One
// step per channel is allowed for rounding to 16-bit pixels.
TEST_F(ListPaintTest, TheStateHighlightAddsItsShareOfTheColour) {
    Make(5);
    const auto channels = [](std::uint16_t p) { return std::vector<int>{p >> 11, (p >> 5) & 0x3F, p & 0x1F}; };
    struct Case {
        int alpha;
        COLORREF expected;
    } const cases[] = {{255, RGB(0x32, 0x32, 0xFF)}, {128, RGB(0x19, 0x19, 0x80)}};
    for (const Case& c : cases) {
        CDIBDC image(40, 20);
        image.Clear(0);
        list->FillAlpha(&image, {0, 0, 40, 20}, 0, 0xFF3232, c.alpha);
        const auto got = channels(*image.GetPixelAddress(20, 10));
        const auto want = channels(ToRGB565(c.expected));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1) << c.alpha;
    }
    // On the screen the part is read, added to and written back.
    const std::uint16_t before = At(50, 36);
    CQMDC dc(list);
    list->FillAlpha(&dc, {40, 30, 20, 10}, 0, 0xFF3232, 255);
    // The filled part covers x 40 to 59 and y 30 to 39, so the first point lies inside it and the
    // second, in the same row, outside.
    EXPECT_NE(At(50, 36), before);
    EXPECT_EQ(At(100, 36), before);
}

TEST_F(ListPaintTest, RowButtonsPaintShadedFacesAndTheirPressedFill) {
    Make(5);
    theme.SetColour(15, RGB(255, 255, 0));
    list->AddRowButton(CQMString(""), 0, CQMString("Go"), 820, 0, 0, 0, 0x7FFF);
    list->SelectIndex(1, 1);
    const CQMRect place = list->PlaceRowButton(0, list->GetItemRectAt(1), 0xFF);
    const std::uint16_t row = ToRGB565(listtest::TestList::RowColour(1));
    const auto normal = Pixels(place);
    EXPECT_LT(Count(place, row), place.width * place.height);  // the face covers the row
    // Pressing and releasing repaint the button at once, as no PaintAll comes between the pen
    // calls and the pixel reads.
    host->OnPenDown(X(place.x + 20), Y(place.y + 10), 1);
    EXPECT_NE(Pixels(place), normal);
    host->OnPenUp(X(place.x + 20), Y(place.y + 10), 0);
    EXPECT_EQ(Pixels(place), normal);
}

// A window painted in one colour.
class Filled : public CQMWindow {
public:
    Filled(CQMWindow* parent, const CQMRect& rect, COLORREF colour) : CQMWindow(parent, rect, kKindPlain) {
        SetFaceColor(colour);
    }
    void Draw(CQMDC* dc) override { dc->FillRect(m_faceColor, 0, 0, m_width, m_height); }
};

// Make's own list stays empty, and a second list is placed on a green window; from here on the
// fixture's list pointer and coordinates refer to that one. Rows are painted from x 2, so x 0
// shows what lies behind.
TEST_F(ListPaintTest, TransparentListIsComposedOverWhatLiesBehindIt) {
    Make(0);
    auto* behind = new Filled(owner, {0, 0, 320, 240}, RGB(0, 255, 0));
    owner->AddChild(behind);
    list = new listtest::TestList(behind, {10, 20, 200, 200});
    behind->AddChild(list);
    list->SetListStyle(CListWnd::kTransparent, 1);
    list->SetTextHeight(24);
    list->SetRowHeight(24);
    for (int i = 0; i < 40; ++i) list->AddItem(new CListItem(i));
    PaintAll();
    const std::uint16_t green = ToRGB565(RGB(0, 255, 0));
    EXPECT_EQ(At(0, 50), green);  // beside the rows
    {
        CQMDC dc(list);
        list->ScrollTo(&dc, 30);
    }
    EXPECT_TRUE(list->HasBackgroundImages());
    EXPECT_EQ(At(0, 50), green);
    EXPECT_EQ(At(50, 50), ToRGB565(listtest::TestList::RowColour((50 + 30) / 24)));
    // 900 ms after the scroll the images are still held and after 1100 ms they are gone, so
    // repeated steps within a second can reuse them.
    Run(900);
    EXPECT_TRUE(list->HasBackgroundImages());
    Run(200);
    EXPECT_FALSE(list->HasBackgroundImages());  // a second after the last motion
    list->PrepareBackgroundImages();
    list->Show(0, 1);
    EXPECT_FALSE(list->HasBackgroundImages());  // a hidden list gives them back
}

TEST_F(ListPaintTest, TheInlineEditCommitsOnATapOutsideItOrOnItsDoneCommand) {
    Make(5);
    auto attach = [this] {
        auto* edit = new CQMWindow(list, {10, 10, 60, 20}, CQMWindow::kKindPlain);
        edit->SetText(CQMString("abc"), 0, 0);
        list->SetInlineEdit(edit, 730);
    };
    attach();
    Tap(20, 15);  // inside: the edit takes it
    EXPECT_NE(list->GetInlineEdit(), nullptr);
    // y 100 lies on row 4, which a normal tap would select. Here the tap is used up by the commit,
    // and the command goes out without an idle pass.
    Tap(150, 100);
    EXPECT_EQ(list->GetInlineEdit(), nullptr);
    EXPECT_EQ(owner->commands, std::vector<int>{730});
    EXPECT_EQ(list->GetCommittedText(), CQMString("abc"));
    EXPECT_EQ(list->GetSelectedIndex(), -1);  // the tap only committed
    attach();
    // The done command only marks the edit as finished; it is taken away in the next idle pass,
    // not during the command itself.
    list->SendCommand(CListWnd::kEditDoneCommand);
    EXPECT_NE(list->GetInlineEdit(), nullptr);
    Idle();
    EXPECT_EQ(list->GetInlineEdit(), nullptr);
    EXPECT_EQ(owner->commands, (std::vector<int>{730, 730}));
}

TEST_F(ListPaintTest, AnOpaqueListTakesItsInsideOutOfTheRegion) {
    Make(5);
    Framed(CListWnd::kFramed, 6, 8);
    CRectList region;
    const CQMRect place = list->GetScreenRect();
    region.AddRect(&place);
    EXPECT_EQ(list->AnyChild(&region), 1);
    const CQMRect rest = region.GetBoundingRect();
    // Just the inside is taken out and the edges remain on all sides, so the bounding rectangle is
    // unchanged and cannot show the hole by itself.
    EXPECT_EQ(rest, place);  // the bands stay
    // A one-pixel probe shows the hole: subtracting the region leaves the probe whole only if the
    // region no longer covers that pixel.
    CQMRect middle{place.x + 50, place.y + 100, 1, 1};
    CRectList probe;
    probe.AddRect(&middle);
    region.SubtractAllFrom(probe);
    EXPECT_EQ(probe.count, 1);  // nothing of the region is left in the middle
    // A transparent list covers nothing completely, so it must leave the region for the windows
    // behind it and answer 0.
    list->SetListStyle(CListWnd::kTransparent, 1);
    EXPECT_EQ(list->AnyChild(&region), 0);
}

}  // namespace
