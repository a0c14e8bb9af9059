/*
 * Checks how a CSkinScrollBar fades its thumb, draws a list's frame in its groove and paints over
 * its parent. MakeSkinBar builds a parent, a list and the bar, which the list creates through its
 * CreateScrollBarWindow override. Pen events or SetReady start a fade, Run lets time pass, and the
 * tests then read the opacity or the pixels. Tests that change theme metrics do so before they
 * build the bar.
 */
#include "brevant/ui/skinscrollbar.h"

#include "brevant/graphics/roundrect.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/ui/tests/scrollbarfixture.h"

namespace {

using pixeltest::At;

// A list whose scroll bar is the skinned one. The options are kept from construction because the
// bar is created later, by a call that has no parameter for them.
class SkinOwner : public scrolltest::Owner {
public:
    SkinOwner(CQMWindow* parent, const CQMRect& rect, std::uint32_t options) : Owner(parent, rect), m_dwOptions(options) {}
    CQMScrollBar* CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) override {
        return new CSkinScrollBar(parent, this, rect, m_dwOptions);
    }

private:
    std::uint32_t m_dwOptions;
};

class SkinBarTest : public scrolltest::ScrollBarTest {
protected:
    // A grey parent holding a list and its skinned bar, 200 pixels high.
    void MakeSkinBar(std::uint32_t options) {
        // The bar comes back as the base type; the cast holds because SkinOwner creates nothing
        // else. The inherited owner and bar are set as well as skin. A range of 20 in 100 makes
        // the thumb a fifth of the groove.
        MakeHost(320, 320);
        parent = new hosttest::Probe(host.get(), {0, 0, 320, 320}, hosttest::kGrey, log, "parent");
        host->AddChild(parent);
        auto* list = new SkinOwner(parent, {0, 0, 232, 200}, options);
        parent->AddChild(list);
        list->SetFaceColor(hosttest::kGreen);
        owner = list;
        skin = static_cast<CSkinScrollBar*>(list->CreateScrollBar(nullptr, 0));
        bar = skin;
        skin->SetRange(20, 100);
    }
    std::uint16_t Painted(CDIBDC& image, int x, int y) { return At(image, x, y); }

    hosttest::Probe* parent = nullptr;
    CSkinScrollBar* skin = nullptr;
};

TEST_F(SkinBarTest, TheThumbFadesInAfterADelayAndOutToTheRestingOpacity) {
    // Metric 29 gives the resting opacity and metric 30 the one reached while the bar is in use.
    theme.SetMetric(29, 40);
    theme.SetMetric(30, 100);
    MakeSkinBar(0x10);  // a bit no option names changes nothing
    skin->PaintNow(0);
    EXPECT_EQ(skin->GetOpacity(), 40);
    ASSERT_EQ(skin->OnPenDown(X(), skin->GetThumbTop() + 5, 1), 1);
    // Times add up from the press: at 70 ms the delay still holds, at 170 ms the fade has begun
    // and at 320 ms it is complete.
    Run(70);
    EXPECT_EQ(skin->GetOpacity(), 40) << "the fade-in waits 75 ms";
    Run(100);
    EXPECT_GT(skin->GetOpacity(), 40);
    Run(150);
    EXPECT_EQ(skin->GetOpacity(), 100);
    skin->OnPenUp(X(), 10, 0);
    // Fading out has no such delay: 100 ms after the release the opacity is already between the
    // two levels, and by 220 ms it is back at rest.
    Run(100);
    EXPECT_GT(skin->GetOpacity(), 40);
    EXPECT_LT(skin->GetOpacity(), 100);
    Run(120);
    EXPECT_EQ(skin->GetOpacity(), 40);
}

