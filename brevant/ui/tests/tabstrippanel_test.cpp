#include "brevant/ui/tabstrippanel.h"

#include <gtest/gtest.h>

#include "brevant/ui/choiceitem.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/tests/animationfixture.h"
#include "brevant/ui/tests/stripfixture.h"
#include "common/qmoblist.h"

namespace {

using striptest::kBand;

// Theme strip size: metric 24 + (metric 2 + 3) x 2 = 20 + 14.
constexpr int kStripSize = 34;

class TabStripPanel : public striptest::StripTest {
protected:
    CTabStripPanel* Make(const CQMRect& rect, std::uint32_t layoutFlags = 0, int radius = -1, int stripSize = 0) {
        auto* panel = new CTabStripPanel(owner, rect, radius, stripSize, 1, 0, 0, layoutFlags);
        owner->AddChild(panel);
        return panel;
    }
    // Entries as the pages make them: text, command, icon name, icon layout code, -, button flags.
    static void Add(CQMObList& list, const char* text, int command, const char* icon = "", int layout = -1,
                    int flags = 0) {
        list.AddTail(new CChoiceItem(CQMString(text), command, CQMString(icon), layout, 0, flags));
    }
};

TEST(ChoiceItem, TheShortFormLeavesTheSecondTextEmpty) {
    const CChoiceItem item(CQMString("Lights"), 7, 3);
    EXPECT_TRUE(item.m_strText == CQMString("Lights"));
    EXPECT_EQ(item.m_nValue, 7);
    EXPECT_TRUE(item.m_strSecondText.IsEmpty());
    EXPECT_EQ(item.m_nFirst, -1);
    EXPECT_EQ(item.m_nSecond, 3);
    EXPECT_EQ(item.m_nThird, 0);
}

TEST_F(TabStripPanel, ATopStripOverTheGapAndTheContentPanel) {
    CTabStripPanel* panel = Make({0, 0, 200, 150});
    CScrollStrip* strip = panel->GetStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(CQMRect(strip->GetLeft(), strip->GetTop(), strip->GetWidth(), strip->GetHeight()) ==
                CQMRect(0, 0, 200, kStripSize));
    EXPECT_EQ(strip->GetSide(), 0);
    EXPECT_TRUE(strip->GetStripFlags() & CScrollStrip::kInnerTopShadow);
    EXPECT_EQ(strip->GetFirstCommandId(), CTabStripPanel::kFirstTabCommand);
    EXPECT_EQ(panel->GetCornerRadius(), 6);  // theme metric 9 for a negative radius
    EXPECT_EQ(strip->GetCornerRadius(), 6);
    EXPECT_EQ(panel->GetFaceColor(), striptest::kBack);
    CRRegionWnd* content = panel->GetContentPanel();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(CQMRect(content->GetLeft(), content->GetTop(), content->GetWidth(), content->GetHeight()) ==
                CQMRect(0, kStripSize + 2, 200, 150 - kStripSize - 2));
    EXPECT_EQ(content->GetRegionStyle(), CRRegionWnd::kStyleBottom);
    EXPECT_EQ(content->GetShadowFlags() & CRRegionWnd::kCastsShadow, 0u);
    EXPECT_EQ(content->GetCornerRadius(), 6);

    // extra grows the theme's size on both sides of the text.
    auto* taller = new CTabStripPanel(owner, {0, 0, 200, 150}, 0, 0, 1, 0, 2, 0);
    owner->AddChild(taller);
    EXPECT_EQ(taller->GetStrip()->GetHeight(), kStripSize + 4);
    EXPECT_EQ(taller->GetCornerRadius(), 0);
}

TEST_F(TabStripPanel, LayoutFlagOnePutsAColumnStripOnTheLeft) {
    CTabStripPanel* panel = Make({0, 0, 200, 150}, CTabStripPanel::kLeftStrip, 4, 50);
    CScrollStrip* strip = panel->GetStrip();
    EXPECT_TRUE(CQMRect(strip->GetLeft(), strip->GetTop(), strip->GetWidth(), strip->GetHeight()) ==
                CQMRect(0, 0, 50, 150));
    EXPECT_EQ(strip->GetSide(), 2);
    EXPECT_FALSE(strip->GetStripFlags() & CScrollStrip::kInnerTopShadow);
    CRRegionWnd* content = panel->GetContentPanel();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetLeft(), 52);
    EXPECT_EQ(content->GetWidth(), 148);
    EXPECT_EQ(content->GetRegionStyle(), CRRegionWnd::kStyleRight);

