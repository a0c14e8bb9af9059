#include "brevant/ui/fontfitter.h"

#include <gtest/gtest.h>

#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "brevant/ui/textlabel.h"

namespace {

// A font of sizes 10, 15, .. 40 whose glyphs are half as wide as the size is high: a text of n
// characters at size s is n * (s / 2) wide and s high.
class FitterTest : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        qmtest::FontFileLayout layout{"Tahoma", 1252, {}};
        for (int size = 10; size <= 40; size += 5) {
            qmtest::FontSize font{size, qmtest::FontSize::kCoverage, {}};
            for (char16_t c : std::u16string(u"AB "))
                font.glyphs.push_back(qmtest::SolidGlyph(c, size / 2, size, 3));
            layout.sizes.push_back(font);
        }
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(sized.LoadFontFile(0));
        ASSERT_EQ(sized.GetFontCount(), 7);
        g_pFontServer = &sized;
        theme.SetMetric(4, 10);
    }
    static CQMRect Wide(int width) { return {0, 0, width, 100}; }

    CFontServer sized;
};

TEST_F(FitterTest, TextsThatFitGrowTogetherAndStopTogether) {
    const struct {
        int width, maximum, size;
    } cases[] = {
        {200, 40, 40},  // room to spare: up to the maximum
        {70, 40, 35},   // "AAAA" needs 80 at 40, so 35 for both
        {70, 30, 30},   // never above the maximum
        {40, 40, 20},   // 4 x 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        CFontFitter fitter(owner);
        fitter.AddText(CQMString("AAAA"), Wide(c.width));
        fitter.AddText(CQMString("AA"), Wide(c.width));
        EXPECT_EQ(fitter.FitFont(true, true, c.maximum), c.size);
    }
}

TEST_F(FitterTest, ATextTwiceAsWideAsItsRectangleHalvesTheTarget) {
    theme.SetMetric(4, 40);
    CFontFitter fitter(owner);
    fitter.AddText(CQMString("AAAA"), Wide(40));  // 80 wide at 40
    fitter.AddText(CQMString(""), Wide(1));       // ignored
    EXPECT_EQ(fitter.FitFont(true, false, 40), 20);
    // A little more room still gives the largest size at which it fits.
    CFontFitter roomier(owner);
    roomier.AddText(CQMString("AAAA"), Wide(59));
    EXPECT_EQ(roomier.FitFont(true, false, 40), 25);
}

TEST_F(FitterTest, HeightsAndEmptyRectangles) {
    theme.SetMetric(4, 40);
    CFontFitter low(owner);
    low.AddText(CQMString("A"), {0, 0, 200, 26});
    EXPECT_EQ(low.FitFont(true, true, 40), 25);
    EXPECT_EQ(low.FitFont(true, false, 40), 40);  // height not fitted

    CFontFitter none(owner);
    none.AddText(CQMString("A"), {0, 0, 0, 50});
    EXPECT_EQ(none.FitFont(true, true, 40), 0);
    EXPECT_EQ(none.FitFont(false, true, 40), 40);  // width not fitted
}

TEST_F(FitterTest, FitChildrenSizesButtonsBelowAWindowAlike) {
    theme.SetMetric(4, 40);
    auto* panel = new CQMWindow(owner, {0, 0, 300, 200}, CQMWindow::kKindPlain);
    owner->AddChild(panel);
    auto* inner = new CQMWindow(panel, {0, 100, 300, 100}, CQMWindow::kKindPlain);
    panel->AddChild(inner);
    CQM3DButton* a = panel->AddTextButton({0, 0, 150, 60}, 1, CQMString("AB"));
    CQM3DButton* b = inner->AddTextButton({0, 0, 150, 60}, 2, CQMString("A"));
    CTextLabel* label = panel->CreateLabel({150, 0, 150, 60}, CQMString("AB"), 33);
    a->SetFontSize(35);
    b->SetFontSize(50);
    CFontFitter fitter(owner);
    EXPECT_EQ(fitter.FitChildren(panel, CQMWindow::kKindButton, -1), 35);  // the smallest they had
    EXPECT_EQ(a->GetFontSize(), 35);
    EXPECT_EQ(b->GetFontSize(), 35);
    EXPECT_EQ(label->GetFontSize(), 33);

    a->SetFontSize(50);
    b->SetFontSize(60);
    CFontFitter again(owner);
    EXPECT_EQ(again.FitChildren(panel, CQMWindow::kKindButton, -1), 40);  // never above 40
    // Only the buttons one level down.
    b->SetFontSize(60);
    CFontFitter direct(owner);
    direct.FitChildren(panel, CQMWindow::kKindButton, 1);
    EXPECT_EQ(b->GetFontSize(), 60);
}

TEST_F(FitterTest, ApplySetsTheFittedSizeOnTheWindows) {
    theme.SetMetric(4, 40);
    CQM3DButton* a = owner->AddTextButton({0, 0, 60, 60}, 1, CQMString("AAAA"));
    CQM3DButton* b = owner->AddTextButton({0, 0, 200, 60}, 2, CQMString("A"));
    CFontFitter fitter(owner);
    fitter.AddWindow(a);
    fitter.AddWindow(b);
    fitter.AddWindow(nullptr);
    fitter.Apply(40);
    const int inner = a->GetInnerRect().width;
    EXPECT_LT(a->GetFontSize() / 2 * 4, inner + 1);
    EXPECT_GT((a->GetFontSize() + 5) / 2 * 4, inner);
    EXPECT_EQ(b->GetFontSize(), a->GetFontSize());
}

}  // namespace
