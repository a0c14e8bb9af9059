#include "brevant/pages/media/kit/alphajumppopup.h"
#include "brevant/pages/media/kit/alphajumpwnd.h"
#include "brevant/pages/media/library/artistlist.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"

namespace librarytest {
namespace {

constexpr int kRadiusMetric = 9;

// Three rows of non-letters, ten under "A", five under "Z".
std::vector<std::int32_t> SomeCounts() {
    std::vector<std::int32_t> counts(27, 0);
    counts[0] = 3;
    counts[1] = 10;
    counts[26] = 5;
    return counts;
}

class LetterIndexTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        theme.SetMetric(kRadiusMetric, 10);
    }
    // With the strip or jump control that makeBar puts beside it, when given.
    CArtistList* MakeArtists(const std::function<CLetterIndexWnd*(CArtistList*)>& makeBar = {}) {
        auto* list = Place(new CArtistList(page, {0, 0, 400, 480}, zone.get(), 900, 901, 902, 0));
        if (makeBar) {
            CLetterIndexWnd* bar = makeBar(list);
            page->AddChild(bar);
            list->SetIndexBar(bar);
        }
        list->RequestAll();
        EXPECT_TRUE(PumpUntil([list] { return list->IsComplete() != 0; }));
        return list;
    }
};

TEST_F(LetterIndexTest, TheStripCutsItsHeightIntoTwentySixLettersAndMapsRowsBothWays) {
    CLetterIndexWnd strip(page, nullptr, {0, 0, 30, 520}, 0);
    for (int i = 0; i < 26; ++i) EXPECT_EQ(strip.GetLetterHeight(i), 20) << i;
    EXPECT_EQ(strip.GetLetterFontSize(), 23);
    strip.SetCounts(SomeCounts().data());
    EXPECT_EQ(strip.GetTotal(), 18);
    struct {
        int row, y;
    } both[] = {{0, 0}, {2, 0}, {3, 0}, {8, 10}, {13, 500}, {17, 516}};
    for (const auto& c : both) EXPECT_EQ(strip.RowToY(c.row), c.y) << c.row;
    EXPECT_EQ(strip.RowToY(18), 520);  // after every row: the end of the last letter with rows
    EXPECT_EQ(strip.YToRow(-5), 0);
    EXPECT_EQ(strip.YToRow(10), 8);
    EXPECT_EQ(strip.YToRow(25), 13);   // "B" has no rows: the first row of the next letter with some
    EXPECT_EQ(strip.YToRow(510), 15);
    EXPECT_EQ(strip.YToRow(600), 17);  // below the strip: the last row

    const std::vector<std::int32_t> none(27, 0);
    strip.SetCounts(none.data());
    for (int y : {0, 100, 519}) EXPECT_EQ(strip.YToRow(y), -1) << y;
    for (int row : {0, 5}) EXPECT_EQ(strip.RowToY(row), 520) << row;
}

TEST_F(LetterIndexTest, ADragScrollsThroughEachLettersRowsAndTheHighlightFollowsTheView) {
    CLetterIndexWnd* strip = nullptr;
    CArtistList* list = MakeArtists([&](CArtistList* l) { return strip = new CLetterIndexWnd(page, l, {400, 0, 30, 26 * 18}, 0); });
    ASSERT_EQ(strip->GetTotal(), 80);
    // The counts: one non-letter, three under A, three under B, two under C, one under D, seventy under Z.
    EXPECT_EQ(strip->GetCounts()[1], 3);
    EXPECT_EQ(strip->GetCounts()[26], 70);
    PaintAll();
    const CQMRect first = strip->GetHighlight();
    EXPECT_EQ(first.y, 0);
    EXPECT_GE(first.height, 30);  // at least three times metric 9
    const std::uint16_t lit = ToRGB565(BlendColorPercent(CTheme::CurrentColour(3), CTheme::CurrentColour(48), 50));
    const auto at = [&](int y) { return ScreenAt(strip->ToScreenX(2), strip->ToScreenY(y)); };
    EXPECT_EQ(at(first.height / 2), lit);
    ASSERT_LT(first.height + 4, 26 * 18);
    EXPECT_NE(at(first.height + 4), lit);  // just below it, still on the strip

    // Pen down on "Z" and along it: the rows of Z in proportion.
    const int zTop = 25 * 18;
    std::vector<int> rows;
    ASSERT_EQ(strip->OnPenDown(strip->ToScreenX(5), zTop, 1), 1);
    for (int dy = 0; dy < 18; dy += 6) {
        strip->OnPenMove(strip->ToScreenX(5), zTop + dy, 1);
        rows.push_back(list->GetFirstVisibleIndex());
    }
    strip->OnPenUp(0, 0, 0);
    EXPECT_LE(std::abs(list->GetScrollPos() - list->GetItemAt(rows.back())->top), 30);
    EXPECT_EQ(rows.front(), 9);  // row 10, the first of Z, at the top; row 9 shows its last pixel
    EXPECT_LT(rows[0], rows[1]);
    EXPECT_LT(rows[1], rows[2]);
    // At the end of the strip the highlight is cut at the strip's bottom.
    EXPECT_GT(strip->GetHighlight().y, first.y);
    EXPECT_EQ(strip->GetHighlight().y + strip->GetHighlight().height, 26 * 18);
    // Moved on the screen at once: lit at its new place, plain at its old.
    EXPECT_EQ(at(26 * 18 - 10), lit);
    EXPECT_NE(at(first.height / 2), lit);
    // A touch beside the strip is not its.
    EXPECT_EQ(strip->OnPenDown(10, 10, 1), 0);
}