    // Rows stacked down the column, the last one reaching the bottom.
    CQMObList tabs;
    for (int i = 0; i < 3; ++i) Add(tabs, "tab", 10 + i);
    panel->SetTabs(&tabs, 1, 0, nullptr);
    CQMRect area;
    strip->GetButtonArea(&area);
    const int step = area.height / 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip->GetButton(i)->GetTop(), area.y + i * step);
        EXPECT_EQ(strip->GetButton(i)->GetWidth(), area.width);
    }
    EXPECT_EQ(strip->GetButton(2)->GetBottom(), area.y + area.height - 1);
    EXPECT_EQ(strip->GetHighlightRect().height, step);  // a column's highlight keeps the row
}

TEST_F(TabStripPanel, NoContentPanelWithoutRoomAndNoStripWhenNotAsked) {
    EXPECT_EQ(Make({0, 0, 200, kStripSize + 2})->GetContentPanel(), nullptr);
    EXPECT_NE(Make({0, 0, 200, kStripSize + 3})->GetContentPanel(), nullptr);
    auto* bare = new CTabStripPanel(owner, {0, 0, 200, 100}, 0, 0, 0, 0, 0, 0);
    owner->AddChild(bare);
    EXPECT_EQ(bare->GetStrip(), nullptr);
    EXPECT_EQ(bare->GetContentPanel()->GetTop(), kStripSize + 2);
    CQMObList tabs;
    Add(tabs, "one", 1);
    bare->SetTabs(&tabs, 1, 0, nullptr);  // consumed all the same
    EXPECT_TRUE(tabs.IsEmpty());
}

TEST_F(TabStripPanel, SetTabsMakesOneStyledButtonPerEntryAndConsumesTheList) {
    // A button area 100 wide: the strip is the area and metric 24 on each side.
    CTabStripPanel* panel = Make({0, 0, 100 + 2 * kBand, 120});
    CQMObList tabs;
    Add(tabs, "Audio", 5000, "MAIN\\AUDIO", 0x25, 0x10);
    Add(tabs, "video", 5001, "MAIN\\VIDEO", -1);
    Add(tabs, "", 5002, "", 0);  // neither text nor icon
    const COLORREF textColour = RGB(1, 2, 3);
    panel->SetTabs(&tabs, 1, 30, &textColour);
    EXPECT_TRUE(tabs.IsEmpty());
    CScrollStrip* strip = panel->GetStrip();
    ASSERT_EQ(strip->GetButtonCount(), 3);

    const int widths[] = {33, 33, 34};
    for (int i = 0; i < 3; ++i) {
        CQMPushButton* button = strip->GetButton(i);
        EXPECT_EQ(button->GetLeft(), kBand + 33 * i);
        EXPECT_EQ(button->GetWidth(), widths[i]);
        EXPECT_EQ(button->GetParent(), strip);
        EXPECT_EQ(button->GetCommandId(), 5000 + i);
        EXPECT_EQ(button->GetFontSize(), 30);
        EXPECT_EQ(button->GetTextColor(), textColour);
        EXPECT_EQ(button->GetFaceColor(), CScrollStrip::kButtonFace);
    }
    EXPECT_TRUE(strip->GetButton(0)->GetText() == CQMString("AUDIO"));
    EXPECT_TRUE(strip->GetButton(1)->GetText() == CQMString("VIDEO"));
    EXPECT_EQ(strip->GetButton(0)->GetFlags(), CScrollStrip::kButtonFlags | 0x10);
    EXPECT_EQ(strip->GetButton(1)->GetFlags(), CScrollStrip::kButtonFlags);
    EXPECT_TRUE(strip->GetButton(0)->GetIconName() == CQMString("MAIN\\AUDIO"));
    EXPECT_EQ(strip->GetButton(0)->GetLayoutCode(), 0x25);
    EXPECT_TRUE(strip->GetButton(1)->GetIconName().IsEmpty());  // layout code -1: no icon

    // The first tab is selected at once, without a glide.
    EXPECT_TRUE(strip->GetButton(0)->IsSelected());
    EXPECT_FALSE(strip->IsGliding());
    EXPECT_EQ(strip->GetHighlightRect().x, kBand);

    // Empty texts and icons paint within their pictures.
    CQMDC dc(panel);
    panel->Paint(&dc, 1);

    // Tabs are replaced by clearing the strip and setting them again.
    strip->RemoveAllButtons();
    Add(tabs, "again", 6000);
    panel->SetTabs(&tabs, 0, 0, nullptr);
    ASSERT_EQ(strip->GetButtonCount(), 1);
    EXPECT_EQ(strip->GetButton(0)->GetWidth(), 100);
    EXPECT_FALSE(strip->GetButton(0)->IsSelected());
    EXPECT_EQ(strip->GetButton(0)->GetFontSize(), buttontest::kFontSize);
}

