#include "brevant/ui/qmwindow.h"

#include <gtest/gtest.h>

#include "brevant/ui/tests/windowhostfixture.h"

namespace {

using hosttest::Log;
using hosttest::Probe;

// A window that notes the commands, timers and idle passes it gets.
class Listener : public CQMWindow {
public:
    Listener(CQMWindow* parent, const CQMRect& rect, Log& log, std::string name, int takes = 0)
        : CQMWindow(parent, rect, kKindPlain), m_log(log), m_name(std::move(name)), m_nTakes(takes) {
        if (parent) parent->AddChild(this);
    }
    int OnCommand(int id, int fromChild) override {
        m_log.push_back(m_name + " command " + std::to_string(id) + (fromChild ? " up" : ""));
        return id == m_nTakes;
    }
    void OnTimer() override { m_log.push_back(m_name + " timer"); }
    int OnIdle(int busy) override {
        m_log.push_back(m_name + " idle");
        return idleAnswer ? idleAnswer : CQMWindow::OnIdle(busy);
    }

    int idleAnswer = 0;

private:
    Log& m_log;
    std::string m_name;
    int m_nTakes;
};

class Tree : public hosttest::HostTest {
protected:
    CQMWindow root{nullptr, {0, 0, 320, 240}, CQMWindow::kKindPlain};
};

TEST_F(Tree, PenEventsGoFirstToLastAndTheFirstTakerWins) {
    auto* first = new Probe(&root, {0, 0, 100, 100}, 0, log, "first");
    auto* second = new Probe(&root, {0, 0, 100, 100}, 0, log, "second");
    root.AddChild(first);
    root.AddChild(second);
    EXPECT_EQ(root.OnPenDown(10, 10, 1), 1);
    first->takesPen = false;
    EXPECT_EQ(root.OnPenUp(10, 10, 0), 1);
    first->Show(0, 0);
    EXPECT_EQ(root.OnPenMove(10, 10, 1), 1);
    second->takesPen = false;
    EXPECT_EQ(root.OnPenMove(10, 10, 1), 0);
    EXPECT_EQ(log, (Log{"first down", "first up", "second up", "second move", "second move"}));
}

TEST_F(Tree, CommandsWalkUpUntilTakenAndNoneAnswersItself) {
    auto* bar = new Listener(&root, {0, 0, 10, 10}, log, "bar", 42);
    auto* button = new Listener(bar, {0, 0, 5, 5}, log, "button");
    EXPECT_EQ(button->SendCommand(42), bar);
    EXPECT_EQ(button->SendCommand(7), &root);  // nobody takes it: the walk ends at the root
    EXPECT_EQ(button->SendCommand(CQMWindow::kNoCommand), button);
    EXPECT_EQ(log, (Log{"bar command 42 up", "bar command 7 up"}));
    log.clear();
    bar->BroadcastCommand(42);  // from the bar (to the root) and from the button (to the bar)
    EXPECT_EQ(log, (Log{"bar command 42 up"}));
}

TEST_F(Tree, IdlePassFiresTimersStrictlyAfterTheirIntervalAcrossTheWrap) {
    clock.SetTick(0xFFFFFF00u);
    auto* timed = new Listener(&root, {0, 0, 10, 10}, log, "timed");
    timed->SetTimer(100);
    clock.Advance(100);
    root.OnIdle(0);
    clock.Advance(0x100);  // 356 ms since construction across the wrap: 355 counted
    root.OnIdle(0);
    clock.Advance(100);
    root.OnIdle(0);  // exactly the interval: not yet
    clock.Advance(1);
    root.OnIdle(0);
    EXPECT_EQ(log, (Log{"timed idle", "timed timer", "timed idle", "timed idle", "timed timer", "timed idle"}));
}

TEST_F(Tree, ATimerOfAnOldWindowFiresOnTheNextPass) {
    auto* timed = new Listener(&root, {0, 0, 10, 10}, log, "timed");
    clock.Advance(5000);
    timed->SetTimer(100);
    root.OnIdle(0);
    EXPECT_EQ(log, (Log{"timed timer", "timed idle"}));
}

TEST_F(Tree, MinusOneStopsTheIdlePass) {
    auto* first = new Listener(&root, {0, 0, 10, 10}, log, "first");
    new Listener(&root, {0, 0, 10, 10}, log, "second");
    EXPECT_EQ(root.OnIdle(0), 0);
    first->idleAnswer = 2;
    EXPECT_EQ(root.OnIdle(0), 1);
    first->idleAnswer = -1;
    log.clear();
    EXPECT_EQ(root.OnIdle(0), -1);
    EXPECT_EQ(log, Log{"first idle"});
    EXPECT_EQ(root.OnIdle(-1), -1);
}

TEST_F(Tree, ShowKeepsHiddenChildrenHiddenUnlessForced) {
    auto* panel = new Listener(&root, {0, 0, 10, 10}, log, "panel");
    auto* kept = new Listener(panel, {0, 0, 5, 5}, log, "kept");
    auto* plain = new Listener(panel, {0, 0, 5, 5}, log, "plain");
    kept->Show(0, 0);
    kept->SetKeepHidden(1);
    panel->Show(0, 0);
    EXPECT_FALSE(plain->IsShown());
    panel->Show(1, 0);
    EXPECT_TRUE(plain->IsShown());
    EXPECT_FALSE(kept->IsShown());
    kept->Show(1, 0);
    EXPECT_FALSE(kept->IsShown());
    kept->Show(1, 1);
    EXPECT_TRUE(kept->IsShown());
}

TEST_F(Tree, EnableFollowsEachWindowsOwnWish) {
    auto* panel = new Listener(&root, {0, 0, 10, 10}, log, "panel");
    auto* willing = new Listener(panel, {0, 0, 5, 5}, log, "willing");
    auto* unwilling = new Listener(panel, {0, 0, 5, 5}, log, "unwilling");
    auto* deep = new Listener(willing, {0, 0, 2, 2}, log, "deep");
    unwilling->SetSelfEnabled(0);
    panel->Enable(0, 0);
    EXPECT_FALSE(willing->IsEnabled());
    EXPECT_FALSE(deep->IsEnabled());
    EXPECT_FALSE(unwilling->IsEnabled());
    panel->Enable(1, 0);
    EXPECT_TRUE(willing->IsEnabled());
    EXPECT_TRUE(deep->IsEnabled());
    EXPECT_FALSE(unwilling->IsEnabled());
}

TEST_F(Tree, AddingAChildTwiceIsReportedAndChangesNothing) {
    auto* child = new Listener(&root, {0, 0, 10, 10}, log, "child");
    root.AddChild(child);
    root.AddChildFirst(child);
    EXPECT_TRUE(debug.Contains(u"A: qmwindow(line 1405)"));
    EXPECT_TRUE(debug.Contains(u"A: qmwindow(line 419)"));
    EXPECT_EQ(root.GetFirstChild(), child);
    EXPECT_EQ(child->GetNextSibling(), nullptr);
    root.RemoveChild(child);
    EXPECT_EQ(root.GetFirstChild(), nullptr);
    delete child;
}

TEST_F(Tree, FindContainerForRectTakesTheDeepestHolder) {
    auto* left = new Listener(&root, {0, 0, 100, 240}, log, "left");
    auto* right = new Listener(&root, {100, 0, 220, 240}, log, "right");
    auto* box = new Listener(right, {20, 20, 50, 50}, log, "box");
    CQMRect rect(130, 30, 10, 10);
    EXPECT_EQ(CQMWindow::FindContainerForRect(&root, rect, root.GetFirstChild()), box);
    EXPECT_EQ(rect, CQMRect(10, 10, 10, 10));
    CQMRect across(90, 0, 20, 10);
    EXPECT_EQ(CQMWindow::FindContainerForRect(&root, across, left), &root);
    EXPECT_EQ(across, CQMRect(90, 0, 20, 10));
    CQMRect edge(100, 0, 220, 240);  // edges included
    EXPECT_EQ(CQMWindow::FindContainerForRect(&root, edge, left), right);
}

TEST_F(Tree, TextLineBreaksAndGeometry) {
    auto* label = new Listener(&root, {10, 20, 30, 40}, log, "label");
    auto* inner = new Listener(label, {1, 2, 3, 4}, log, "inner");
    label->SetText(CQMString("a\\nb"), 0, 0);
    EXPECT_TRUE(label->GetText() == CQMString("a\nb"));
    EXPECT_TRUE(label->TestStyle(CQMWindow::kStyleLineBreaks));
    EXPECT_EQ(inner->GetScreenRect(), CQMRect(11, 22, 3, 4));
    EXPECT_EQ(root.GetRectIn(label, inner), CQMRect(1, 2, 3, 4));
    EXPECT_EQ(root.GetRectIn(&root, inner), CQMRect(11, 22, 3, 4));
    EXPECT_EQ(root.GetRectIn(inner, label), CQMRect(10, 20, 30, 40));  // not on the chain: root coordinates
    EXPECT_EQ(label->GetCenteredRect(11, 11), CQMRect(10, 15, 11, 11));
    EXPECT_EQ(label->HitTest(39, 59), 1);
    EXPECT_EQ(label->HitTest(40, 59), 0);
}

TEST_F(Tree, ButtonShapeComesFromTheThemeClamped) {
    theme.SetMetric(3, 30);  // button corner radius
    theme.SetMetric(0, 2);   // edge
    theme.SetMetric(1, 255); // no bevel
    CQMWindow button(nullptr, {0, 0, 40, 20}, CQMWindow::kKindButton);
    EXPECT_EQ(button.GetCornerRadius(), 9);  // half the height less one
    EXPECT_EQ(button.GetEdgeWidth(), 2);
    EXPECT_EQ(button.GetBevelWidth(), 0);
    EXPECT_EQ(button.GetFaceColor(), theme.Colour(0));
    EXPECT_EQ(button.GetFontSize(), theme.Metric(2));
    EXPECT_EQ(button.MakeRound(), 20);
    EXPECT_EQ(button.GetCornerRadius(), 9);
    EXPECT_EQ(button.GetEdgeWidth(), 4);
}

}  // namespace
