#include "brevant/ui/qmscrollbar.h"

#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/tests/scrollbarfixture.h"

using scrolltest::ScrollBarTest;

namespace {

// The cached images are visible to a derived class only.
class CachedBar : public CQMScrollBar {
public:
    using CQMScrollBar::CQMScrollBar;
    CDIBDC* Thumb() const { return m_pThumbImage.get(); }
    CDIBDC* Track() const { return m_pTrackImage.get(); }
};

class CachingOwner : public scrolltest::Owner {
public:
    using Owner::Owner;
    CQMScrollBar* CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) override {
        return new CachedBar(parent, this, rect);
    }
};

using Rows = std::vector<int>;

}  // namespace

TEST_F(ScrollBarTest, ASmallPageGetsTheShortestThumbOverAShorterTrack) {
    MakeBar(300);
    bar->SetRange(10, 1000);
    bar->PaintNow(0);
    EXPECT_EQ(bar->GetThumbBottom() - bar->GetThumbTop(), 40);
    EXPECT_EQ(bar->GetTrackLength(), 263);
    // Groove outline at both ends, the thumb's at its top and bottom row; the inside shows the back colour.
    EXPECT_EQ(WhiteRows(), (Rows{0, 39, 299}));
    EXPECT_EQ(ScreenAt(X(), 20), scrolltest::kBlue565);

    bar->SetPosition(990, 1);
    EXPECT_EQ(bar->GetThumbTop(), 260);  // 263 / 1000 x 990
    EXPECT_EQ(WhiteRows(), (Rows{0, 260, 299}));
    EXPECT_TRUE(owner->scrolls.empty()) << "SetPosition does not scroll the owner";
}

TEST_F(ScrollBarTest, ImagesAreMadeOnceUntilTheRangeOrTheHeightChanges) {
    MakeHost(320, 320);
    auto* list = new CachingOwner(host.get(), {0, 0, 100, 200});
    host->AddChild(list);
    auto* cached = static_cast<CachedBar*>(list->CreateScrollBar(nullptr, 0));
    cached->SetRange(50, 100);
    cached->PaintNow(0);
    CDIBDC* thumb = cached->Thumb();
    CDIBDC* track = cached->Track();
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->m_height, 100);
    cached->SetPosition(50, 1);
    EXPECT_EQ(cached->Thumb(), thumb);
    EXPECT_EQ(cached->Track(), track);

    cached->SetRange(20, 100);
    EXPECT_EQ(cached->Thumb(), nullptr);
    cached->PaintNow(0);
    ASSERT_NE(cached->Thumb(), nullptr);
    EXPECT_EQ(cached->Thumb()->m_height, 40);

    cached->SetRect({68, 0, 32, 100});
    EXPECT_EQ(cached->Track(), nullptr);
    cached->PaintNow(0);
    EXPECT_EQ(cached->Track()->m_height, 100);
}

TEST_F(ScrollBarTest, HoldingThePenBelowThumbPagesUntilTheThumbReachesIt) {
    MakeBar(300);
    bar->SetRange(100, 1000);  // 30-pixel page: a 40-pixel thumb over 290 pixels
    bar->SetLineStep(10);
    const int penY = 200;
    ASSERT_EQ(bar->OnPenDown(X(), penY, 1), 1);
    EXPECT_EQ(owner->ready_, (std::vector<int>{1}));
    EXPECT_EQ(owner->flingStops, 1);

    // The first page (100 - 10 units) glides over 250 ms; the repeat waits 250 ms after the press.
    Run(150);
    EXPECT_GT(bar->GetPosition(), 0);
    EXPECT_LT(bar->GetPosition(), 90);
    Run(140);
    EXPECT_EQ(bar->GetPosition(), 90);
    Run(60);
    EXPECT_GT(bar->GetPosition(), 90) << "repeat";
    Run(3000);
    EXPECT_LE(bar->GetThumbTop(), penY - bar->ToScreenY(0));
    EXPECT_GT(bar->GetThumbBottom(), penY - bar->ToScreenY(0));
    const int stopped = bar->GetPosition();
    Run(500);
    EXPECT_EQ(bar->GetPosition(), stopped);

    // A pen lifted far outside still ends the press.
    EXPECT_EQ(bar->OnPenUp(5, 5, 0), 1);
    EXPECT_EQ(owner->ready_, (std::vector<int>{1, 0}));
    for (std::size_t i = 1; i < owner->scrolls.size(); ++i) EXPECT_GT(owner->scrolls[i], owner->scrolls[i - 1]);
}

