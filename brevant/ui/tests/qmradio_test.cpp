#include "brevant/ui/qmradio.h"

#include <gtest/gtest.h>

#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

using buttontest::ButtonTest;

constexpr int kGroup = 777;

class StripTest : public ButtonTest {
protected:
    template <class Strip, class... Args>
    Strip* Add(CQMRect rect, Args... args) {
        auto* strip = new Strip(owner, rect, args...);
        owner->AddChild(strip);
        return strip;
    }
};

TEST_F(StripTest, ColumnsShareTheWidthAndTheLastTakesTheRest) {
    auto* strip = Add<CButtonStrip>({0, 0, 100, 30}, 3, 0u);
    const int widths[] = {33, 33, 34}, lefts[] = {0, 33, 66};
    for (int i = 0; i < 3; ++i) {
        const CQMRect r = strip->GetButtonRect(i, 3);
        EXPECT_EQ(r.x, lefts[i]);
        EXPECT_EQ(r.width, widths[i]);
        EXPECT_EQ(r.height, 30);
    }
    // No columns: no rectangle, rather than a division by zero.
    EXPECT_TRUE(strip->GetButtonRect(0, 0).IsEmpty());
}

TEST_F(StripTest, OuterButtonsKeepTheirOuterCornersAndAllShareOneFace) {
    auto* strip = Add<CButtonStrip>({0, 0, 120, 30}, 3, static_cast<std::uint32_t>(CQM3DButton::kShape1));
    CQM3DButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = strip->AddButton(i, 3, 10 + i, CQMString(""), -1, CQMString("AB"));
        buttons[i]->SetCornerRadius(6);
        strip->ShapeButton(buttons[i], i, 3);
    }
    EXPECT_EQ(buttons[0]->GetOutlineShape(), CQMButton::kSquareRight);
    EXPECT_EQ(buttons[2]->GetOutlineShape(), CQMButton::kSquareLeft);
    EXPECT_EQ(buttons[1]->GetCornerRadius(), 0);
    EXPECT_EQ(buttons[0]->GetCornerRadius(), 6);
    for (CQM3DButton* b : buttons) {
        EXPECT_EQ(b->GetFaceStyle(), CQM3DButton::kShape1 | CQM3DButton::kSharedFace);
        EXPECT_EQ(b->GetFontSize(), strip->GetFontSize());
        EXPECT_EQ(b->GetText(), CQMString("AB"));
    }
    auto* single = Add<CButtonStrip>({0, 40, 120, 30}, 1, 0u);
    EXPECT_EQ(single->AddButton(0, 1, 1, CQMString(""), -1, CQMString(""))->GetOutlineShape(), -1);
}

TEST_F(StripTest, TheFillerTakesTheRoomRightOfTheLastButton) {
    auto* strip = Add<CButtonStrip>({0, 0, 100, 30}, 3, 0u);
    strip->AddButton(0, 3, 1, CQMString(""), -1, CQMString(""));
    CQM3DButton* last = strip->AddButton(1, 3, 2, CQMString(""), -1, CQMString(""));
    strip->AddFiller(last);
    auto* filler = static_cast<CQM3DButton*>(last->GetNextSibling());
    ASSERT_NE(filler, nullptr);
    EXPECT_EQ(filler->GetLeft(), 66);
    EXPECT_EQ(filler->GetWidth(), 34);
    EXPECT_FALSE(filler->IsEnabled());
    EXPECT_EQ(filler->GetCommandId(), CQMWindow::kNoCommand);
    EXPECT_EQ(filler->GetCornerRadius(), 0);
    // A full row leaves no room.
    strip->AddFiller(filler);
    EXPECT_EQ(filler->GetNextSibling(), nullptr);
}

TEST_F(StripTest, ATapSelectsItsButtonAndTheGroupCommandGoesUpFromTheParent) {
    auto* radio = Add<CQMRadio>({0, 0, 150, 30}, kGroup, 3, 0u);
    ASSERT_EQ(radio->GetSelection(), -1);
    radio->SetSelection(0, 0);
    Tap(radio->GetButton(2));
    EXPECT_EQ(radio->GetSelection(), 2);
    EXPECT_FALSE(radio->GetButton(0)->IsSelected());
    EXPECT_EQ(owner->sent, std::vector<int>{kGroup});
    Run(300);  // selected with animation
    EXPECT_EQ(radio->GetButton(2)->GetSelectionLevel(), CQMPushButton::kSelectedLevel);
    EXPECT_EQ(radio->GetButton(0)->GetSelectionLevel(), 0);

    radio->SetSelection(-1, 0);
    EXPECT_EQ(radio->GetSelection(), -1);

    // Commands that are not the buttons' pass on as they are.
    owner->sent.clear();
    radio->SendCommand(9101);
    radio->SendCommand(8999);
    EXPECT_EQ(owner->sent, (std::vector<int>{9101, 8999}));
    EXPECT_EQ(radio->GetSelection(), -1);
}

TEST_F(StripTest, IndexesOutsideTheGroupAreReported) {
    auto* radio = Add<CQMRadio>({0, 0, 150, 30}, kGroup, 3, 0u);
    radio->SetItemText(3, CQMString("AB"));
    EXPECT_TRUE(debug.Contains(u"A: qmradio(line 81)"));
    radio->SetSelection(1, 0);
    radio->SetSelection(5, 0);
    EXPECT_TRUE(debug.Contains(u"A: qmradio(line 140)"));
    EXPECT_EQ(radio->GetSelection(), 1);
    radio->SetItemText(1, CQMString("ABC"));
    EXPECT_EQ(radio->GetButton(1)->GetText(), CQMString("ABC"));
}

TEST_F(StripTest, FitFontsGivesEveryButtonOneSize) {
    theme.SetMetric(2, 20);
    theme.SetMetric(4, 20);
    auto* radio = Add<CQMRadio>({0, 0, 150, 30}, kGroup, 3, 0u);
    radio->SetItemText(0, CQMString("A"));
    radio->SetItemText(1, CQMString("ABCDEFGH"));
    radio->GetButton(0)->SetFontSize(7);
    radio->FitFonts();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(radio->GetButton(i)->GetFontSize(), 20) << i;
}

}  // namespace
