/*
 * Paints list windows in the test host and judges them by their pixels. A test builds a list,
 * changes its selection, colours, style or level, paints, then counts or reads RGB565 values
 * inside the rectangle that a row reports for itself. Time moves through Run or clock.Advance,
 * which drives the fades and the deferred paint. The menu list tests work the same way on rows
 * that begin with an icon square. Text, face and icon have different colours, so a pixel tells
 * which layer was drawn last at that point.
 */
#include "brevant/ui/textlistwnd.h"

#include <gtest/gtest.h>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/menulistwnd.h"
#include "brevant/ui/tests/textlistfixture.h"

namespace {

using textlisttest::kText;
using textlisttest::TextListTest;

class TextLists : public TextListTest {
protected:
    // The list goes into the member as well as to the caller. A second call overwrites the member
    // without deleting the first window, so a test that loops has to remove the old list itself.
    CTextListWnd* MakeList(int rows, std::uint32_t style = 0, int rowHeight = 24) {
        list = Place(new CTextListWnd(host.get(), {10, 20, 200, 200}, 700));
        list->SetListStyle(style, 1);
        list->SetTextHeight(rowHeight);
        list->SetRowHeight(rowHeight);
        for (int i = 0; i < rows; ++i) list->AddTextItem(CQMString("abc"), nullptr);
        return list;
    }
    CTextListWnd* list = nullptr;
};

TEST_F(TextLists, AnItemFromNoTextHasNoBufferAndOneOfLengthZeroTheEmptyString) {
    // The null pointer outweighs the length of 5: there is no buffer, yet GetText still answers
    // with an empty string.
    CListTextItem none(0, nullptr, 5, nullptr);
    EXPECT_EQ(none.GetBuffer(), nullptr);
    EXPECT_TRUE(none.GetText().IsEmpty());
    // A length of zero or below gives a real buffer holding just the terminator, unlike the null
    // text above.
    for (int length : {0, -3}) {
        CListTextItem empty(0, u"abc", length, nullptr);
        ASSERT_NE(empty.GetBuffer(), nullptr);
        EXPECT_EQ(empty.GetBuffer()[0], 0);
    }
    // The length cuts the text, so two of the three characters are kept. SetText is not bound by
    // that first length and stores all of "xyz".
    CListTextItem two(0, u"abc", 2, nullptr);
    EXPECT_EQ(two.GetText(), CQMString("ab"));
    two.SetText(CQMString("xyz"));
    EXPECT_EQ(two.GetText(), CQMString("xyz"));
}

TEST_F(TextLists, RowsShowTheirTextTheSelectionBackdropAndTheirOwnColours) {
    theme.SetColour(48, RGB(255, 0, 0));
    theme.SetColour(62, RGB(255, 0, 0));
    MakeList(5);
    list->SelectIndex(1, 0);
    CListItem* own = list->GetItemAt(3);
    // These two fields give row 3 its own blue backdrop, which has to win over the red of the
    // selection further down.
    own->reserved1 = static_cast<int>(RGB(0, 0, 255));
    own->reserved2 = 1002;
    PaintAll();
    const CQMRect row0 = list->GetItemRectAt(0);
    EXPECT_GT(Count(list, row0, ToRGB565(kText)), 0);
    EXPECT_EQ(At(list, 2, row0.y + 5), ToRGB565(RGB(0, 0, 64)));  // left of the text: the face
    const CQMRect row1 = list->GetItemRectAt(1);
    EXPECT_EQ(At(list, 2, row1.y + 5), ToRGB565(RGB(255, 0, 0)));  // the selected row's backdrop
    const CQMRect row3 = list->GetItemRectAt(3);
    EXPECT_EQ(At(list, 2, row3.y + 5), ToRGB565(RGB(0, 0, 255)));
    list->SelectIndex(3, 1);  // its own colour even when selected
    EXPECT_EQ(At(list, 2, list->GetItemRectAt(3).y + 5), ToRGB565(RGB(0, 0, 255)));
}

TEST_F(TextLists, TheSelectedRowGetsAShadowUnlessTheStyleSaysNone) {
    theme.SetMetric(13, 4);
    for (std::uint32_t style : {0u, CTextListWnd::kNoShadow}) {
        MakeList(5, style);
        list->SelectIndex(1, 0);
        PaintAll();
        EXPECT_EQ(list->GetShadowCount(), style ? 0 : 1) << style;
        // The window leaves the host before it is deleted; otherwise the next PaintAll could reach
        // a dead child.
        host->RemoveChild(list);
        delete list;
    }
}

TEST_F(TextLists, TheStateHighlightIsAddedToTheRow) {
    MakeList(5);
    // On a black face the pixel is the highlight alone. Read as a COLORREF, 0xFF3232 is red 50,
    // green 50, blue 255.
    list->SetFaceColor(RGB(0, 0, 0));
    list->GetItemAt(2)->state = 255;
    PaintAll();
    const CQMRect row = list->GetItemRectAt(2);
    EXPECT_EQ(At(list, 2, row.y + 5), ToRGB565(0xFF3232));
}

TEST_F(TextLists, WrappedTextTakesAtMostTheLinesTheRowHolds) {
    // The list starts empty, so the long text becomes row 0 of a list whose rows are 50 pixels
    // high.
    MakeList(0, CTextListWnd::kWrap, 50);
    list->AddTextItem(CQMString("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii"), nullptr);
    PaintAll();
    const CQMRect row = list->GetItemRectAt(0);
    int textRows = 0;
    // Counts the scan lines holding at least one pixel of text colour, using rectangles one pixel
    // high. One line of glyphs can reach 20 such scan lines and two can reach 40, which gives the
    // bounds below.
    for (int y = row.y; y < row.y + row.height; ++y)
        textRows += Count(list, {0, y, list->GetWidth(), 1}, ToRGB565(kText)) > 0;
    // Glyphs are 20 pixels high: two lines, not one and not three.
    EXPECT_GT(textRows, textlisttest::kFontSize);
    EXPECT_LE(textRows, 2 * textlisttest::kFontSize);
}

TEST_F(TextLists, StatusBandImagesStepWithTheLevel) {
    MakeList(5);
    EXPECT_EQ(list->GetBandImage(50), nullptr);  // no band
    // At rest for 600 ms the level would reach 100 if there were a band; without one it stays 0.
    list->SetReady(0);
    Run(600);
    EXPECT_EQ(list->GetFadeLevel(), 0);
    list->SetTopBandHeight(20);
    struct Case {
        int level, alpha;
    } const cases[] = {{12, 21}, {50, 109}, {100, 175}};
    // Levels fall into steps of eight: 12 / 8 is 1, 50 / 8 is 6 and 100 / 8 is 12. Since 99 / 8 is
    // also 12, levels 99 and 100 share one image, and step 0 has none.
    for (const Case& c : cases) {
        CAlphaDIBDC* image = list->GetBandImage(c.level);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(*image->GetAlphaAddress(3, 3), c.alpha) << c.level;
    }
    EXPECT_EQ(list->GetBandImage(100), list->GetBandImage(99));  // one image per eighth
    EXPECT_EQ(list->GetBandImage(0), nullptr);
}

TEST_F(TextLists, TheStatusBandFadesInAtRestAndOutInMotion) {
    // Forty rows of 24 pixels make 960, far more than the 200 of the window, so there is room to
    // scroll by 30 later.
    MakeList(40);
    list->SetTopBandHeight(20);
    list->SetStatusText(CQMString("abc"));
    PaintAll();
    EXPECT_EQ(list->GetFadeLevel(), 0);  // invisible at creation
    // Taken inside the 20-pixel band while it is still invisible, as the reference for the
    // comparison after the fade.
    const std::uint16_t rows = At(list, 100, 5);
    list->SetReady(0);
    Run(250);
    EXPECT_GT(list->GetFadeLevel(), 30);
    EXPECT_LT(list->GetFadeLevel(), 70);
    Run(300);
    EXPECT_EQ(list->GetFadeLevel(), 100);
    EXPECT_NE(At(list, 100, 5), rows);  // the band lies over the rows
    // Scrolling under a visible band gives what a full repaint gives.
    {
        // The block ends the drawing context before the pixels are read and the window is painted
        // again.
        CQMDC dc(list);
        list->ScrollTo(&dc, 30);
    }
    const auto scrolled = Pixels(list);
    PaintAll();
    EXPECT_EQ(scrolled, Pixels(list));
    list->SetReady(1);
    Run(550);
    EXPECT_EQ(list->GetFadeLevel(), 0);
}

// Counts its paints.
class CountingList : public CTextListWnd {
public:
    using CTextListWnd::CTextListWnd;
    void Draw(CQMDC* dc) override {
        ++draws;
        CTextListWnd::Draw(dc);
    }
    int draws = 0;
};

TEST_F(TextLists, AFadeRepaintsTheBandOnlyWhenItsEighthChanges) {
    auto* counted = Place(new CountingList(host.get(), {10, 20, 200, 200}, 700));
    for (int i = 0; i < 40; ++i) counted->AddTextItem(CQMString("abc"), nullptr);
    counted->SetTopBandHeight(20);
    PaintAll();
    // Drops the paints of the set-up, so the count covers the fade alone.
    counted->draws = 0;
    counted->SetReady(0);
    Run(600);
    EXPECT_EQ(counted->GetFadeLevel(), 100);
    // 0 to 100 passes 12 boundaries of eighths (8, 16, .. 96); the level moves every pass.
    EXPECT_GE(counted->draws, 11);
    EXPECT_LE(counted->draws, 13);
}

class MenuLists : public TextListTest {};

TEST_F(MenuLists, EntriesShowTheirIconInASquareAtTheLeft) {
    // The icon is served before the login, so the controller can already answer when the entry
    // asks for it.
    ServeIcon(CIcon::kFormatPng, icontest::PlainPng(24, 24, 255, 0, 0, 255));
    LogInToController();
    auto* menu = Place(new CMenuListWnd(host.get(), {10, 20, 200, 200}, 700));
    menu->SetTextHeight(24);
    menu->SetRowHeight(24);
    CMenuListItem* entry = menu->AddEntry(CQMString("abc"), CQMString("MAIN\\PLAY"), nullptr);
    ASSERT_NE(entry->icon, nullptr);
    EXPECT_EQ(menu->AddEntry(CQMString("abc"), CQMString(""), nullptr)->icon, nullptr);
    PaintAll();
    const CQMRect row = menu->GetItemRectAt(0);
    // The square starts at x = 5 and is 24 wide; more than 240 red pixels means over ten full rows
    // of icon.
    EXPECT_GT(Count(menu, {5, row.y, 24, row.height}, ToRGB565(RGB(255, 0, 0))), 24 * 10);
    // The text begins after the square.
    int first = -1;
    // Looks for the leftmost column with text colour. If there is none, first stays -1 and the
    // check below fails too.
    for (int x = 0; x < menu->GetWidth() && first < 0; ++x)
        if (Count(menu, {x, row.y, 1, row.height}, ToRGB565(kText)) > 0) first = x;
    EXPECT_GE(first, 5 + 24);
}

TEST_F(MenuLists, AnIconThatNeverArrivesLeavesItsSquareEmpty) {
    auto* menu = Place(new CMenuListWnd(host.get(), {10, 20, 200, 200}, 700));
    menu->SetTextHeight(24);
    menu->SetRowHeight(24);
    // No icon is served and there is no login, so the paint has nothing to put in the square.
    menu->AddEntry(CQMString("abc"), CQMString("MAIN\\NONE"), nullptr);
    PaintAll();
    const CQMRect row = menu->GetItemRectAt(0);
    // The whole square must be face colour, leaving out the top and bottom line of the row: 24 x
    // 22 = 528 pixels for a row 24 high.
    EXPECT_EQ(Count(menu, {5, row.y + 1, 24, row.height - 2}, ToRGB565(RGB(0, 0, 64))), 24 * (row.height - 2));
}

TEST_F(MenuLists, ADeferredPaintComesAfterAQuarterSecondAndReportsBusyUntilThen) {
    auto* menu = Place(new CMenuListWnd(host.get(), {10, 20, 200, 200}, 700));
    menu->AddEntry(CQMString("abc"), CQMString(""), nullptr);
    PaintAll();
    menu->SetTextColor(RGB(255, 0, 255));
    EXPECT_EQ(menu->DeferPaint(), 1);
    // The wait must be exceeded, not just reached: at exactly 250 ms OnIdle still reports 1 and
    // the new colour is not on the surface. One millisecond later it paints and reports 0.
    clock.Advance(250);
    EXPECT_EQ(menu->OnIdle(0), 1);
    EXPECT_EQ(Count(menu, menu->GetItemRectAt(0), ToRGB565(RGB(255, 0, 255))), 0);
    clock.Advance(1);
    EXPECT_EQ(menu->OnIdle(0), 0);
    EXPECT_GT(Count(menu, menu->GetItemRectAt(0), ToRGB565(RGB(255, 0, 255))), 0);
}

}  // namespace
