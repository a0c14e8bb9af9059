// The keypad window classes as the keypads behind the simulated converter take their drawing:
// redraws, texts cut to the width, the looks of each screen class, buttons, lists with their
// selected row's actions and paging keys, progress bars, page indicators and stack windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadscreenfixture.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukohighlightwindow.h"
#include "drivers/korbixdrv/ukoiconwindow.h"
#include "drivers/korbixdrv/ukolistwnd.h"
#include "drivers/korbixdrv/ukopageindicator.h"
#include "drivers/korbixdrv/ukoprogress.h"
#include "drivers/korbixdrv/ukostackwindow.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/runtime/calllog.h"

namespace {

using Commands = std::vector<std::string>;
using qmtest::MarkedPage;

class KeypadWindows : public qmtest::KeypadScreenTest {
protected:
    Commands Painted(CUKOQM* keypad, CUKOWindow& window) {
        return Drawn(keypad, [&](CBroadcastMessageSet& set) {
            window.Paint(set);
            set.End();
        });
    }
};

// A list that writes down the actions pressed on its rows.
class ActionList : public CUKOListWnd {
public:
    using CUKOListWnd::CUKOListWnd;
    void OnAction(const CUKORowAction& action) override { actions.push_back(action.id); }
    std::vector<int> actions;
};

// A window that says which commands it was given.
class Listener : public CUKOWindow {
public:
    using CUKOWindow::CUKOWindow;
    bool OnCommand(int id, bool pressed) override {
        commands.push_back(std::to_string(id) + (pressed ? " down" : " up"));
        return true;
    }
    std::vector<std::string> commands;
};

std::unique_ptr<ActionList> ListOf(CUKOQM* keypad, const CQMRect& rect, int n) {
    auto list = std::make_unique<ActionList>(keypad, rect, -1);
    for (int i = 0; i < n; ++i) list->AddItem(std::make_unique<CUKOListItem>(CUKOWindow::NumberText(i)));
    return list;
}

TEST_F(KeypadWindows, ARedrawIsASetOfItsOwnAndATextIsCutToTheWidth) {
    CUKOTextWindow text(large, CQMRect(10, 50, 50, 20), -1, 0xFFFFFF, 16);
    EXPECT_EQ(text.FontSize(), 20);
    text.SetText(CQMString("ABCDEFGHIJ"), false);
    // Seven glyphs of 7 pixels fit in 50.
    EXPECT_EQ(Sent(large, [&] { text.Redraw(); }), (Commands{"fill 10,50-59,69 000000", Font(large), "text 10,50 FFFFFF 'ABCDEFG'", "end"}));
    EXPECT_TRUE(text.WasPainted());
    // Hidden, its redraw only clears its place.
    EXPECT_EQ(Sent(large, [&] { text.SetVisible(false, true); }), (Commands{"fill 10,50-59,69 000000", "end"}));
    EXPECT_FALSE(text.SetVisible(false, true));
    // Sizes above 40 go in steps of ten, up to 80.
    for (auto [size, drawn] : {std::pair{40, 40}, {45, 40}, {57, 50}, {85, 80}, {120, 80}}) {
        CUKOTextWindow sized(large, CQMRect(0, 0, 100, 100), size, 0xFFFFFF, 18);
        Painted(large, sized);
        EXPECT_EQ(sized.FontSize(), drawn) << size;
    }
}

TEST_F(KeypadWindows, HighlightsLookAsTheScreenClassWants) {
    struct Case {
        bool largeScreen, lit;
        Commands commands;
    };
    const CQMRect rect(10, 20, 100, 30);
    for (const Case& c : {Case{true, true, {"shade 10,20-109,49 3C2828 4 4 255 255", "shade 10,20-109,49 1E0000 4 4 0 255", "end"}},
                          Case{true, false, {"shade 10,20-109,49 1E0000 4 4 255 255", "shade 10,20-109,49 462828 4 4 0 255", "end"}},
                          Case{false, true, {"shade 10,20-109,49 8C6464 0 0 128 32", "end"}},
                          Case{false, false, {"shade 10,20-109,49 8C6464 0 0 32 128", "end"}}}) {
        CUKOQM* keypad = c.largeScreen ? large : small;
        CUKOHighlightWindow highlight(keypad, rect, c.lit);
        Commands drawn = Painted(keypad, highlight);
        EXPECT_EQ(drawn, c.commands) << c.largeScreen << c.lit;
    }
}

TEST_F(KeypadWindows, IconsAreCentredByTheirPicturesSize) {
    CUKOIconWindow icon(large, CQMRect(100, 50, 40, 40), 4, CQMString("ZONE_MUTE"));
    EXPECT_EQ(Painted(large, icon), (Commands{"picture 96,58 " + Address(large, 4, "ZONE_MUTE"), "end"}));
    EXPECT_FALSE(icon.SetPicture(CQMString("zone_mute"), true));
    EXPECT_TRUE(icon.SetPicture(CQMString("NOT THERE"), false));
    EXPECT_EQ(Painted(large, icon), (Commands{"end"}));
}

TEST_F(KeypadWindows, ButtonsLooksAndPresses) {
    MarkedPage page(*large, CUKOQMPage::kHome);
    Listener listener(large, CQMRect(0, 0, 1, 1));
    CUKOButton button(large, CQMRect(20, 60, 60, 30), CQMString("OK"), &page, 5, &listener);
    const std::string gloss = "shade 21,61-78,75 FFFFFF 4 4 60 50";
    EXPECT_EQ(Painted(large, button), (Commands{"shade 20,71-79,89 FFFFFF 0 5 0 50", "shade 21,61-78,88 000000 4 4 255 255", Font(large),
                                                "text 43,65 FFFFFF 'OK'", gloss, "end"}));
    button.SetLatched(true, false);
    EXPECT_TRUE(Has(Painted(large, button), "shade 21,61-78,88 FF0000 4 4 25 100"));
    // Pressed, even while hidden: the press is drawn and goes to the page, then the listener.
    button.SetVisible(false, false);
    const Commands pressed = Sent(large, [&] { EXPECT_TRUE(button.OnPenDown(30, 70)); });
    EXPECT_EQ(pressed, (Commands{"fill 20,60-79,89 000000", "end"}));
    button.SetVisible(true, false);
    EXPECT_TRUE(Has(Painted(large, button), "shade 21,61-78,88 FF0000 4 4 255 150"));
    EXPECT_TRUE(button.OnPenUp());
    EXPECT_FALSE(button.OnPenUp());
    EXPECT_FALSE(button.OnPenDown(19, 70));
    EXPECT_EQ(page.commands, (std::vector<std::string>{"5 down", "5 up"}));
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"5 down", "5 up"}));
    // A command the page takes stops there.
    CUKOButton taken(large, CQMRect(0, 0, 10, 10), CQMString(), &page, MarkedPage::kTakenCommand, &listener);
    EXPECT_TRUE(taken.OnPenDown(5, 5));
    EXPECT_EQ(listener.commands.size(), 2u);
    // A frame button is flat and has no gloss.
    CUKOButton back(large, CQMRect(0, 0, 50, 35), CQMString(), &page, 2000, nullptr);
    back.SetFrame(true);
    EXPECT_EQ(Painted(large, back), (Commands{"shade 2,2-47,32 5A141E 1 1 255 255", "shade 2,2-47,32 78143C 1 1 0 255", "end"}));
    EXPECT_TRUE(back.OnPenDown(1, 1));
    EXPECT_EQ(Painted(large, back), (Commands{"shade 2,2-47,32 5A3C3C 1 1 255 255", "shade 2,2-47,32 C8A0A0 1 1 0 255", "end"}));
}

