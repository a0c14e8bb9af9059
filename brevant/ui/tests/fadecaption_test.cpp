#include "brevant/ui/fadecaption.h"

#include <vector>

#include "brevant/ui/tests/buttonfixture.h"

namespace {

using buttontest::kFontSize;

constexpr COLORREF kText = RGB(255, 255, 255);

// A caption line 320 x 40 across the top of the host; texts of two glyphs are 20 pixels wide and
// centred at 150..169.
class FadeCaptionTest : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        theme.SetColour(1, kText);
        caption = new CFadeCaptionStrip(owner, {0, 0, 320, 40}, 0);
        caption->SetFontSize(kFontSize);
        owner->AddChild(caption);
        PaintAll();
        for (int x = 0; x < 320; ++x) background.push_back(ScreenAt(x, 20));
        caption->SetCaption(CQMString("AB"), CFadeCaptionStrip::kNone);
        PaintAll();
    }
    bool TextAt(int x) { return ScreenAt(x, 20) == ToRGB565(kText); }
    // The strip's own pixel shows there: no text.
    bool BareAt(int x) { return ScreenAt(x, 20) == background[x]; }

    std::vector<std::uint16_t> background;  // row 20 without a caption

    CFadeCaptionStrip* caption = nullptr;
};

TEST_F(FadeCaptionTest, WithoutDirectionTheTextChangesAtOnce) {
    EXPECT_TRUE(TextAt(160));
    caption->SetCaption(CQMString("CD"), CFadeCaptionStrip::kNone);
    EXPECT_FALSE(caption->IsFading());
    EXPECT_TRUE(caption->GetText() == CQMString("CD"));
    EXPECT_TRUE(caption->GetOldText() == CQMString("AB"));
    caption->SetCaption(CQMString("CD"), CFadeCaptionStrip::kRight);
    EXPECT_FALSE(caption->IsFading()) << "the same text";
    EXPECT_TRUE(caption->GetOldText() == CQMString("AB"));
}

TEST_F(FadeCaptionTest, ANewTextSlidesAQuarterWhileTheTextsCrossFade) {
    caption->SetCaption(CQMString("CD"), CFadeCaptionStrip::kRight);
    ASSERT_TRUE(caption->IsFading());
    Run(130);  // about half way: each text 40 pixels off, at half opacity
    EXPECT_TRUE(BareAt(160)) << "neither text is at the final place yet";
    EXPECT_FALSE(BareAt(200)) << "the old text, gone right";
    EXPECT_FALSE(BareAt(120)) << "the new text, coming from the left";
    EXPECT_FALSE(TextAt(200)) << "faded";
    EXPECT_TRUE(BareAt(30)) << "the ends keep out of the fade";
    Run(200);
    EXPECT_FALSE(caption->IsFading());
    EXPECT_TRUE(TextAt(160));
    EXPECT_TRUE(BareAt(200));
}

TEST_F(FadeCaptionTest, UpAndDownSlideVertically) {
    caption->SetCaption(CQMString("CD"), CFadeCaptionStrip::kUp);
    Run(130);
    // A quarter of 40 up and down: the texts stand 5 rows off, their columns where they end.
    EXPECT_NE(ScreenAt(160, 20), ToRGB565(kText));
    Run(200);
    EXPECT_TRUE(TextAt(160));
}

TEST_F(FadeCaptionTest, TheCaptionLiesOverThePanelAboveItsStripBand) {
    auto* panel = new CFadeCaption(owner, {0, 50, 300, 150}, 0, 40, 1, 0, 0, 0);
    owner->AddChild(panel);
    ASSERT_NE(panel->GetStrip(), nullptr);
    CFadeCaptionStrip* line = panel->GetCaptionWnd();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetWidth(), panel->GetClientRect().width);
    EXPECT_EQ(line->GetHeight(), panel->GetClientRect().height - panel->GetStrip()->GetHeight() - 2);
    auto* bare = new CFadeCaption(owner, {0, 50, 300, 150}, 0, 40, 0, 0, 0, 0);
    owner->AddChild(bare);
    EXPECT_EQ(bare->GetCaptionWnd(), nullptr);
}

}  // namespace