TEST_F(ScrollBarTest, PagingAboveMovesUpByAPageLessALine) {
    MakeBar(300);
    bar->SetRange(100, 1000);
    bar->SetLineStep(10);
    bar->SetPosition(900, 0);
    bar->PaintNow(0);
    ASSERT_EQ(bar->OnPenDown(X(), 5, 1), 1);
    Run(300);
    EXPECT_EQ(bar->GetPosition(), 810);
    bar->OnPenUp(X(), 5, 0);
    const int released = bar->GetPosition();
    Run(1000);
    EXPECT_LE(released - bar->GetPosition(), 90) << "a step under way may finish, no new one starts";
}

TEST_F(ScrollBarTest, DraggingTheThumbScrollsByTheTrackScale) {
    MakeBar(300);
    bar->SetRange(100, 1000);
    bar->PaintNow(0);
    const int top = bar->ToScreenY(0);
    ASSERT_EQ(bar->OnPenDown(X(), top + 20, 1), 1);  // on the thumb
    EXPECT_EQ(bar->OnPenMove(X(), top + 21, 1), 0) << "one pixel is a wobble";
    EXPECT_TRUE(owner->scrolls.empty());
    EXPECT_EQ(bar->OnPenMove(X(), top + 49, 1), 1);
    EXPECT_EQ(owner->scrolls, (std::vector<int>{static_cast<int>(1000.0f / 290.0f * 29.0f)}));
    // The pen went up without a pen-up: the next move ends the drag.
    EXPECT_EQ(bar->OnPenMove(X(), top + 80, 0), 1);
    EXPECT_EQ(owner->ready_, (std::vector<int>{1, 0}));
    EXPECT_EQ(bar->OnPenMove(X(), top + 120, 1), 0);
    EXPECT_EQ(owner->scrolls.size(), 1u);
}

TEST_F(ScrollBarTest, LineCommandsMoveByCountLinesWithinTheRange) {
    struct Case {
        int from, id, count, expected;
    };
    const Case cases[] = {
        {10, CQMScrollBar::kCommandLineUp, 3, 4},
        {4, CQMScrollBar::kCommandLineUp, 3, 0},
        {10, CQMScrollBar::kCommandLineDown, 3, 16},
        {85, CQMScrollBar::kCommandLineDown, 3, 90},
    };
    MakeBar(200);
    bar->SetRange(10, 100);
    bar->SetLineStep(2);
    for (const Case& c : cases) {
        bar->SetPosition(c.from, 0);
        EXPECT_EQ(bar->OnCommand(c.id, c.count), 1);
        EXPECT_EQ(bar->GetPosition(), c.expected) << c.from << " " << c.id;
    }
    EXPECT_EQ(bar->OnCommand(1002, 1), 0);
}

TEST_F(ScrollBarTest, ANarrowerRangeBringsThePositionBack) {
    MakeBar(200);
    bar->SetRange(10, 100);
    bar->SetPosition(80, 0);
    bar->SetRange(10, 50);
    EXPECT_EQ(bar->GetPosition(), 40);
    bar->SetRange(60, 50);  // a page beyond the range
    EXPECT_EQ(bar->GetPosition(), 0);
    bar->PaintNow(0);
    EXPECT_EQ(bar->GetThumbBottom() - bar->GetThumbTop(), 200);
}