TEST_F(KeypadWindows, ListRowsComeFromTheScreenClass) {
    struct Case {
        CUKOQM* keypad;
        int height, rowHeight, rows;
    };
    for (const Case& c : {Case{small, 176, 22, 8}, Case{large, 240, 34, 7}, Case{large, 20, 20, 1}}) {
        CUKOListWnd list(c.keypad, CQMRect(0, 0, 100, c.height), -1);
        EXPECT_EQ(list.RowHeight(), c.rowHeight) << c.height;
        EXPECT_EQ(list.VisibleRows(), c.rows) << c.height;
    }
}

TEST_F(KeypadWindows, ASelectedRowOfTwoHeightsShowsItsActionsFromTheRight) {
    // Rows of 34 pixels, 4 on the list.
    auto list = ListOf(large, CQMRect(0, 35, 220, 136), 6);
    list->AddRowAction({1000, CQMString("Play"), 0x008000});
    list->AddRowAction({1001, CQMString("Add"), 0x000080});
    list->SetSelectedRowSpan(2);
    const Commands selected = Sent(large, [&] { list->Select(1); });
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front(), "fill 0,35-219,170 000000");
    EXPECT_TRUE(Has(selected, "shade 0,69-219,136 640000 4 4 75 200"));
    // The first action in the right column of the row's second height, the next to its left.
    EXPECT_TRUE(Has(selected, "shade 112,102-216,133 008000 4 4 255 255"));
    EXPECT_TRUE(Has(selected, "shade 3,102-107,133 000080 4 4 255 255"));
    EXPECT_TRUE(Has(selected, "text 4,42 FFFFFF '0'"));
    // The scroll indicator: 4 of 6 rows shown.
    EXPECT_TRUE(Has(selected, "shade 214,37-217,168 504B46 1 1 255 255"));
    EXPECT_TRUE(Has(selected, "shade 214,37-217,124 C8C8C8 1 1 255 255"));
    // A press on an action's column passes the action and keeps the selection.
    EXPECT_TRUE(list->OnPenDown(200, 110));
    EXPECT_TRUE(list->OnPenDown(50, 110));
    EXPECT_EQ(list->actions, (std::vector<int>{1000, 1001}));
    EXPECT_EQ(list->Selected(), 1);
    // The row after it lies under its second height.
    EXPECT_TRUE(list->OnPenDown(50, 140));
    EXPECT_EQ(list->Selected(), 2);
    // An action cleared from the row's mask is not offered.
    list->Item(2)->SetActionMask(2);
    EXPECT_TRUE(list->OnPenDown(200, 144));
    EXPECT_EQ(list->actions.size(), 2u);
}