TEST_F(SkinBarTest, WithTheDefaultMetricsTheThumbDoesNotChange) {
    MakeSkinBar(0);
    skin->PaintNow(0);
    const std::uint16_t before = ScreenAt(X(), skin->GetThumbTop() + 10);
    skin->SetReady(1);
    Run(300);
    skin->SetReady(0);
    Run(300);
    EXPECT_EQ(skin->GetOpacity(), 100);
    EXPECT_EQ(ScreenAt(X(), skin->GetThumbTop() + 10), before);
}

TEST_F(SkinBarTest, FadingToNothingIgnoresThePen) {
    // The resting opacity of 60 has no say here, since this option takes the thumb down to 0.
    theme.SetMetric(29, 60);
    MakeSkinBar(CSkinScrollBar::kFadeToNothing);
    skin->PaintNow(0);
    EXPECT_EQ(skin->OnPenDown(X(), skin->GetThumbTop() + 5, 1), 0);
    EXPECT_TRUE(owner->ready_.empty());
    skin->SetReady(0);  // as its owner calls it
    Run(100);
    EXPECT_GT(skin->GetOpacity(), 0);
    Run(110);
    EXPECT_EQ(skin->GetOpacity(), 0);
}

TEST_F(SkinBarTest, TheFrameOfAFramedListBodyIsDrawnInTheGroove) {
    theme.SetMetric(26, 1);
    MakeSkinBar(0);
    skin->SetFrame(3, 8, 1);
    ASSERT_NE(skin->GetFrame(), nullptr);
    CDIBDC drawn(320, 320, 0, 0, 0, 0);
    drawn.Clear(hosttest::kMarker);
    skin->Paint(&drawn, 0);
    // Inner height 200 - 4 - 2 = 194, thumb 20 x 194 / 100 = 38 rows from row 3.
    EXPECT_EQ(skin->GetThumbTop(), 3);
    // 20 * 194 / 100 is 38.8, cut to 38, and 3 + 38 = 41.
    EXPECT_EQ(skin->GetThumbBottom(), 41);
    // The same frame as the list's own, on the bar's back colour, two pixels in.
    const int w = skin->GetWidth();
    CDIBDC expected(w, 200, 0, 0, 0, 0);
    // The back colour goes in first because the frame leaves pixels of the groove uncovered.
    expected.FillRect(skin->GetBackColor(), 0, 0, w, 200);
    CRoundRect frame(w - 2, 200, 8, 1, theme.Colour(4), skin->GetBackColor(), hosttest::kGreen, 0xC, 1);
    frame.DrawFrame(&expected, 2, 0, 1);
    const int left = skin->ToScreenX(0);
    // Starting below the thumb keeps it out of the comparison. The drawn picture covers the whole
    // window, so its columns are shifted by the bar's left edge, while the expected one starts at
    // the bar itself.
    for (int y = skin->GetThumbBottom() + 1; y < 200; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(Painted(drawn, left + x, y), At(expected, x, y)) << x << "," << y;
}

TEST_F(SkinBarTest, OverlayModeDrawsOverARepaintOfTheParent) {
    theme.SetMetric(29, 40);
    MakeSkinBar(CSkinScrollBar::kOverlay);
    // Marker left after PaintNow means the bar drew nothing; grey in its place later means the
    // parent was painted again beneath it.
    Screen().Fill(nullptr, hosttest::kMarker);
    skin->PaintNow(0);
    EXPECT_EQ(ScreenAt(X(), 100), hosttest::kMarker) << "no painting of its own";
    skin->SetReady(0);
    skin->SetReady(1);
    Run(150);
    // The parent's grey shows wherever the frame and the thumb leave it.
    const std::uint16_t grey = ToRGB565(hosttest::kGrey);
    const int below = skin->GetThumbBottom() + 10;
    EXPECT_EQ(ScreenAt(X(), below), grey);
    EXPECT_NE(ScreenAt(X(), skin->GetThumbTop() + 5), grey);
    EXPECT_NE(ScreenAt(X(), skin->GetThumbTop() + 5), hosttest::kMarker);
}

}  // namespace
