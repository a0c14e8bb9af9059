#include "brevant/ui/fadescrollbar.h"

#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/tests/scrollbarfixture.h"

namespace {

// The bar draws no background of its own: the window behind it shows.
constexpr std::uint16_t kBehind565 = ToRGB565(hosttest::kGrey);

class FadeOwner : public scrolltest::Owner {
public:
    FadeOwner(CQMWindow* parent, const CQMRect& rect, std::uint32_t style) : Owner(parent, rect), m_dwStyle(style) {}
    CQMScrollBar* CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) override {
        return new CFadeScrollBar(parent, this, rect, m_dwStyle);
    }

private:
    std::uint32_t m_dwStyle;
};

class FadeBarTest : public scrolltest::ScrollBarTest {
protected:
    // A grey backdrop window behind a list and its fading bar, 200 pixels high.
    void MakeFadeBar(std::uint32_t style = 0) {
        MakeHost(320, 320);
        behind = new hosttest::Probe(host.get(), {0, 0, 320, 320}, hosttest::kGrey, log, "behind");
        host->AddChild(behind);
        auto* list = new FadeOwner(host.get(), {0, 0, 232, 200}, style);
        host->AddChild(list);
        owner = list;
        fade = static_cast<CFadeScrollBar*>(list->CreateScrollBar(nullptr, 0));
        bar = fade;
    }
    // The whole tree on the screen, painted through a back buffer as the main window paints it.
    void PaintAll() {
        CDIBDC back(320, 320, 0, 0, 0, 0);
        host->Paint(&back, 1);
        CQMDC screen(host.get());
        screen.BltFrom(0, 0, &back, 0, 0, 320, 320, 0);
    }
    // Rows of the bar's middle column that the thumb brightens.
    std::vector<int> ThumbRows() {
        std::vector<int> rows;
        for (int y = 0; y < fade->GetHeight(); ++y) {
            const std::uint16_t p = ScreenAt(X(), y);
            if (p != kBehind565 && p != hosttest::kMarker) rows.push_back(y);
        }
        return rows;
    }

    hosttest::Probe* behind = nullptr;
    CFadeScrollBar* fade = nullptr;
};

TEST_F(FadeBarTest, TheThumbIsAtLeastMetric10LongOverAShorterTrack) {
    theme.SetMetric(10, 30);
    MakeFadeBar();
    fade->SetRange(10, 1000);  // raw length 196 x 10 / 1000 = 1
    EXPECT_EQ(fade->ThumbLength(), 30);
    fade->SetPosition(990, 0);
    PaintAll();
    // Track 200 - 30 + 1 - 4 = 167: the top at 167 x 990 / 1000 + 2.
    EXPECT_EQ(fade->GetThumbTop(), 167);
    EXPECT_EQ(fade->GetThumbBottom(), 197);
    const std::vector<int> rows = ThumbRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), 167);
    EXPECT_EQ(rows.back(), 196);
    // The thumb brightens what lies behind it, 4 pixels in from the left.
    EXPECT_EQ(ScreenAt(fade->ToScreenX(1), 180), kBehind565);
}

TEST_F(FadeBarTest, ALineMoveRepaintsOnlyTheOldAndNewThumbFromOneSnapshot) {
    MakeFadeBar();
    fade->SetRange(20, 100);  // a 39-pixel thumb, 1.96 rows a unit
    fade->SetLineStep(5);
    PaintAll();
    fade->SetPosition(10, 1);
    EXPECT_TRUE(fade->HasSnapshot());
    const int paints = behind->draws;
    Screen().Fill(nullptr, hosttest::kMarker);
    const int oldTop = fade->GetThumbTop(), oldBottom = fade->GetThumbBottom();
    ASSERT_EQ(fade->OnCommand(CQMScrollBar::kCommandLineDown, 1), 1);
    EXPECT_EQ(owner->scrolls, (std::vector<int>{15}));
    const int newTop = fade->GetThumbTop(), newBottom = fade->GetThumbBottom();
    ASSERT_GT(newTop, oldTop);
    for (int y = 0; y < fade->GetHeight(); ++y) {
        const bool inSpan = y >= oldTop && y <= newBottom;
        EXPECT_EQ(ScreenAt(X(), y) != hosttest::kMarker, inSpan) << y;
    }
    // Above the new thumb the old one is gone: the snapshot's background shows there.
    EXPECT_EQ(ScreenAt(X(), oldTop), kBehind565);
    EXPECT_NE(ScreenAt(X(), newTop + 1), kBehind565);
    EXPECT_LE(oldBottom, newBottom);
    EXPECT_EQ(ScreenAt(fade->ToScreenX(2), newTop + 1), hosttest::kMarker) << "left of the thumb is not repainted";
    fade->OnCommand(CQMScrollBar::kCommandLineDown, 1);
    EXPECT_EQ(behind->draws, paints) << "the background is taken once";
}

TEST_F(FadeBarTest, TheThumbFadesBetweenRestingAndActiveOpacity) {
    theme.SetMetric(29, 40);
    theme.SetMetric(30, 100);
    MakeFadeBar();
    fade->SetRange(20, 100);
    EXPECT_EQ(fade->GetOpacity(), 40);
    PaintAll();
    ASSERT_EQ(fade->OnPenDown(X(), fade->GetThumbTop() + 5, 1), 1);  // the bar turns active
    Run(100);
    EXPECT_GT(fade->GetOpacity(), 40);
    EXPECT_LT(fade->GetOpacity(), 100);
    Run(150);
    EXPECT_EQ(fade->GetOpacity(), 100);
    const std::uint16_t bright = ScreenAt(X(), fade->GetThumbTop() + 5);
    fade->OnPenUp(X(), 10, 0);
    Run(250);
    EXPECT_GT(fade->GetOpacity(), 40) << "fading out takes 500 ms";
    Run(300);
    EXPECT_EQ(fade->GetOpacity(), 40);
    EXPECT_LT(ScreenAt(X(), fade->GetThumbTop() + 5) & 31, bright & 31);

    fade->SetOptions(CQMScrollBar::kIgnorePen);
    fade->SetReady(0);
    Run(600);
    EXPECT_EQ(fade->GetOpacity(), 0);
}

TEST_F(FadeBarTest, TheDividerStyleGivesAStripDownTheLeft) {
    MakeFadeBar(CFadeScrollBar::kDivider);
    ASSERT_NE(fade->GetDivider(), nullptr);
    EXPECT_EQ(fade->GetDivider()->GetParent(), fade);
    EXPECT_EQ(fade->GetDivider()->GetWidth(), 3);
    EXPECT_EQ(fade->GetDivider()->GetHeight(), 200);
    fade->SetRect({fade->GetLeft(), 0, fade->GetWidth(), 150});
    EXPECT_EQ(fade->GetDivider()->GetHeight(), 150);
}

}  // namespace
