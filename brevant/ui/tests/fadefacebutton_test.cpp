#include "brevant/ui/fadefacebutton.h"

#include <gtest/gtest.h>

#include "brevant/ui/tests/buttonfixture.h"

namespace {

using buttontest::ButtonTest;

constexpr COLORREF kFace = RGB(0, 0, 248);
constexpr COLORREF kSelection = RGB(0, 248, 0);
constexpr COLORREF kPressedFace = RGB(248, 0, 0);

// The button with its press and selection levels set by the test, and without its pressed face
// when told.
class LevelledButton : public CFadeFaceButton {
public:
    using CFadeFaceButton::CFadeFaceButton;
    void SetLevels(int press, int selection) {
        m_nHighlight = press;
        m_nSelection = selection;
    }
    CDIBDC* GetDownFace() override { return withoutDownFace ? nullptr : CFadeFaceButton::GetDownFace(); }
    bool withoutDownFace = false;
};

class FadeFaceButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        UsePlainFaces(kPressedFace, kSelection);
        button = new LevelledButton(owner, {10, 20, 100, 40}, 7);
        owner->AddChild(button);
        button->SetFaceColor(kFace);
    }
    std::uint16_t Middle() {
        CDIBDC image(100, 40, 10, 20, 0, 0u);
        button->Paint(&image, 0);
        return *image.GetPixelAddress(50, 20);
    }

    LevelledButton* button = nullptr;
};

TEST_F(FadeFaceButtonTest, IsARoundedButtonWhoseTapsNeverToggleIt) {
    EXPECT_EQ(button->GetSelectionMode(), 0x3u);
    EXPECT_EQ(button->IsOnScreen(), 1);
    LevelledButton fresh(owner, {0, 0, 100, 40}, 7);
    EXPECT_EQ(fresh.GetCornerRadius(), 4);
    EXPECT_EQ(fresh.GetEdgeWidth(), 4);
    EXPECT_EQ(fresh.GetBevelWidth(), 4);
}

TEST_F(FadeFaceButtonTest, PressAndSelectionLevelsBlendTheirFacesInSixteenths) {
    const std::uint16_t up = Middle();
    button->SetLevels(16, 0);
    const std::uint16_t pressed = Middle();
    button->SetLevels(0, 16);
    const std::uint16_t selected = Middle();
    EXPECT_NE(up, pressed);
    EXPECT_NE(up, selected);
    EXPECT_EQ(up >> 11, 0);
    EXPECT_GT(pressed >> 11, 25);  // the pressed face is red
    EXPECT_GT((selected >> 5) & 63, 50);  // the selected face green
    button->SetLevels(0, 32);
    EXPECT_EQ(Middle(), selected);  // 16 and more show it fully
    button->SetLevels(8, 0);
    const std::uint16_t half = Middle();
    EXPECT_GT(half >> 11, 10);  // half way from blue to red
    EXPECT_LT(half >> 11, 20);
    EXPECT_GT(half & 31, 10);
    EXPECT_LT(half & 31, 20);
    button->SetLevels(16, 16);  // the press over the selection
    EXPECT_EQ(Middle(), pressed);

    // Without a pressed face neither level shows.
    button->withoutDownFace = true;
    for (const auto& [press, selection] : {std::pair{16, 0}, std::pair{0, 16}, std::pair{8, 32}}) {
        button->SetLevels(press, selection);
        EXPECT_EQ(Middle(), up) << press << " " << selection;
    }
}

}  // namespace
