#include "brevant/ui/bargauge.h"

#include "brevant/ui/tests/windowhostfixture.h"

namespace {

using hosttest::kMarker;
using hosttest::Probe;

constexpr COLORREF kRed = 0x0000C8;
constexpr COLORREF kYellow = 0x00C8C8;
constexpr COLORREF kGreen = 0x00C800;
constexpr COLORREF kBlue = 0xC80000;
constexpr COLORREF kFace = RGB(0, 0, 255);

int Red5(std::uint16_t p) { return p >> 11; }
int Green6(std::uint16_t p) { return (p >> 5) & 0x3F; }
int Blue5(std::uint16_t p) { return p & 0x1F; }

// A gauge of ten cells (3, 3, 3, 1) 100 x 20 over a black window whose face is blue.
class BarGaugeTest : public hosttest::HostTest {
protected:
    CBarGauge* Make(int n1 = 3, int n2 = 3, int n3 = 3, int n4 = 1, int vertical = 0, CQMRect rect = {0, 0, 100, 20}) {
        MakeHost(200, 200);
        behind = new Probe(host.get(), {0, 0, 200, 200}, RGB(0, 0, 0), log, "behind");
        behind->SetFaceColor(kFace);
        host->AddChild(behind);
        auto* gauge = new CBarGauge(behind, rect, n1, n2, n3, n4, 0, vertical);
        behind->AddChild(gauge);
        return gauge;
    }
    void Settle(CBarGauge* gauge, int level) {
        gauge->SetLevel(level);
        Run(300);
        ASSERT_FALSE(gauge->IsMoving());
        ASSERT_EQ(gauge->GetLevel(), level);
    }

    Probe* behind = nullptr;
};

TEST_F(BarGaugeTest, LevelsAreClampedAndRiseFasterThanTheyFall) {
    CBarGauge* gauge = Make();
    gauge->SetLevel(50);
    ASSERT_TRUE(gauge->IsMoving());
    Run(60);  // ten cells x 50 / 10 ms from the first step
    EXPECT_EQ(gauge->GetLevel(), 10);
    EXPECT_FALSE(gauge->IsMoving());
    gauge->SetLevel(-4);
    Run(100);  // of 250 ms
    EXPECT_GT(gauge->GetLevel(), 0);
    EXPECT_LT(gauge->GetLevel(), 10);
    Run(160);
    EXPECT_EQ(gauge->GetLevel(), 0);
}

TEST_F(BarGaugeTest, TheRunningMotionsTargetKeepsItAndTheCurrentLevelStopsIt) {
    CBarGauge* gauge = Make();
    Settle(gauge, 10);
    gauge->SetLevel(0);
    Run(100);
    gauge->SetLevel(0);
    EXPECT_TRUE(gauge->IsMoving());
    const int reached = gauge->GetLevel();
    gauge->SetLevel(reached);
    EXPECT_FALSE(gauge->IsMoving());
    Run(200);
    EXPECT_EQ(gauge->GetLevel(), reached);
}

TEST_F(BarGaugeTest, LitCellsAreFullAndTheOthersAQuarter) {
    CBarGauge* gauge = Make();
    Settle(gauge, 5);
    Screen().Fill(nullptr, kMarker);
    PaintAll();
    const COLORREF colours[10] = {kRed, kRed, kRed, kYellow, kYellow, kYellow, kGreen, kGreen, kGreen, kBlue};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const std::uint16_t p = ScreenAt(i * 10 + 5, 10);
        const std::uint16_t full = ToRGB565(colours[i]);
        if (i < 5) {
            EXPECT_EQ(p, full);
        } else {
            // A quarter of 200 over black.
            EXPECT_NEAR(Red5(p), Red5(full) / 4, 1);
            EXPECT_NEAR(Green6(p), Green6(full) / 4, 1);
            EXPECT_NEAR(Blue5(p), Blue5(full) / 4, 1);
        }
        EXPECT_EQ(ScreenAt(i * 10, 10), 0) << "the inset between cells";
    }
}

TEST_F(BarGaugeTest, AVerticalGaugeFillsFromTheBottom) {
    CBarGauge* gauge = Make(3, 3, 3, 1, 1, {0, 0, 20, 105});
    Settle(gauge, 1);
    PaintAll();
    EXPECT_EQ(ScreenAt(10, 95), ToRGB565(kRed));  // cell 0 in the lowest of ten rows of 10
    EXPECT_NE(ScreenAt(10, 85), ToRGB565(kRed));
    EXPECT_EQ(ScreenAt(10, 102), 0) << "the remainder stays empty";
}

TEST_F(BarGaugeTest, SquareStyleDrawsOnlyLitCellsOnTheFace) {
    CBarGauge* gauge = Make(3, 3, 3, 1, 0, {0, 0, 105, 30});
    gauge->SetGaugeStyle(CBarGauge::kLitSquares);
    Settle(gauge, 3);
    PaintAll();
    // Squares of 10 centred: the bar starts at 2, the squares at row 10.
    EXPECT_EQ(ScreenAt(2 + 5, 15), ToRGB565(kRed));
    EXPECT_EQ(ScreenAt(2 + 25, 15), ToRGB565(kRed));
    EXPECT_EQ(ScreenAt(2 + 35, 15), ToRGB565(kFace));
    EXPECT_EQ(ScreenAt(2 + 5, 4), ToRGB565(kFace));
}

TEST_F(BarGaugeTest, ColourChangesRepaintAsAsked) {
    CBarGauge* gauge = Make();
    Settle(gauge, 10);
    PaintAll();
    host->invalidated.clear();
    gauge->SetSegmentColors(kGreen, kGreen, kGreen, kGreen, 1);
    EXPECT_EQ(ScreenAt(5, 10), ToRGB565(kGreen)) << "painted at once";
    gauge->SetSegmentColors(kBlue, kBlue, kBlue, kBlue, 0);
    EXPECT_EQ(ScreenAt(5, 10), ToRGB565(kGreen)) << "no repaint asked";
    EXPECT_EQ(gauge->GetCellColor(0), kBlue);
    gauge->SetAllColors(kBlue, kBlue, kBlue, kBlue, kRed, kRed, kRed, kRed);
    EXPECT_TRUE(host->invalidated.empty()) << "the lit colours did not change";
    gauge->SetAllColors(kRed, kBlue, kBlue, kBlue, kRed, kRed, kRed, kRed);
    ASSERT_EQ(host->invalidated.size(), 1u);
    EXPECT_EQ(host->invalidated[0], gauge);
}

TEST_F(BarGaugeTest, AGaugeWithoutCellsKeepsLevelZeroAndDrawsNothing) {
    CBarGauge* gauge = Make(0, 0, 0, 0);
    gauge->SetLevel(5);
    EXPECT_FALSE(gauge->IsMoving());
    EXPECT_EQ(gauge->GetLevel(), 0);
    Screen().Fill(nullptr, kMarker);
    CQMDC dc(host.get());
    dc.SetOriginFromWindow(gauge);
    gauge->Draw(&dc);
    EXPECT_EQ(ScreenAt(5, 10), kMarker);
}

}  // namespace
