// The top bar's transition pictures on pixels: the bar flip's drum turn, the bar slide's
// cross-fade and the page slide's bar step, then the top bar's frames with their repeat guards.
#include "brevant/frame/bartransition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "tests/support/pagefixture.h"

namespace {

constexpr COLORREF kFace = RGB(0, 0, 96);
constexpr COLORREF kOld = RGB(80, 80, 80);
constexpr COLORREF kNew = RGB(0, 160, 0);
constexpr int kWidth = 200;
constexpr int kHeight = 60;

std::uint16_t At(CDIBDC& image, int x, int y) { return *image.GetPixelAddress(x, y); }

// The pixels of the row that are not the face colour.
int Covered(CDIBDC& image, int y) {
    int n = 0;
    for (int x = 0; x < image.m_width; ++x) n += At(image, x, y) != ToRGB565(kFace);
    return n;
}

struct Bars {
    Bars() {
        oldBar.FillRect(kOld, 0, 0, kWidth, kHeight);
        newBar.FillRect(kNew, 0, 0, kWidth, kHeight);
    }
    CDIBDC oldBar{kWidth, kHeight};
    CDIBDC newBar{kWidth, kHeight};
    CDIBDC frame{kWidth, kHeight};
};

// The old bar unchanged at the start, the new one at the end; at 250 (-45 degrees) the old bar
// turns as a trapezoid narrower at its top, lightened by 50 grey levels; past half the new bar
// is not lightened.
TEST(BarFlip, TheBarTurnsOverLikeADrum) {
    Bars b;
    bartransition::ComposeFlip(&b.frame, &b.oldBar, &b.newBar, 1, 0, kFace);
    EXPECT_EQ(Covered(b.frame, 0), kWidth);
    EXPECT_EQ(At(b.frame, 0, 0), ToRGB565(kOld));
    EXPECT_EQ(At(b.frame, kWidth - 1, kHeight - 1), ToRGB565(kOld));

    const CQMRect band = bartransition::ComposeFlip(&b.frame, &b.oldBar, &b.newBar, 250, 1, kFace);
    const pixel565::Fields old = pixel565::Split(ToRGB565(kOld));
    const pixel565::Fields lit = pixel565::Split(At(b.frame, kWidth / 2, kHeight / 2));
    EXPECT_EQ(lit.r, old.r + 50 * 31 / 255);
    EXPECT_EQ(lit.g, old.g + 50 * 63 / 255);
    EXPECT_EQ(lit.b, old.b + 50 * 31 / 255);
    const int half = static_cast<int>(kHeight / 2 * 0.7071);
    EXPECT_EQ(Covered(b.frame, kHeight / 2 - half - 1), 0) << "above the turning bar";
    EXPECT_LT(Covered(b.frame, kHeight / 2 - half + 1), Covered(b.frame, kHeight / 2 + half - 2)) << "it leans away";
    EXPECT_EQ(band.y, 0) << "the previous frame showed the whole bar";

    bartransition::ComposeFlip(&b.frame, &b.oldBar, &b.newBar, 750, 500, kFace);
    EXPECT_EQ(At(b.frame, kWidth / 2, kHeight / 2), ToRGB565(kNew));
    bartransition::ComposeFlip(&b.frame, &b.oldBar, &b.newBar, 1000, 750, kFace);
    EXPECT_EQ(Covered(b.frame, 0), kWidth);
    EXPECT_EQ(At(b.frame, 0, 0), ToRGB565(kNew));

    EXPECT_TRUE(bartransition::FlipRepeats(kHeight, 251, 250)) << "the same angle";
    EXPECT_FALSE(bartransition::FlipRepeats(kHeight, 300, 250));
    EXPECT_FALSE(bartransition::FlipRepeats(kHeight, 1000, 999)) << "the last frame always draws";
}

// The content slides a quarter of the width while old and new cross-fade, both taken from the
// bar panel's left edge.
TEST(BarSlide, TheContentSlidesAQuarterWhileTheBarsCrossFade) {
    Bars b;
    CDIBDC background(kWidth, kHeight);
    background.FillRect(kFace, 0, 0, kWidth, kHeight);
    struct Case {
        int direction;
        int progress;
        int x;
        COLORREF colour;
    } cases[] = {
        {2, 0, 1, kFace}, {2, 0, 2, kOld}, {2, 0, 150, kOld},
        {2, 1000, 2, kNew}, {2, 1000, 150, kNew}, {3, 1000, 2, kNew},
        {3, 0, 2, kOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.progress << " " << c.x);
        bartransition::ComposeSlide(&b.frame, &background, &b.oldBar, &b.newBar, 10, c.direction, c.progress);
        EXPECT_EQ(At(b.frame, c.x, 30), ToRGB565(c.colour));
    }
    EXPECT_EQ(bartransition::SlidePosition(kWidth, 500), 25);
    bartransition::ComposeSlide(&b.frame, &background, &b.oldBar, &b.newBar, 10, 2, 500);
    const pixel565::Fields mixed = pixel565::Split(At(b.frame, 100, 30));
    EXPECT_GT(mixed.g, pixel565::Split(ToRGB565(kOld)).g) << "half of each";
    EXPECT_GT(mixed.r, 0);
}

// Bars of a pattern every pixel of which differs from its neighbours, at the panel's width and at
// an odd one: the frames of the whole flip and of both slides are those the transitions have always
// drawn (a checksum of each transition's frames).
TEST(BarTransitionPixels, EveryFrameOfPatternedBarsStaysAsItWas) {
    const auto pattern = [](CDIBDC& image, int seed) {
        for (int y = 0; y < image.m_height; ++y)
            for (int x = 0; x < image.m_width; ++x)
                *image.GetPixelAddress(x, y) = static_cast<std::uint16_t>(x * 31 + y * 7 + seed * 12345 + x * y);
    };
    struct Case {
        int width;
        std::uint64_t flip, slide;
    } cases[] = {{800, 1503622396536197126u, 1626334858234849107u}, {203, 13311164719102931428u, 17809326501610537040u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CDIBDC oldBar(c.width, kHeight), newBar(c.width, kHeight), background(c.width - 20, kHeight), frame(c.width, kHeight);
        pattern(oldBar, 1);
        pattern(newBar, 2);
        pattern(background, 3);
        std::uint64_t flip = 1469598103934665603u, slide = flip;
        const auto add = [&](std::uint64_t& sum) {
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < c.width; ++x) sum = (sum ^ *frame.GetPixelAddress(x, y)) * 1099511628211u;
        };
        for (int progress = 0, previous = 0; progress <= bartransition::kFullProgress; previous = progress, progress += 8) {
            bartransition::ComposeFlip(&frame, &oldBar, &newBar, progress, previous, kFace);
            add(flip);
            for (int direction : {2, 3}) {
                bartransition::ComposeSlide(&frame, &background, &oldBar, &newBar, 12, direction, progress);
                add(slide);
            }
        }
        EXPECT_EQ(flip, c.flip);
        EXPECT_EQ(slide, c.slide);
    }
}

TEST(PageSlideBar, TheOldBarMovesOutAndTheNewFadesInBehindTheSeam) {
    Bars b;
    bartransition::ComposePageSlide(&b.frame, &b.oldBar, &b.newBar, 0, 2, kFace);
    EXPECT_EQ(At(b.frame, 0, 30), ToRGB565(kOld));
    EXPECT_EQ(At(b.frame, kWidth - 1, 30), ToRGB565(kOld));
    bartransition::ComposePageSlide(&b.frame, &b.oldBar, &b.newBar, 128, 2, kFace);
    EXPECT_EQ(At(b.frame, 0, 30), ToRGB565(kNew));
    bartransition::ComposePageSlide(&b.frame, &b.oldBar, &b.newBar, 64, 2, kFace);
    EXPECT_EQ(At(b.frame, 10, 30), ToRGB565(kOld)) << "left of the seam";
    EXPECT_NE(At(b.frame, kWidth - 10, 30), ToRGB565(kFace)) << "the new bar fades in where the old one left";
    EXPECT_NE(At(b.frame, kWidth - 10, 30), ToRGB565(kNew));
    bartransition::ComposePageSlide(&b.frame, &b.oldBar, &b.newBar, 64, 3, kFace);
    EXPECT_EQ(At(b.frame, kWidth - 10, 30), ToRGB565(kOld)) << "backward: the old bar moves right";
}

class BarTransitionTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        g_pImageService = &faces;  // the bar panel's background
        MakeThreeTabWnd();
        const int height = CTopBar::Height();
        oldBar = std::make_unique<CDIBDC>(800, height);
        newBar = std::make_unique<CDIBDC>(800, height);
        oldBar->FillRect(kOld, 0, 0, 800, height);
        newBar->FillRect(kNew, 0, 0, 800, height);
    }
    void TearDown() override {
        PageTest::TearDown();
        g_pImageService = nullptr;
    }
    CDIBServer faces;
    std::unique_ptr<CDIBDC> oldBar;
    std::unique_ptr<CDIBDC> newBar;
};

