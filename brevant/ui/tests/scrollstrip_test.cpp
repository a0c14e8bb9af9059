#include "brevant/ui/scrollstrip.h"

#include <gtest/gtest.h>

#include "brevant/ui/animationset.h"
#include "brevant/ui/overlay.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tests/stripfixture.h"

namespace {

using striptest::kBand;
using striptest::kMarker;

constexpr int kFirst = 5000;
const CQMRect kPlace(10, 20, 260, 60);

// A strip that counts its renderings.
class CountingStrip : public CScrollStrip {
public:
    using CScrollStrip::CScrollStrip;
    void RenderBody(CDIBDC* image, int lit) override {
        ++(lit ? litRenders : normalRenders);
        CScrollStrip::RenderBody(image, lit);
    }
    int normalRenders = 0;
    int litRenders = 0;
};

class ScrollStrip : public striptest::StripTest {
protected:
    // A strip with n styled tabs of 40 pixels side by side in its button area.
    CountingStrip* Make(int n, const CQMRect& place = kPlace, int sideColumn = 0, CQMString title = CQMString("")) {
        auto* strip = new CountingStrip(owner, place, kFirst, title, sideColumn, 8);
        owner->AddChild(strip);
        CQMRect area;
        strip->GetButtonArea(&area);
        for (int i = 0; i < n; ++i) {
            auto* button = new CQMPushButton(strip, {area.x + 40 * i, area.y, 40, area.height}, kFirst + i);
            CScrollStrip::StyleButton(button);
            strip->AddButton(button);
        }
        return strip;
    }
    void Paint(CQMWindow* window) {
        CQMDC dc(window);
        window->Paint(&dc, 1);
    }
};

TEST_F(ScrollStrip, ConstructionAndButtonStyle) {
    theme.SetColour(4, RGB(1, 2, 3));
    auto* strip = new CScrollStrip(owner, kPlace, kFirst, CQMString("Title"), 12, -1);
    owner->AddChild(strip);
    EXPECT_TRUE(strip->GetText() == CQMString("Title"));
    EXPECT_EQ(strip->GetFaceColor(), RGB(1, 2, 3));
    EXPECT_EQ(strip->GetBackColor(), striptest::kBack);
    EXPECT_EQ(strip->GetCornerRadius(), 6);  // theme metric 9
    EXPECT_EQ(strip->GetStripFlags(), 0x60u);
    EXPECT_EQ(strip->GetFirstCommandId(), kFirst);

    auto* button = new CQMPushButton(strip, {0, 0, 40, 20}, kFirst);
    button->SetShape(5, 2, 3);
    button->SetFlags(0x10);
    CScrollStrip::StyleButton(button);
    EXPECT_EQ(button->GetFaceColor(), 0x643232u);
    EXPECT_EQ(button->GetFlags(), 0x8007u);
    EXPECT_TRUE(button->GetFaceStyle() & CQM3DButton::kNoSelectionLook);
    EXPECT_EQ(button->GetCornerRadius() + button->GetEdgeWidth() + button->GetBevelWidth(), 0);
    EXPECT_EQ(button->GetFontSize(), buttontest::kFontSize);
    delete button;
}

TEST_F(ScrollStrip, ButtonAreaAndContentRectangle) {
    const struct {
        int sideColumn, margin;
        const char* title;
        CQMRect area, content;
    } cases[] = {
        {0, 0, "", {kBand, kBand, 260 - 2 * kBand, 60 - kBand - 2}, {0, 0, 260, 60}},
        // A title takes 32 more rows off the top; the side column comes off the right.
        {30, 0, "T", {kBand, kBand + 32, 260 - 30 - 2 * kBand, 60 - kBand - 32 - 2}, {0, 0, 230, 60}},
        {0, 3, "", {kBand + 3, kBand + 3, 260 - 2 * kBand - 6, 60 - kBand - 6 - 2}, {3, 3, 254, 57}},
    };
    for (const auto& c : cases) {
        auto* strip = new CScrollStrip(owner, kPlace, kFirst, CQMString(c.title), c.sideColumn, 0);
        owner->AddChild(strip);
        strip->SetMargin(c.margin);
        CQMRect area, content;
        strip->GetButtonArea(&area);
        strip->GetContentRect(&content);
        EXPECT_TRUE(area == c.area) << c.sideColumn << "/" << c.margin << ": " << area.x << "," << area.y << " "
                                    << area.width << "x" << area.height;
        EXPECT_TRUE(content == c.content) << c.sideColumn << "/" << c.margin;
    }
}

TEST_F(ScrollStrip, SelectionPlacesTheHighlightAndIgnoresIndicesOutside) {
    CScrollStrip* strip = Make(3);
    strip->SetMargin(2);
    strip->SelectIndex(1, 0, 0);
    // A row's highlight spans the strip's height, grown by the margin at the sides.
    const CQMRect row(kBand + 40 - 2, 0, 44, 60);
    EXPECT_TRUE(strip->GetHighlightRect() == row);
    EXPECT_TRUE(strip->GetButton(1)->IsSelected());
    EXPECT_FALSE(strip->GetButton(0)->IsSelected());
    EXPECT_FALSE(strip->IsGliding());
    for (int index : {-1, 3}) {
        strip->SelectIndex(index, 0, 1);
        EXPECT_TRUE(strip->GetHighlightRect() == row);
        EXPECT_FALSE(strip->IsGliding());
        EXPECT_TRUE(strip->GetButton(1)->IsSelected());
    }
    // A column keeps the button's own rows.
    strip->SetSide(2);
    strip->SelectIndex(2, 0, 0);
    const CQMRect button(strip->GetButton(2)->GetLeft() - 2, strip->GetButton(2)->GetTop(), 44,
                         strip->GetButton(2)->GetHeight());
    EXPECT_TRUE(strip->GetHighlightRect() == button);

    EXPECT_EQ(strip->IndexOfCommand(kFirst + 2), 2);
    EXPECT_EQ(strip->IndexOfCommand(kFirst), 0);
    EXPECT_EQ(strip->IndexOfCommand(1234), 0);  // unknown: the first
}

TEST_F(ScrollStrip, ATabsCommandGlidesTheHighlightAndGoesToTheParentOnce) {
    CScrollStrip* strip = Make(3);
    strip->SelectIndex(0, 0, 0);
    const CQMRect start = strip->GetHighlightRect();
    Tap(strip->GetButton(2));  // tabs act on the press
    EXPECT_EQ(owner->sent, (std::vector<int>{kFirst + 2}));
    EXPECT_TRUE(strip->GetButton(2)->IsSelected());
    EXPECT_FALSE(strip->GetButton(0)->IsSelected());
    ASSERT_TRUE(strip->IsGliding());
    host->OnIdle(0);  // the glide's clock starts with its first step
    EXPECT_TRUE(strip->GetHighlightRect() == start);

    // Part way the highlight is between; at 250 ms it is there and the glide has ended.
    clock.Advance(100);
    host->OnIdle(0);
    const int x = strip->GetHighlightRect().x;
    EXPECT_GT(x, start.x);
    EXPECT_LT(x, kBand + 80);
    // Selecting the glide's own target keeps it going.
    strip->SelectIndex(2, 0, 1);
    EXPECT_TRUE(strip->IsGliding());
    clock.Advance(150);
    host->OnIdle(0);
    EXPECT_FALSE(strip->IsGliding());
    EXPECT_EQ(strip->GetHighlightRect().x, kBand + 80);

    // Commands of no tab of the strip go nowhere.
    EXPECT_EQ(strip->SendCommand(4242), strip);
    EXPECT_EQ(owner->sent.size(), 1u);
    EXPECT_TRUE(owner->onCommand.empty());
}

TEST_F(ScrollStrip, FinishGlideJumpsToTheTarget) {
    CScrollStrip* strip = Make(2);
    strip->SelectIndex(0, 0, 0);
    strip->SelectIndex(1, 0, 1);
    strip->FinishGlide();
    EXPECT_FALSE(strip->IsGliding());
    EXPECT_EQ(strip->GetHighlightRect().x, kBand + 40);
}

TEST_F(ScrollStrip, TheRenderingsAreMadeOnceUntilTheButtonsGo) {
    CountingStrip* strip = Make(2);
    strip->SelectIndex(0, 0, 0);
    Paint(strip);
    Paint(strip);
    EXPECT_EQ(strip->normalRenders, 1);
    EXPECT_EQ(strip->litRenders, 1);
    // A tab added now shows only when the renderings are made anew.
    auto* late = new CQMPushButton(strip, {kBand + 80, kBand, 40, 38}, kFirst + 2);
    CScrollStrip::StyleButton(late);
    strip->AddButton(late);
    Paint(strip);
    EXPECT_EQ(strip->normalRenders, 1);
    strip->RemoveAllButtons();
    EXPECT_EQ(strip->GetButtonCount(), 0);
    EXPECT_EQ(strip->GetFirstChild(), nullptr);
    Paint(strip);
    EXPECT_EQ(strip->normalRenders, 2);
    // A strip whose size changed renders anew: its old pictures no longer fit.
    strip->SetRect({10, 20, 200, 60});
    Paint(strip);
    EXPECT_EQ(strip->normalRenders, 3);
}

TEST_F(ScrollStrip, TheHighlightShowsTheBrighterRendering) {
    CScrollStrip* strip = Make(3);
    strip->SelectIndex(1, 0, 0);
    FillScreen(kMarker);
    Paint(strip);
    // In the band above the tabs: the plain body, and under the highlight the body lightened.
    const std::uint16_t plain = ToRGB565(striptest::kBody);
    const std::uint16_t lit = ToRGB565(AddColorsSaturated(striptest::kBody, CScrollStrip::kLitBoost));
    const int y = 20 + kBand / 2;
    EXPECT_EQ(ScreenAt(10 + kBand + 20, y), plain);
    EXPECT_EQ(ScreenAt(10 + kBand + 60, y), lit);
    EXPECT_EQ(ScreenAt(10 + kBand + 100, y), plain);
    EXPECT_EQ(ScreenAt(9, y), kMarker);

    // The tabs: every one with its normal face in the normal rendering and its selected face in
    // the lit one, so that the highlight alone shows which is chosen, also after another is.
    const auto face = [&](CDIBDC* rendering, int tab) { return *rendering->GetPixelAddress(kBand + 40 * tab + 20, kBand + 10); };
    CDIBDC* normal = strip->GetNormalRendering();
    CDIBDC* bright = strip->GetLitRendering();
    EXPECT_NE(face(normal, 1), face(bright, 1));
    EXPECT_EQ(face(normal, 0), face(normal, 1));
    EXPECT_EQ(face(bright, 0), face(bright, 2));
    const int tabY = 20 + kBand + 10;
    EXPECT_EQ(ScreenAt(10 + kBand + 60, tabY), face(bright, 1));
    strip->SelectIndex(2, 0, 0);
    Paint(strip);
    EXPECT_EQ(ScreenAt(10 + kBand + 60, tabY), face(normal, 1));
    EXPECT_EQ(ScreenAt(10 + kBand + 100, tabY), face(bright, 2));
}

TEST_F(ScrollStrip, EachGlideStepRepaintsOnlyTheOldAndNewHighlight) {
    CScrollStrip* strip = Make(6);
    strip->SelectIndex(0, 0, 0);
    Paint(strip);
    FillScreen(kMarker);
    strip->SelectIndex(1, 0, 1);
    host->OnIdle(0);
    clock.Advance(20);
    host->OnIdle(0);
    const int y = 20 + kBand / 2;
    const int right = 10 + strip->GetHighlightRect().Right();
    EXPECT_NE(ScreenAt(10 + kBand, y), kMarker);  // the old highlight
    EXPECT_NE(ScreenAt(right, y), kMarker);
    EXPECT_EQ(ScreenAt(right + 1, y), kMarker);
    EXPECT_EQ(ScreenAt(10 + kBand - 1, y), kMarker);

    // While an animation set plays, the steps go through its context and the pass answers 0.
    FillScreen(kMarker);
    CDIBDC frame(320, 240, 0, 0, 0, 0);
    frame.Clear(kMarker);
    g_pAnimationDC = &frame;
    clock.Advance(20);
    const int answer = strip->OnIdle(0);
    g_pAnimationDC = nullptr;
    EXPECT_EQ(answer, 0);
    EXPECT_NE(*frame.GetPixelAddress(10 + strip->GetHighlightRect().Right(), y), kMarker);
    EXPECT_EQ(ScreenAt(10 + strip->GetHighlightRect().Right(), y), kMarker);
    EXPECT_EQ(frame.GetScreenOrigin().x, 0);  // the set's origin is given back
}

// Draws one pixel in the strip's top-left corner.
class DotOverlay : public COverlay {
public:
    void Draw(CQMDC* dc) override {
        dc->FillRect(RGB(255, 255, 255), 0, 0, 1, 1);
        ++draws;
    }
    int draws = 0;
};

TEST_F(ScrollStrip, AnOverlayDrawsLastAndTheGlideThenLeavesTheScreenToTheMainWindow) {
    CScrollStrip* strip = Make(3);
    strip->SelectIndex(0, 0, 0);
    DotOverlay overlay;
    strip->SetOverlay(&overlay);
    Paint(strip);
    EXPECT_EQ(overlay.draws, 1);
    EXPECT_EQ(ScreenAt(10, 20), 0xFFFF);
    // A jump of a strip on the screen asks for its repaint.
    host->invalidated.clear();
    strip->SelectIndex(1, 0, 0);
    EXPECT_EQ(host->invalidated, (std::vector<CQMWindow*>{strip}));
    FillScreen(kMarker);
    strip->SelectIndex(2, 0, 1);
    RunGlide(strip);
    EXPECT_EQ(ScreenAt(10 + kBand + 80, 20 + kBand / 2), kMarker);
    EXPECT_EQ(overlay.draws, 1);
}

TEST_F(ScrollStrip, InnerTopShadowOnlyWithFlagOneAndNotTen) {
    theme.SetMetric(13, 120);
    const struct {
        std::uint32_t flags;
        bool shadow;
    } cases[] = {{0x60, false}, {0x61, true}, {0x71, false}};
    for (const auto& c : cases) {
        CScrollStrip* strip = Make(0);
        strip->SetStripFlags(c.flags);
        const int top = striptest::Green(*strip->GetNormalRendering()->GetPixelAddress(130, 2));
        const int plain = striptest::Green(ToRGB565(striptest::kBody));
        if (c.shadow)
            EXPECT_NE(top, plain) << c.flags;
        else
            EXPECT_EQ(top, plain) << c.flags;
        owner->RemoveChild(strip);
        delete strip;
    }
}

TEST_F(ScrollStrip, TheSideColumnPaintsItsChildrenOverTheNormalRendering) {
    theme.SetMetric(13, 120);
    CScrollStrip* strip = Make(1, kPlace, 40);
    auto* probe = new hosttest::Probe(strip, {225, 10, 30, 40}, hosttest::kGrey, log, "probe");
    strip->AddChild(probe);
    CDIBDC image(30, 40, 10 + 225, 20 + 10, 0, 0);
    // Children in the column take their background from the rendering; the tabs do not.
    EXPECT_EQ(strip->PaintChildBackground(&image, probe, 0, 0, 30, 40), 1);
    EXPECT_EQ(strip->PaintChildBackground(&image, strip->GetButton(0), 0, 0, 10, 10), 0);

    FillScreen(kMarker);
    Paint(strip);
    EXPECT_EQ(probe->draws, 1);
    // The shadow falls over the probe's top rows, not its lower ones.
    EXPECT_NE(ScreenAt(10 + 240, 20 + 10), ToRGB565(hosttest::kGrey));
    EXPECT_EQ(ScreenAt(10 + 240, 20 + 45), ToRGB565(hosttest::kGrey));
    // Windows over the tabs are covered by the strip's overlay; ones over the column are not.
    EXPECT_EQ(strip->CoversWithOverlay(strip->GetButton(0)), 1);
    EXPECT_EQ(strip->CoversWithOverlay(probe), 0);
}

// A glide between the tabs repaints the tabs alone: the side column, shadow and all, stays as the
// strip's paint left it (each step laid the shadow again over the column, until it was white).
TEST_F(ScrollStrip, AGlideLeavesTheSideColumnAsItWas) {
    theme.SetMetric(13, 120);
    CScrollStrip* strip = Make(2, kPlace, 40);
    strip->SelectIndex(0, 0, 0);
    FillScreen(kMarker);
    Paint(strip);
    std::vector<std::uint16_t> column;
    for (int y = kPlace.y; y < kPlace.y + kPlace.height; ++y)
        for (int x = kPlace.x + 215; x < kPlace.x + kPlace.width; ++x) column.push_back(ScreenAt(x, y));
    strip->SelectIndex(1, 0, 1);
    EXPECT_GT(RunGlide(strip), 2);
    std::size_t i = 0;
    for (int y = kPlace.y; y < kPlace.y + kPlace.height; ++y)
        for (int x = kPlace.x + 215; x < kPlace.x + kPlace.width; ++x) ASSERT_EQ(ScreenAt(x, y), column[i++]) << x << "," << y;
}

}  // namespace