TEST_F(TabStripPanel, AnEmptyListMakesNothing) {
    CTabStripPanel* panel = Make({0, 0, 200, 120});
    CQMObList tabs;
    panel->SetTabs(&tabs, 1, 0, nullptr);
    EXPECT_EQ(panel->GetStrip()->GetButtonCount(), 0);
    EXPECT_TRUE(panel->GetStrip()->GetHighlightRect().IsEmpty());
    CQMDC dc(panel);
    panel->Paint(&dc, 1);  // an empty highlight shows nothing lit
}

TEST_F(TabStripPanel, ATabsCommandReachesThePanelsParentChain) {
    CTabStripPanel* panel = Make({0, 0, 200, 120});
    CQMObList tabs;
    Add(tabs, "one", 5000);
    Add(tabs, "two", 5001);
    panel->SetTabs(&tabs, 1, 0, nullptr);
    Tap(panel->GetStrip()->GetButton(1));
    ASSERT_EQ(owner->onCommand.size(), 1u);
    EXPECT_EQ(owner->onCommand[0].id, 5001);
    EXPECT_EQ(owner->sent, (std::vector<int>{5001}));  // no taker: on up the chain
    EXPECT_TRUE(panel->GetStrip()->IsGliding());
}

TEST_F(TabStripPanel, ScaleStripRelaysStripAndContent) {
    CTabStripPanel* panel = Make({0, 0, 200, 150}, 0, -1, 60);
    panel->ScaleStrip(50);
    EXPECT_EQ(panel->GetStrip()->GetTop(), 0);
    EXPECT_EQ(panel->GetStrip()->GetHeight(), kStripSize / 2);
    EXPECT_EQ(panel->GetContentPanel()->GetTop(), kStripSize / 2 + 2);
    EXPECT_EQ(panel->GetContentPanel()->GetHeight(), 150 - kStripSize / 2 - 2);
}

TEST_F(TabStripPanel, StripHeightIsTheTopBarsAtMostSeventy) {
    EXPECT_EQ(CTabStripPanel::StripHeight(), 240 / 4 * 50 / 100);  // theme metric 31 = 50
    theme.SetMetric(31, 200);
    EXPECT_EQ(CTabStripPanel::StripHeight(), 70);
}

TEST_F(TabStripPanel, TheContentTransitionsArePassedToTheContentPanel) {
    CTabStripPanel* panel = Make({0, 0, 200, 150});
    CRRegionWnd* content = panel->GetContentPanel();
    std::unique_ptr<CDIBDC> before = panel->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->m_width, content->GetWidth());
    EXPECT_EQ(before->m_posY, content->ToScreenY(0));
    std::unique_ptr<CDIBDC> after = animationtest::Solid(before->m_width, before->m_height, 0x07E0, before->m_posX,
                                                         before->m_posY);
    animationtest::ClockHook hook(clock);
    panel->AnimateContent(before.get(), after.get(), CRRegionWnd::kFlipRight, &hook);
    EXPECT_EQ(hook.starts, 1);
    EXPECT_EQ(hook.ends, 1);
    EXPECT_EQ(ScreenAt(100, content->ToScreenY(0) + 40), 0x07E0);
    const CQMRect area = content->GetScreenRect();
    panel->AnimateContent(after.get(), before.get(), area, CRRegionWnd::kSlideUp, &hook);
    EXPECT_EQ(hook.ends, 2);
    // Without images nothing runs.
    panel->AnimateContent(nullptr, before.get(), 2, &hook);
    EXPECT_EQ(hook.starts, 2);

    // The window slide steps with the given progress window, and ends with B in A's place.
    auto* a = new hosttest::Probe(content, {0, 0, 200, 50}, hosttest::kRed, log, "a");
    auto* b = new hosttest::Probe(content, {0, 0, 200, 50}, hosttest::kBlue, log, "b");
    content->AddChild(a);
    content->AddChild(b);
    const int passes = hook.passes;
    panel->StepContent(a, b, 0, &hook);
    EXPECT_GT(hook.passes, passes);
    EXPECT_EQ(b->GetTop(), 0);
    EXPECT_EQ(a->GetTop(), content->GetHeight());
}

}  // namespace