// A frame whose value equals the last draws nothing and answers 0; a smaller progress starts a
// new flip.
TEST_F(BarTransitionTest, RepeatedFramesDrawNothing) {
    CQMDC screen(wnd);
    EXPECT_EQ(bar->DrawBarFlip(&screen, oldBar.get(), newBar.get(), 1000), 1);
    ExpectArea("flipend", {0, 0, 800, CTopBar::Height()}, kNew);
    EXPECT_EQ(bar->DrawBarFlip(&screen, oldBar.get(), newBar.get(), 1000), 0);
    EXPECT_EQ(bar->DrawBarFlip(nullptr, oldBar.get(), newBar.get(), 250), 1) << "a new flip";
    EXPECT_EQ(bar->DrawBarFlip(&screen, oldBar.get(), newBar.get(), 251), 0) << "the same angle";

    EXPECT_EQ(bar->DrawPageSlideBar(oldBar.get(), newBar.get(), 1000, 2, 0), 1);
    ExpectArea("pageslideend", {0, 0, 800, CTopBar::Height()}, kNew);
    EXPECT_EQ(bar->DrawPageSlideBar(oldBar.get(), newBar.get(), 1000, 2, 0), 0);
    EXPECT_EQ(bar->DrawPageSlideBar(oldBar.get(), newBar.get(), 0, 2, 0), 1);
    ExpectArea("pageslidestart", {0, 0, 800, CTopBar::Height()}, kOld);

    EXPECT_EQ(bar->DrawBarSlide(&screen, oldBar.get(), newBar.get(), 2, 1000), 1);
    const int from = bar->GetBarPanel()->GetLeftMargin() + 2;
    EXPECT_EQ(ScreenAt(from + 2, 10), ToRGB565(kNew));
    EXPECT_EQ(bar->DrawBarSlide(&screen, oldBar.get(), newBar.get(), 2, 1000), 0);
}

