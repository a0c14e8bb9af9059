#include "brevant/ui/qmpushbutton.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "brevant/core/controldef.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

using buttontest::ButtonTest;

constexpr int kClick = 100;
constexpr COLORREF kFace = RGB(0, 0, 248);
constexpr COLORREF kSelection = RGB(0, 248, 0);
constexpr COLORREF kPressedFace = RGB(248, 0, 0);

struct Rgb {
    int r, g, b;
};
Rgb Channels(std::uint16_t p) { return {(p >> 11) * 255 / 31, ((p >> 5) & 63) * 255 / 63, (p & 31) * 255 / 31}; }

class PushButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        UsePlainFaces(kPressedFace, kSelection);
    }
    CQMPushButton* Make(CQMRect rect = {10, 20, 100, 40}) {
        auto* button = new CQMPushButton(owner, rect, kClick);
        owner->AddChild(button);
        button->SetFaceColor(kFace);
        button->SetShape(8, 2, 3);
        return button;
    }
    // The colour in the middle of the button, painted alone.
    Rgb Middle(CQMWindow* w) {
        CDIBDC image(w->GetWidth(), w->GetHeight(), w->ToScreenX(0), w->ToScreenY(0), 0, 0u);
        image.FillRect(RGB(0, 0, 0), 0, 0, w->GetWidth(), w->GetHeight());
        w->Paint(&image, 0);
        return Channels(*image.GetPixelAddress(w->GetWidth() / 2, w->GetHeight() / 2));
    }
    static void ExpectNear(Rgb got, Rgb want) {
        EXPECT_NEAR(got.r, want.r, 12);
        EXPECT_NEAR(got.g, want.g, 12);
        EXPECT_NEAR(got.b, want.b, 12);
    }
};

TEST_F(PushButtonTest, TapsToggleAsTheSelectionModeAllows) {
    const struct {
        std::uint32_t mode;
        bool before, after;
    } cases[] = {
        {0, false, true}, {0, true, false},  {0x1, false, false}, {0x1, true, false},
        {0x2, false, true}, {0x2, true, true}, {0x3, false, false}, {0x3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " selected " << c.before);
        CQMPushButton* button = Make();
        button->SetSelectionMode(c.mode);
        button->SetSelected(c.before, 0, 0);
        owner->sent.clear();
        Tap(button);
        EXPECT_EQ(button->IsSelected() != 0, c.after);
        Run(300);
        EXPECT_EQ(button->GetSelectionLevel(), c.after ? CQMPushButton::kSelectedLevel : 0);
        EXPECT_EQ(owner->sent, std::vector<int>{kClick});  // the tap is reported either way
        delete button;
    }
}

TEST_F(PushButtonTest, AddPushButtonMakesASelectableChildWithTheText) {
    CQMPushButton* button = owner->AddPushButton({0, 0, 80, 30}, CQMString("AB"), 5);
    EXPECT_EQ(button->GetParent(), owner);
    EXPECT_EQ(owner->GetFirstChild(), button);
    EXPECT_EQ(button->GetText(), CQMString("AB"));
    Tap(button);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_EQ(owner->sent, std::vector<int>{5});
}

TEST_F(PushButtonTest, AHiddenButtonTakesItsLevelAtOnceWithoutRedraw) {
    CQMPushButton* button = Make();
    button->Show(0, 0);
    host->invalidated.clear();
    button->SetSelected(1, 0, 1);
    EXPECT_EQ(button->GetSelectionLevel(), CQMPushButton::kSelectedLevel);
    EXPECT_TRUE(button->IsSelected());
    Run(50);
    EXPECT_TRUE(host->invalidated.empty());
}

TEST_F(PushButtonTest, AnInputLockedButtonIgnoresPresses) {
    CQMPushButton* button = Make();
    button->SetInputLock(1);
    EXPECT_EQ(button->OnPenDown(X(button), Y(button), 0), 0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->OnPenUp(X(button), Y(button), 0), 0);
    EXPECT_FALSE(button->IsSelected());
    EXPECT_TRUE(owner->sent.empty());
    button->SetInputLock(0);
    Tap(button);
    EXPECT_TRUE(button->IsSelected());
}

TEST_F(PushButtonTest, BlackTextBecomesNearBlack) {
    theme.SetColour(1, RGB(0, 0, 0));
    theme.SetColour(3, RGB(0, 0, 0));
    CQMPushButton* black = Make();
    EXPECT_EQ(black->GetTextColor(), RGB565ToColorRef(0x0821));
    EXPECT_EQ(RGB565ToColorRef(0x0821), RGB(8, 4, 8));
    black->SetTextColor(RGB(0, 0, 0));  // only construction replaces it
    EXPECT_EQ(black->GetTextColor(), RGB(0, 0, 0));
}

TEST_F(PushButtonTest, SelectionCrossFadesOverAQuarterSecondAndMixesWithThePressHighlight) {
    CQMPushButton* button = Make();
    ExpectNear(Middle(button), {0, 0, 255});
    button->SetSelected(1, 0, 1);
    EXPECT_EQ(button->GetSelectionLevel(), 0);  // the motion moves it
    Run(120);
    const int s = button->GetSelectionLevel();
    ASSERT_GT(s, 4);
    ASSERT_LT(s, 28);
    // The surfaces mix in sixteenths.
    auto weight = [](int level, int full) { return level * 100 / full * 16 / 100; };
    const int ws = weight(s, 32);
    ExpectNear(Middle(button), {0, 255 * ws / 16, 255 - 255 * ws / 16});

    // A press now: the pressed face shows whole while held, and fades back into the mix.
    button->OnPenDown(X(button), Y(button), 0);
    ExpectNear(Middle(button), {255, 0, 0});
    button->OnPenUp(X(button), Y(button), 0);
    EXPECT_FALSE(button->IsSelected());  // the tap took the selection back
    Run(60);
    const int h = button->GetHighlightLevel(), s2 = button->GetSelectionLevel();
    ASSERT_GT(h, 0);
    ASSERT_LT(h, 16);
    ASSERT_GT(s2, 0);
    ASSERT_LT(s2, 32);
    const int wh = weight(h, 16), g = 255 * weight(s2, 32) / 16, b = 255 - g;
    ExpectNear(Middle(button), {255 * wh / 16, g * (16 - wh) / 16, b * (16 - wh) / 16});

    Run(400);
    EXPECT_EQ(button->GetHighlightLevel(), 0);
    EXPECT_EQ(button->GetSelectionLevel(), 0);
    ExpectNear(Middle(button), {0, 0, 255});
}

TEST_F(PushButtonTest, ALayoutDefinitionWithFlag2000GivesTheSelectionColour) {
    CControlDef def;
    def.m_faceColor = RGB(200, 100, 50);
    def.m_textColor = RGB(1, 2, 3);
    def.m_cornerRadius = 5;
    def.m_flags = CControlDef::kThemeFontSize;
    CQMPushButton* plain = Make();
    plain->ApplyControlDef(def);
    EXPECT_EQ(plain->GetFaceColor(), def.m_faceColor);
    EXPECT_EQ(plain->GetTextColor(), def.m_textColor);
    EXPECT_EQ(plain->GetCornerRadius(), 5);
    EXPECT_EQ(plain->GetSelectionColor(), kSelection);

    def.m_flags |= CControlDef::kSelectionFromFace | CControlDef::kThemeColours;
    CQMPushButton* marked = Make();
    marked->ApplyControlDef(def);
    EXPECT_EQ(marked->GetFaceColor(), kFace);  // the theme's colours stay
    EXPECT_EQ(marked->GetSelectionColor(), def.m_faceColor);
}

}  // namespace
