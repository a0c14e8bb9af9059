#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "brevant/ui/listwnd.h"
#include "brevant/ui/tests/windowhostfixture.h"

namespace listtest {

// Rows painted plainly: each row one colour from its index, with a black line at its top, so a
// row is recognisable on the screen's pixels.
class TestList : public CListWnd {
public:
    TestList(CQMWindow* parent, const CQMRect& rect) : CListWnd(parent, rect, 700, 1) {
        SetFaceColor(RGB(0, 0, 64));
    }
    static COLORREF RowColour(int index) { return RGB((index * 37) & 0xF8, (index * 91) & 0xFC, 0x80 | (index & 0x78)); }
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override {
        const COLORREF colour = item->state ? RGB(item->state, 0, 0) : RowColour(item->index);
        dc->FillRect(colour, 2, top, m_width - 4, bottom - top + 1);
        dc->FillRect(RGB(0, 0, 0), 2, top, m_width - 4, 1);
        if (IsSelected(item) && item->rowButtonsShown) DrawRowButtons(dc, item, GetItemRect(item), 0);
    }
    int GetRowButtonInset(CListItem*) override { return inset; }
    int IsItemHittable(CListItem* item) override { return item->index != refused; }
    void SetReady(int on) override {
        readies.push_back(on);
        CListWnd::SetReady(on);
    }
    int refused = -1;
    int inset = 0;
    std::vector<int> readies;
};

// The list's parent: notes the commands that reach it and what the list reads meanwhile.
class Owner : public CQMWindow {
public:
    explicit Owner(CQMWindow* parent) : CQMWindow(parent, {0, 0, 320, 240}, kKindPlain) {}
    int OnCommand(int id, int) override {
        commands.push_back(id);
        selectedDuring.push_back(list ? list->GetSelectedIndex() : -2);
        return 1;
    }
    TestList* list = nullptr;
    std::vector<int> commands;
    std::vector<int> selectedDuring;
};

class ListWndTest : public hosttest::HostTest {
protected:
    void Make(int rows, int height = 200, std::uint32_t style = 0) {
        MakeHost(320, 240);
        owner = new Owner(host.get());
        host->AddChild(owner);
        // Commands sent through the list's parent reach the owner above it.
        auto* panel = new CQMWindow(owner, {0, 0, 320, 240}, CQMWindow::kKindPlain);
        owner->AddChild(panel);
        list = new TestList(panel, {10, 20, 200, height});
        panel->AddChild(list);
        owner->list = list;
        list->SetListStyle(style, 1);
        list->SetFontSize(20);
        list->SetTextHeight(24);
        list->SetRowHeight(24);
        for (int i = 0; i < rows; ++i) list->AddItem(new CListItem(i));
        PaintAll();
    }
    int X(int x) const { return list->ToScreenX(x); }
    int Y(int y) const { return list->ToScreenY(y); }
    void Idle(int passes = 1) {
        for (int i = 0; i < passes; ++i) host->OnIdle(0);
    }
    void Tap(int x, int y, int keys = 1) {
        host->OnPenDown(X(x), Y(y), keys);
        host->OnPenUp(X(x), Y(y), 0);
    }
    // The finger goes down at y, moves to each y in turn, 10 ms apart, and lifts at the last.
    void Drag(int y0, const std::vector<int>& ys) {
        host->OnPenDown(X(50), Y(y0), 1);
        for (int y : ys) {
            clock.Advance(10);
            host->OnPenMove(X(50), Y(y), 1);
        }
        host->OnPenUp(X(50), Y(ys.back()), 0);
    }
    // Scrolls by step from position 200 of the painted list: true when the screen then shows what a
    // full repaint shows.
    bool ScrollStepMatchesRepaint(int step) {
        list->SetScrollPos(200);
        PaintAll();
        {
            CQMDC dc(list);
            list->ScrollTo(&dc, 200 + step);
        }
        const auto scrolled = ListPixels();
        PaintAll();
        return scrolled == ListPixels();
    }
    std::vector<std::uint16_t> ListPixels() {
        std::vector<std::uint16_t> pixels;
        for (int y = 0; y < list->GetHeight(); ++y) {
            auto* row = reinterpret_cast<const std::uint16_t*>(Screen().Row(Y(y)));
            for (int x = 0; x < list->GetWidth(); ++x) pixels.push_back(row[X(x)]);
        }
        return pixels;
    }

    Owner* owner = nullptr;
    TestList* list = nullptr;
};

}  // namespace listtest