// The bar drawn into a picture at x is what the screen shows there.
TEST_F(BarTransitionTest, DrawBarIntoDrawsTheBarAtX) {
    const int height = CTopBar::Height();
    CDIBDC picture(800, height);
    picture.FillRect(RGB(255, 0, 255), 0, 0, 800, height);
    bar->DrawBarInto(&picture, 100, 300);
    pixeltest::ExpectPixels("barinto", Screen(), [&](int x, int y) {
        if (y >= height) return hosttest::PixelAt(Screen(), x, y);
        if (x < 100 || x >= 400) return *picture.GetPixelAddress(x, y) == ToRGB565(RGB(255, 0, 255)) ? hosttest::PixelAt(Screen(), x, y) : std::uint16_t(0);
        return *picture.GetPixelAddress(x, y);
    });
}

// SelectTab with the flip and with the slide of the bar ends with the new page and bar as the
// tree paints them.
TEST_F(BarTransitionTest, SelectTabFlipsOrSlidesTheBar) {
    for (int flags : {1, 2}) {
        SCOPED_TRACE(flags);
        Animated([&] { bar->SelectTab(flags == 1 ? pagetest::kSecurity : pagetest::kLighting, 0, nullptr, flags); });
        ExpectScreenShowsTree("selecttab-" + std::to_string(flags));
    }
}

}  // namespace

namespace {

// The updater page slides in with the bar stepping from the old page's bar to the page's own,
// which the screen shows at the end without a repaint.
TEST_F(BarTransitionTest, TheUpdaterSlideStepsTheBar) {
    Animated([&] { bar->SelectTab(pagetest::kSecurity, 1, nullptr, 0); });
    const int y = CTopBar::Height() / 2;
    auto row = [&] {
        std::vector<std::uint16_t> pixels;
        for (int x = 0; x < 800; ++x) pixels.push_back(ScreenAt(x, y));
        return pixels;
    };
    const std::vector<std::uint16_t> before = row();
    std::vector<std::vector<std::uint16_t>> frames;
    Animated([&] { wnd->OpenUpdaterPage(); }, 5, [&] { frames.push_back(row()); });
    ASSERT_NE(wnd->GetUpdaterPage(), nullptr);
    CDIBDC tree(800, CTopBar::Height(), 0, 0, 0, 0u);
    wnd->Paint(&tree, 1);
    pixeltest::ExpectPixels("updaterbar", Screen(), [&](int x, int py) {
        return py < CTopBar::Height() ? *tree.GetPixelAddress(x, py) : hosttest::PixelAt(Screen(), x, py);
    });
    std::vector<std::uint16_t> after(800);
    for (int x = 0; x < 800; ++x) after[static_cast<std::size_t>(x)] = *tree.GetPixelAddress(x, y);
    ASSERT_NE(before, after);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const auto& f) { return f != before && f != after; }))
        << "the bar steps on the way";
}

}  // namespace