TEST_F(ScrollBarTest, WithoutARangeOrATrackThereIsNoThumbAndNoPaging) {
    struct Case {
        int height, page, total;
    };
    for (const Case c : {Case{200, 0, 0}, Case{200, 5, -3}, Case{30, 1, 1000}}) {
        MakeBar(c.height);
        bar->SetRange(c.page, c.total);
        bar->PaintNow(0);
        EXPECT_EQ(WhiteRows(), (Rows{0, c.height - 1})) << c.height << " " << c.total;
        EXPECT_EQ(bar->OnPenDown(X(), c.height / 2, 1), 1);
        Run(500);
        EXPECT_TRUE(owner->scrolls.empty());
        EXPECT_EQ(owner->flingStops, 0);
        EXPECT_EQ(bar->OnPenUp(X(), c.height / 2, 0), 1);
    }
}

TEST_F(ScrollBarTest, IgnoringThePenLeavesPressesToOthers) {
    MakeBar(200);
    bar->SetRange(10, 100);
    bar->SetOptions(CQMScrollBar::kIgnorePen);
    EXPECT_EQ(bar->OnPenDown(X(), 150, 1), 0);
    EXPECT_TRUE(owner->ready_.empty());
}

TEST_F(ScrollBarTest, AnAttachedBarTakesItsWidthFromTheOwnerAndGivesItBack) {
    MakeHost(320, 320);
    auto* parent = new CQMWindow(host.get(), {10, 10, 300, 300}, CQMWindow::kKindPlain);
    host->AddChild(parent);
    auto* list = new scrolltest::Owner(parent, {20, 30, 200, 100});
    parent->AddChild(list);
    const int barWidth = theme.Metric(10);

    CQMScrollBar* attached = list->CreateScrollBar(nullptr, 0);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(list->CreateScrollBar(nullptr, 0), attached);
    EXPECT_EQ(attached->GetParent(), parent);
    EXPECT_EQ(attached->GetOwner(), list);
    EXPECT_EQ(attached->GetLeft(), 20 + 200 - barWidth);
    EXPECT_EQ(attached->GetTop(), 30);
    EXPECT_EQ(attached->GetWidth(), barWidth);
    EXPECT_EQ(attached->GetHeight(), 100);
    EXPECT_EQ(list->GetWidth(), 200 - barWidth);
    list->Show(0, 0);
    EXPECT_EQ(attached->IsShown(), 0);

    list->RemoveScrollBar();
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(list->GetWidth(), 200);
    EXPECT_EQ(list->GetNextSibling(), nullptr);

    // Deleting the owner takes its bar; a bar deleted first lets go of its owner.
    list->CreateScrollBar(nullptr, 0);
    delete list;
    EXPECT_EQ(parent->GetFirstChild(), nullptr);
    auto* second = new scrolltest::Owner(parent, {0, 0, 100, 100});
    parent->AddChild(second);
    delete second->CreateScrollBar(nullptr, 0);
    EXPECT_EQ(second->GetScrollBar(), nullptr);
}

TEST_F(ScrollBarTest, ABarMadeWhileShownDrawsAtOnce) {
    MakeHost(320, 320);
    Screen().Fill(nullptr, hosttest::kMarker);
    auto* list = new scrolltest::Owner(host.get(), {0, 0, 200, 100});
    host->AddChild(list);
    CQMScrollBar* attached = list->CreateScrollBar(nullptr, 1);
    EXPECT_NE(ScreenAt(attached->ToScreenX(attached->GetWidth() / 2), 0), hosttest::kMarker);
    EXPECT_EQ(ScreenAt(0, 0), hosttest::kMarker);

    // Into the owner's context, which then points at the owner again.
    auto* second = new scrolltest::Owner(host.get(), {0, 120, 200, 100});
    host->AddChild(second);
    CDIBDC image(320, 320, 0, 0, 0, 0);
    image.Clear(hosttest::kMarker);
    image.SetOriginFromWindow(second);
    CQMScrollBar* drawn = second->CreateScrollBar(&image, 1);
    EXPECT_NE(*image.GetPixelAddress(drawn->ToScreenX(drawn->GetWidth() / 2), 120), hosttest::kMarker);
    EXPECT_EQ(image.GetOrigin().x, second->ToScreenX(0));
    EXPECT_EQ(image.GetOrigin().y, 120);
}
