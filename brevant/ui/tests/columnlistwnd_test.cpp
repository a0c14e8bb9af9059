#include "brevant/ui/columnlistwnd.h"

#include <gtest/gtest.h>

#include <numeric>

#include "brevant/ui/tests/textlistfixture.h"

namespace {

using textlisttest::kText;

class ColumnLists : public textlisttest::TextListTest {
protected:
    void SetUp() override {
        TextListTest::SetUp();
        theme.SetMetric(38, 20);  // title band
        theme.SetMetric(9, 6);    // corner radius
        theme.SetMetric(39, 6);   // before the first column
    }
    CColumnListWnd* MakeList(int columns, int width = 300) {
        list = Place(new CColumnListWnd(host.get(), {10, 10, width, 200}, columns, 700));
        list->SetTextHeight(24);
        list->SetRowHeight(24);
        return list;
    }
    int Sum() const {
        int sum = 0;
        for (int i = 0; i < list->GetColumnCount(); ++i) sum += list->GetColumnWidth(i);
        return sum;
    }
    CColumnListWnd* list = nullptr;
};

TEST_F(ColumnLists, WidthsStartEvenAndAreScaledToTheListOnTheFirstPaint) {
    MakeList(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->GetColumnWidth(i), 100);
    PaintAll();
    const int available = list->AvailableWidth();
    EXPECT_EQ(available, 300 - 6 - 2 * (6 + 4));
    EXPECT_EQ(list->GetColumnWidth(0), (100 * available + 150) / 300);
    EXPECT_EQ(Sum(), available);  // the last column takes the rest
    EXPECT_EQ(list->GetColumnX(1), 1 + list->GetColumnWidth(0));
}

TEST_F(ColumnLists, WidthsThatAreAllZeroStayAsTheyAre) {
    MakeList(2);
    list->SetColumnWidth(0, 0);
    list->SetColumnWidth(1, 0);
    list->ScaleColumnsToFit();
    EXPECT_EQ(list->GetColumnWidth(0), 0);
    EXPECT_EQ(list->GetColumnWidth(1), 0);
}

TEST_F(ColumnLists, ACellTooWideForItsColumnEndsInAnEllipsis) {
    MakeList(2);
    PaintAll();
    const int w = list->GetColumnWidth(0);
    // Glyphs are 10 pixels wide: a text that fits w - 5, and one character more.
    const int fits = (w - 5 - 1) / 10;
    CColumnListRow* row = list->AddRow();
    row->SetCell(0, CQMString(std::string(static_cast<std::size_t>(fits), 'a').c_str()));
    CColumnListRow* wide = list->AddRow();
    const std::string text(static_cast<std::size_t>(fits + 1), 'b');
    wide->SetCell(0, CQMString(text.c_str()));
    wide->SetCell(7, CQMString("ignored"));
    PaintAll();
    EXPECT_EQ(row->GetDisplayCell(0), row->GetCell(0));
    CQMString shown = wide->GetDisplayCell(0);
    EXPECT_EQ(shown.Right(3), CQMString("..."));
    EXPECT_LE(g_pFontServer->GetTextExtent(textlisttest::kFontSize, shown).width, w - 5);
    EXPECT_TRUE(wide->GetCell(7).IsEmpty());
}

TEST_F(ColumnLists, TheHeaderIsDrawnInTheTitleBandAndCellsInTheirColumns) {
    MakeList(2);
    list->SetColumnTitle(0, CQMString("abc"));
    list->SetColumnTitle(5, CQMString("nope"));  // outside the table: ignored
    list->SetColumnColour(1, RGB(255, 0, 255));
    list->AddRow()->SetCell(1, CQMString("abc"));
    PaintAll();
    EXPECT_GT(Count(list, {0, 0, list->GetWidth(), list->GetEffectiveTitleBand()}, ToRGB565(kText)), 0);
    const CQMRect row = list->GetItemRectAt(0);
    EXPECT_GT(Count(list, row, ToRGB565(RGB(255, 0, 255))), 0);
    EXPECT_EQ(Count(list, row, ToRGB565(kText)), 0);  // column 0 is empty
}

TEST_F(ColumnLists, DraggingTheHeaderResizesTheColumnOnItsLeft) {
    MakeList(3);
    list->SetHeaderHeight(30);
    PaintAll();
    const int w0 = list->GetColumnWidth(0);
    const int w1 = list->GetColumnWidth(1);
    const int w2 = list->GetColumnWidth(2);
    const int border = 4 + 6 + 6 + w0 + w1;  // the left edge of column 2 in the header
    host->OnPenDown(list->ToScreenX(border + 3), list->ToScreenY(10), 1);
    host->OnPenMove(list->ToScreenX(border - 17), list->ToScreenY(10), 1);
    EXPECT_EQ(list->GetColumnWidth(1), w1 - 20);
    EXPECT_EQ(list->GetColumnWidth(0), w0);
    EXPECT_GT(list->GetColumnWidth(2), w2);  // the last column takes what is left
    host->OnPenMove(list->ToScreenX(2), list->ToScreenY(10), 1);
    EXPECT_EQ(list->GetColumnWidth(1), CColumnListWnd::kMinColumnWidth);
    host->OnPenUp(list->ToScreenX(2), list->ToScreenY(10), 0);
    EXPECT_LE(Sum(), list->GetWidth());
}

TEST_F(ColumnLists, RemoveAllKeepsTheColumnsAndFitColumnsFollowsTheTexts) {
    MakeList(2);
    list->SetColumnTitle(0, CQMString("a"));
    list->SetColumnTitle(1, CQMString("abc"));
    list->AddRow()->SetCell(1, CQMString("abcdef"));
    list->FitColumns();
    // 10 and 60 pixels of text, scaled to the width there is.
    EXPECT_NEAR(list->GetColumnWidth(1), 6 * list->GetColumnWidth(0), 6);
    list->RemoveAll(1);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(Sum(), list->AvailableWidth());
    list->AddRow();
    PaintAll();  // a row without cells paints only its backdrop
}

TEST_F(ColumnLists, FitFontToTitlesShrinksTheFontToTheHeader) {
    theme.SetMetric(4, textlisttest::kFontSize);
    MakeList(2);
    list->SetColumnTitle(0, CQMString("abcdefghijklmnopqrstuvwxyz"));
    list->FitFontToTitles();
    EXPECT_EQ(list->GetFontSize(), textlisttest::kFontSize);  // no header height: nothing to fit to
    list->SetHeaderHeight(30);
    list->FitFontToTitles();
    EXPECT_EQ(list->GetFontSize(), textlisttest::kFontSize / 2);
}

}  // namespace