class AlphaJumpTest : public LetterIndexTest {
protected:
    CArtistList* MakeControl(CAlphaJumpWnd** control) {
        return MakeArtists([&](CArtistList* l) { return *control = new CAlphaJumpWnd(page, l, {700, 0, 60, 300}, 0); });
    }
    void Open(CAlphaJumpWnd* control) {
        Animated([control] { control->SendCommand(CAlphaJumpWnd::kCommandOpen); });
    }
    // Time for the list's glide.
    void Glide() {
        for (int t = 0; t < 80; ++t) {
            clock.Advance(10);
            wnd->OnIdle(0);
        }
    }
};

TEST_F(AlphaJumpTest, RowsAndStripPositionsMapThroughTheCounts) {
    const std::vector<std::int32_t> counts = SomeCounts();
    CAlphaJumpPopup popup(wnd, {0, 100, 540, 160}, nullptr, nullptr, counts.data(), 0, 4);
    EXPECT_EQ(popup.GetCellWidth(), 20);
    EXPECT_EQ(popup.GetMargin(), 0);
    EXPECT_EQ(popup.RowToX(8), 30);
    popup.XToRow(30);
    EXPECT_EQ(popup.GetCentreRow(), 8);
    popup.XToRow(0);  // the very left: the band starts at row 0
    EXPECT_EQ(popup.GetCentreRow(), 2);
    EXPECT_EQ(popup.GetFirstX(), popup.RowToX(0));
    popup.XToRow(45);  // "B" has no rows: the first row of the next letter with some
    EXPECT_EQ(popup.GetCentreRow(), 13);
    EXPECT_EQ(popup.RowToX(18), 540);

    CAlphaJumpPopup wide(wnd, {0, 100, 800, 160}, nullptr, nullptr, counts.data(), 0, 4);
    EXPECT_EQ(wide.GetCellWidth(), 29);
    EXPECT_EQ(wide.GetMargin(), 8);
    wide.XToRow(799);  // right of the last cell: the last row
    EXPECT_EQ(wide.GetCentreRow(), 17);
    EXPECT_EQ(wide.GetFontSize() > 0 && wide.GetFontSize() <= 40, true);
}

TEST_F(AlphaJumpTest, UpAndDownPageTheListAndTheDownButtonAloneIsRounded) {
    CAlphaJumpWnd* control = nullptr;
    CArtistList* list = MakeControl(&control);
    EXPECT_EQ(control->GetUpButton()->GetCornerRadius(), 0);
    EXPECT_EQ(control->GetJumpButton()->GetCornerRadius(), 0);
    EXPECT_EQ(control->GetDownButton()->GetCornerRadius(), 9);
    EXPECT_EQ(control->GetJumpButton()->GetText(), CQMString("A-Z"));
    control->SendCommand(CAlphaJumpWnd::kCommandDown);
    Glide();
    const int down = list->GetScrollPos();
    EXPECT_GT(down, 0);
    control->SendCommand(CAlphaJumpWnd::kCommandUp);
    Glide();
    EXPECT_LT(list->GetScrollPos(), down);
}

TEST_F(AlphaJumpTest, TheStripOpensOverTheFullWidthTheBandFollowsTheFingerAndTheLiftCentresTheRow) {
    CAlphaJumpWnd* control = nullptr;
    CArtistList* list = MakeControl(&control);
    PaintAll();
    Open(control);
    CAlphaJumpPopup* popup = control->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), popup);
    EXPECT_EQ(popup->GetScreenRect().x, 0);
    EXPECT_EQ(popup->GetWidth(), 800);
    EXPECT_GE(popup->GetHeight(), 160);
    EXPECT_EQ(popup->GetCentreRow(), (list->GetFirstVisibleIndex() + list->GetLastVisibleIndex()) / 2);
    Glide();
    EXPECT_EQ(popup->GetBandOpacity(), 100);

    // Down in the cell of "Z", along to its end: the band goes with the finger.
    const int y = popup->GetScreenRect().y + 60;
    const int zCell = popup->GetMargin() + 26 * popup->GetCellWidth();
    ASSERT_EQ(popup->OnPenDown(zCell + 2, y, 1), 1);
    const int firstX = popup->GetFirstX();
    popup->OnPenMove(zCell + popup->GetCellWidth() - 2, y, 1);
    EXPECT_GT(popup->GetFirstX(), firstX);
    const int centre = popup->GetCentreRow();
    EXPECT_GT(centre, 60);
    Animated([&] { popup->OnPenUp(zCell, y, 0); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(control->GetPopup(), nullptr);
    Glide();
    EXPECT_LE(list->GetFirstVisibleIndex(), centre);
    EXPECT_GE(list->GetLastVisibleIndex(), centre);
    EXPECT_GT(list->GetFirstVisibleIndex(), 40);
}

TEST_F(AlphaJumpTest, APopupClosedWithoutATouchLeavesTheListWhereItWas) {
    CAlphaJumpWnd* control = nullptr;
    CArtistList* list = MakeControl(&control);
    PaintAll();
    Open(control);
    ASSERT_NE(control->GetPopup(), nullptr);
    Animated([this] { wnd->ClosePopup(1); });
    Glide();
    EXPECT_EQ(list->GetScrollPos(), 0);
    EXPECT_EQ(control->GetPopup(), nullptr);
}

}  // namespace
}  // namespace librarytest
