#include "brevant/ui/busyspinner.h"

#include <cmath>

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/tests/windowhostfixture.h"

namespace {

constexpr std::uint16_t kDot565 = ToRGB565(CBusySpinner::kDotColour);

class SpinnerTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        MakeHost(320, 240);
        owner = new CQMWindow(host.get(), {100, 50, 100, 100}, CQMWindow::kKindPlain);
        host->AddChild(owner);
    }
    // The spinner drawn over black, as the main window draws its overlays.
    std::unique_ptr<CDIBDC> Drawn(CBusySpinner& spinner) {
        auto image = std::make_unique<CDIBDC>(320, 240, 0, 0, 0, 0);
        image->FillRect(0, 0, 0, 320, 240);
        spinner.Draw(image.get());
        return image;
    }
    static std::uint16_t At(CDIBDC& image, int x, int y) { return *image.GetPixelAddress(x, y); }
    static int Blue(std::uint16_t p) { return p & 31; }

    CQMWindow* owner = nullptr;
};

TEST_F(SpinnerTest, TenDotsOnACircleFadeBehindTheLeadingOne) {
    CBusySpinner spinner({20, 30, 40, 40}, owner, 0);
    EXPECT_EQ(spinner.GetScreenRect(), CQMRect(120, 80, 40, 40));
    EXPECT_EQ(spinner.GetDotSize(), 10);
    auto image = Drawn(spinner);
    const int cx = 140, cy = 100, radius = 14;
    auto centre = [&](int degrees) {
        const double r = degrees * 3.14159 / 180;
        return CQMPoint{cx + static_cast<int>(std::cos(r) * 1000) * radius / 1000,
                        cy + static_cast<int>(std::sin(r) * 1000) * radius / 1000};
    };
    // The leading dot at angle 0 is the dot colour itself; going back round the circle each is fainter.
    EXPECT_EQ(At(*image, cx + radius, cy), kDot565);
    int previous = 32;
    for (int k = 0; k < 10; ++k) {
        const CQMPoint p = centre((360 - 36 * k) % 360);
        const int blue = Blue(At(*image, p.x, p.y));
        EXPECT_LT(blue, previous) << "dot " << k;
        EXPECT_GT(blue, 0) << "dot " << k;
        previous = blue;
    }
    // A 10-pixel dot fades out within 5 pixels of its centre; the ring's middle stays clear.
    EXPECT_EQ(At(*image, cx + radius + 5, cy), 0);
    EXPECT_EQ(At(*image, cx, cy), 0);
}

TEST_F(SpinnerTest, StepsEvery25MsAndTurnsIn500) {
    CBusySpinner spinner({0, 0, 40, 40}, owner, 0);
    EXPECT_FALSE(spinner.Step());
    clock.Advance(24);
    EXPECT_FALSE(spinner.Step());
    clock.Advance(1);
    EXPECT_TRUE(spinner.Step());
    EXPECT_FALSE(spinner.Step()) << "twice within 25 ms advances once";
    EXPECT_EQ(spinner.GetAngle(), 18);
    for (int i = 1; i < 20; ++i) {
        clock.Advance(25);
        EXPECT_TRUE(spinner.Step());
    }
    EXPECT_EQ(spinner.GetAngle(), 0);
    spinner.SetActive(owner, 0);
    clock.Advance(100);
    EXPECT_FALSE(spinner.Step()) << "inactive";
}

TEST_F(SpinnerTest, ADotTooSmallToFadeIsSolid) {
    CBusySpinner spinner({0, 0, 12, 12}, owner, 0);
    ASSERT_EQ(spinner.GetDotSize(), 3);
    auto image = Drawn(spinner);
    // The leading dot sits at the right: rx = 6 - 1 - 1 = 4 from the centre (106, 56).
    for (int y = 55; y <= 57; ++y)
        for (int x = 109; x <= 111; ++x) EXPECT_EQ(At(*image, x, y), kDot565) << x << "," << y;
}

}  // namespace