TEST_F(KeypadWindows, APressBesideTheRowsSelectsNothing) {
    // Two rows centred in a list of four.
    auto list = ListOf(large, CQMRect(0, 35, 220, 136), 2);
    EXPECT_TRUE(list->OnPenDown(50, 165));
    EXPECT_TRUE(list->OnPenDown(50, 40));
    EXPECT_EQ(list->Selected(), -1);
    EXPECT_TRUE(list->OnPenDown(50, 35 + 34 + 40));
    EXPECT_EQ(list->Selected(), 1);
    list->SetCentreRows(false);
    EXPECT_TRUE(list->OnPenDown(50, 35 + 3 * 34));
    EXPECT_EQ(list->Selected(), 1);
}

TEST_F(KeypadWindows, ListKeysPageAScreenfulAndRepeatWhileTheKeypadKeepsUp) {
    auto list = ListOf(large, CQMRect(0, 35, 220, 136), 14);
    // Keys other than up and down are taken and do nothing.
    EXPECT_EQ(list->OnKey(5), 1);
    EXPECT_EQ(list->Top(), 0);
    EXPECT_EQ(list->OnKey(CUKOListWnd::kUp), 1);
    EXPECT_EQ(list->Top(), 0);
    EXPECT_EQ(list->OnKey(CUKOListWnd::kDown), 1);
    EXPECT_EQ(list->Top(), 4);
    // Held: while the keypad still takes a drawing, the list waits.
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    Advance(300);
    list->Redraw();
    ASSERT_TRUE(large->IsBusy());
    list->Tick();
    EXPECT_EQ(list->Top(), 4);
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    list->Tick();
    EXPECT_EQ(list->Top(), 8);
    // Then every 100 ms, up to the last screenful.
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    list->Tick();
    EXPECT_EQ(list->Top(), 8);
    Advance(100);
    list->Tick();
    EXPECT_EQ(list->Top(), 10);
    // Released, it stops.
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    list->OnKey(CUKOListWnd::kUp);
    EXPECT_EQ(list->Top(), 6);
    EXPECT_FALSE(list->OnPenUp());
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    Advance(1000);
    list->Tick();
    EXPECT_EQ(list->Top(), 6);
    // The screenful that holds a row comes up, the last one filled.
    list->ShowRow(5);
    EXPECT_EQ(list->Top(), 4);
    list->ShowRow(13);
    EXPECT_EQ(list->Top(), 10);
    // The text column of a list in the font's own size: as wide as its widest text.
    CUKOListWnd sized(large, CQMRect(0, 35, 220, 136), 16);
    for (const char* text : {"Den", "Kitchen"}) sized.AddItem(std::make_unique<CUKOListItem>(CQMString(text)));
    sized.FitTextColumn();
    EXPECT_EQ(sized.TextColumn(), 7 * kGlyphWidth);
}

TEST_F(KeypadWindows, ProgressBarsAndPageIndicators) {
    CUKOProgress progress(large, CQMRect(10, 100, 200, 20));
    progress.SetPercent(3, false);
    EXPECT_EQ(progress.FilledWidth(), 10);
    progress.SetLabel(CQMString("Hi"), false);
    EXPECT_EQ(Painted(large, progress), (Commands{"shade 10,100-209,119 321414 5 5 255 255", "shade 10,100-19,119 FFFFFF 5 5 50 150",
                                                  Font(large), "text 103,100 FFFFFF 'Hi'", "end"}));
    progress.SetPercent(0, false);
    EXPECT_EQ(Painted(large, progress).size(), 4u);
    // Three pages in a 10-pixel column 100 high: marks 10 high in a column of 38, centred.
    CUKOPageIndicator indicator(large, CQMRect(0, 40, 10, 100), 3);
    indicator.SetCurrent(1, false);
    EXPECT_EQ(Painted(large, indicator), (Commands{"shade 0,72-9,81 504B46 4 4 255 255", "shade 0,84-9,93 C8C8C8 4 4 255 255",
                                                   "shade 0,96-9,105 504B46 4 4 255 255", "end"}));
    EXPECT_TRUE(Sent(large, [&] { indicator.SetCurrent(1, true); }).empty());
}

TEST_F(KeypadWindows, StackWindowsPushPopAndGoBackToTheirFirstView) {
    MarkedPage* page = ShowPage(large);
    ASSERT_NE(page, nullptr);
    page->CreateTitle(CQMString("Music"), CQMString());
    auto* stack = page->AddChild(std::make_unique<CUKOStackWindow>(large, CQMRect(0, 35, 220, 141)));
    stack->SetTitle(CQMString("Music"));
    auto artists = std::make_unique<CUKOStackWindow>(large, CQMRect(0, 35, 220, 141));
    artists->SetTitle(CQMString("Artists"));
    CUKOWindow* first = artists.get();
    stack->Push(nullptr, std::move(artists));
    EXPECT_EQ(page->TitleText()->Text(), CQMString("ARTISTS"));
    EXPECT_EQ(stack->Current(), first);
    page->ShowBackButton(true, stack);
    // Pushed over a window that is not current: reported, and the push goes on.
    auto albums = std::make_unique<CUKOStackWindow>(large, CQMRect(0, 35, 220, 141));
    albums->SetTitle(CQMString("Albums"));
    stack->Push(nullptr, std::move(albums));
    EXPECT_TRUE(Asserted("uko_windows", 1632));
    EXPECT_EQ(page->TitleText()->Text(), CQMString("ALBUMS"));
    stack->Push(stack->Current(), std::make_unique<CUKOWindow>(large, CQMRect(0, 35, 220, 141)));
    EXPECT_EQ(stack->Depth(), 1);
    // Back: released it is not taken; pressed it pops, and at the bottom builds the first view.
    EXPECT_FALSE(stack->OnCommand(2000, false));
    EXPECT_FALSE(stack->OnCommand(5, true));
    EXPECT_TRUE(stack->OnCommand(2000, true));
    EXPECT_EQ(page->TitleText()->Text(), CQMString("ALBUMS"));
    EXPECT_EQ(stack->Depth(), 0);
    EXPECT_NE(page->BackButton(), nullptr);
    EXPECT_TRUE(stack->OnCommand(2000, true));
    EXPECT_EQ(page->BackButton(), nullptr);
    EXPECT_EQ(stack->Current(), nullptr);
    EXPECT_EQ(stack->Children().size(), 1u);
    EXPECT_EQ(page->TitleText()->Text(), CQMString("MUSIC"));
    // The page key: nothing current, not taken; else the first view at once.
    EXPECT_EQ(stack->OnKey(2), 0);
    stack->Push(nullptr, std::make_unique<CUKOWindow>(large, CQMRect(0, 35, 220, 141)));
    page->ShowBackButton(true, stack);
    EXPECT_EQ(stack->OnKey(2), 1);
    EXPECT_EQ(page->BackButton(), nullptr);
    EXPECT_EQ(stack->Current(), nullptr);
    // A stack window that goes takes the page's back button with it.
    page->ShowBackButton(true, stack);
    page->DeleteChild(stack);
    EXPECT_EQ(page->BackButton(), nullptr);
}

}  // namespace
