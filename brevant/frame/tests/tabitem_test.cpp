/*
 * Checks how a tab item redraws its tile and reports the change, what the base tab view does with
 * item pages, how a slide frame is put together, and how pages are made and freed as memory
 * allows. The item tests fill the tile images with blue while LevelTab draws in red, so a pixel
 * shows whether its part was redrawn. Level motions advance when a test moves the fake clock and
 * calls StepLevel, so each stage can be checked on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabslide.h"
#include "brevant/frame/tabview.h"
#include "brevant/graphics/dibdc.h"
#include "tests/support/pagefixture.h"

namespace {

using pagetest::PageTest;

constexpr std::uint16_t kRed565 = ToRGB565(RGB(255, 0, 0));
constexpr std::uint16_t kBlue565 = ToRGB565(RGB(0, 0, 255));

// A tab that redraws a level strip of its tiles when asked, and notes what it was asked.
class LevelTab : public CMainTab {
public:
    LevelTab() : CMainTab(5005) { AddItem(CQMString("Lamp"), 100); }
    // The return value says whether the level was redrawn in place. With true the item reports
    // just the strip given in out; with false it gives up the whole image and its reflection.
    bool OnLevelChanged(CTabView*, int, CTabItem*, CDIBDC*, CQMRect* out) override {
        ++changes;
        *out = strip;
        return answer;
    }
    void OnLevelDone(CTabItem*) override { ++done; }
    int DrawItem(CTabView*, CQMDC* dc, CTabItem*, int flags) override {
        // Counts calls made for the reflection and leaves ordinary tile drawing out.
        reflectionDraws += (flags & CTabItem::kDrawReflection) != 0;
        dc->FillRect(RGB(255, 0, 0), 0, 0, 100, 100);
        return 1;
    }

    CQMRect strip{0, 20, 100, 10};
    bool answer = true;
    int changes = 0;
    int done = 0;
    int reflectionDraws = 0;
};

// A sink that records the item numbers it is told of. With m_bLeave set it removes itself from
// inside the callback, so the item's list of sinks changes while it is being walked.
class Counter : public CObjectSink {
public:
    Counter(CTabItem& item, bool leave) : m_item(item), m_bLeave(leave) {}
    int NotifyState(int, int, void*) override { return 0; }
    int NotifyState(int item, int) override {
        seen.push_back(item);
        if (m_bLeave) m_item.RemoveSink(this);
        return 0;
    }
    std::vector<int> seen;

private:
    CTabItem& m_item;
    bool m_bLeave;
};

class TabItemTest : public PageTest {
protected:
    CTabItem* Item() { return tab.GetItem(0); }
    // Gives the item a 100 by 60 image and a 100 by 40 reflection, both marked valid, since an
    // in-place level redraw is tested on valid images.
    void GiveImages() {
        auto image = std::make_unique<CDIBDC>(100, 60);
        image->FillRect(RGB(0, 0, 255), 0, 0, 100, 60);
        Item()->SetImage(std::move(image));
        auto reflection = std::make_unique<CDIBDC>(100, 40);
        reflection->FillRect(RGB(0, 0, 255), 0, 0, 100, 40);
        Item()->SetReflection(std::move(reflection));
        Item()->SetImageValid(1);
        Item()->SetReflectionValid(1);
    }
    std::uint16_t ReflectionAt(int x, int y) { return *Item()->GetReflection()->GetPixelAddress(x, y); }

    LevelTab tab;
};

TEST_F(TabItemTest, ADelayedLevelMotionRedrawsOnlyTheLevelsStripOfAValidImage) {
    GiveImages();
    // A motion to level 100 over 200 ms after a delay of 100 ms. At 50 ms it is still in the
    // delay; at 200 ms half of the motion has passed, which gives 50; at 400 ms it is over, the
    // level is 100 and OnLevelDone has come once.
    Item()->AnimateLevel(100, 200, 100);
    EXPECT_FALSE(Item()->StepLevel(nullptr));
    clock.Advance(50);
    EXPECT_FALSE(Item()->StepLevel(nullptr)) << "still in the delay";
    EXPECT_EQ(Item()->GetLevel(), 0);
    clock.Advance(150);
    EXPECT_TRUE(Item()->StepLevel(nullptr));
    EXPECT_EQ(Item()->GetLevel(), 50);
    ASSERT_EQ(Item()->GetChangedCount(), 1);
    EXPECT_EQ(Item()->GetChangedRect(0), tab.strip);
    EXPECT_EQ(Item()->IsImageValid(), 1);
    EXPECT_EQ(tab.reflectionDraws, 1);
    // The strip of the reflection under the level's rows was drawn again, upside down, and
    // the rest is as it was.
    EXPECT_NE(ReflectionAt(50, 40 - 1 - 25), kBlue565);
    EXPECT_EQ(ReflectionAt(50, 5), kBlue565);
    EXPECT_EQ(ReflectionAt(50, 35), kBlue565);
    clock.Advance(200);
    Item()->StepLevel(nullptr);
    EXPECT_EQ(Item()->GetLevel(), 100);
    EXPECT_EQ(tab.done, 1);
    Item()->ClearRegions();
    EXPECT_FALSE(Item()->StepLevel(nullptr)) << "the motion is gone";
    EXPECT_EQ(tab.done, 1);
}

TEST_F(TabItemTest, ALevelTheTabCannotDrawInPlaceInvalidatesTheWholeImage) {
    GiveImages();
    tab.answer = false;
    Item()->AnimateLevel(100, 100, 0);
    Item()->StepLevel(nullptr);
    clock.Advance(50);
    // 50 of 100 ms have passed, so the level has changed, and the tab's refusal makes the changed
    // area the full 100 by 60 image.
    EXPECT_TRUE(Item()->StepLevel(nullptr));
    EXPECT_EQ(Item()->GetChangedRect(0), CQMRect(0, 0, 100, 60));
    EXPECT_EQ(Item()->IsImageValid(), 0);
    EXPECT_EQ(Item()->IsReflectionValid(), 0);
}

TEST_F(TabItemTest, InvalidateAllAndInvalidateBodySetTheirRegions) {
    Item()->GetPageRegion().AddRect(1, 1, 5, 5);
    Item()->InvalidateBody();
    // Without an image there is no body to mark, and the page region set above has to stay as it
    // was.
    EXPECT_EQ(Item()->GetChangedCount(), 0) << "without an image";
    EXPECT_EQ(Item()->GetPageRegion().count, 1);
    GiveImages();
    Item()->InvalidateBody();
    const int band = tab.GetTileIconInset();
    // The body starts below the icon inset and takes the rest of the height, so the band above it
    // is not reported as changed.
    EXPECT_EQ(Item()->GetChangedRect(0), CQMRect(0, band, 100, 60 - band));
    EXPECT_EQ(Item()->IsImageValid(), 0);
    Item()->InvalidateAll();
    EXPECT_EQ(Item()->GetChangedRect(0), CQMRect(0, 0, 100, 60));
    // With the whole tile marked as changed, the separate page region is dropped.
    EXPECT_EQ(Item()->GetPageRegion().count, 0);
    Item()->FreeImages();
    EXPECT_EQ(Item()->GetImage(), nullptr);
    EXPECT_EQ(Item()->GetReflection(), nullptr);
}

TEST_F(TabItemTest, ASinkThatLeavesDoesNotStopTheOthers) {
    Counter leaving(*Item(), true);
    Counter staying(*Item(), false);
    Item()->AddSink(&leaving);
    Item()->AddSink(&staying);
    Item()->InvalidateAll();
    Item()->InvalidateAll();
    // The first sink leaves during its first call, so it hears one of the two notices. The second
    // must hear both, which fails if the removal makes the loop skip an entry.
    EXPECT_EQ(leaving.seen, std::vector<int>{0});
    EXPECT_EQ(staying.seen, (std::vector<int>{0, 0}));
    // The item belongs to the fixture and outlives this local sink, so the sink has to be taken
    // off the list first.
    Item()->RemoveSink(&staying);
}

TEST_F(TabItemTest, TheViewBaseReportsItemPagesItCannotOpenAndFreesThem) {
    MakePageWnd({{0, "Home"}});
    CTabView view(wnd, {0, 0, 100, 100}, &tab, CTabView::kHorizontal);
    EXPECT_EQ(view.GetSelected(), -1);
    EXPECT_EQ(view.GetSelectedItem(), nullptr);
    EXPECT_EQ(view.GetItemRect(0), CQMRect());
    EXPECT_EQ(view.GetFloorY(), 0);
    // The counter is shared between tests, so it is reset before the page is made.
    pagetest::ColourPage::live = 0;
    // The view owns the page from this call on and deletes it even though it cannot show it; the
    // caller must not use or free it afterwards.
    view.OpenItemPage(new pagetest::ColourPage(wnd, {0, 0, 10, 10}, nullptr, RGB(1, 2, 3)), {});
    EXPECT_EQ(pagetest::ColourPage::live, 0) << "the page was deleted";
    EXPECT_TRUE(debug.Contains(u"tabview(line 218)"));
    view.CloseItemPage();
    EXPECT_TRUE(debug.Contains(u"tabview(line 228)"));
    view.Refresh();
    EXPECT_EQ(view.IsPreparePending(), 1);
    // Deactivating drops the preparation that Refresh asked for.
    view.OnDeactivate();
    EXPECT_EQ(view.IsPreparePending(), 0);
}

// A slide frame copies the two pictures side by side: going forward the new page comes in from
// the right, backward from the left, with its edge column on the side away from the old page.
TEST(TabSlideTest, TheFrameCopiesOldAndNewPicturesByDirection) {
    CDIBDC screen(800, 480);
    CDIBDC oldPage(800, 420);
    oldPage.FillRect(RGB(255, 0, 0), 0, 0, 800, 420);
    // 800 columns of page plus the 128-wide edge column make 928.
    CDIBDC newPage(928, 420);
    newPage.FillRect(RGB(0, 0, 255), 0, 0, 928, 420);
    CTabSlide slide;
    slide.area = {0, 60, 800, 420};
    slide.edge = 128;
    slide.oldTop = 60;
    slide.newTop = 60;
    slide.oldPage = &oldPage;
    slide.newPage = &newPage;
    // At offset 200 the old page has moved 200 pixels left, so the border lies at 800 - 200 = 600:
    // column 599 is old and 600 is new.
    slide.DrawFrame(&screen, 200);
    EXPECT_EQ(*screen.GetPixelAddress(599, 100), kRed565);
    EXPECT_EQ(*screen.GetPixelAddress(600, 100), kBlue565);
    // Direction 3 goes backward: the new page has entered 200 columns from the left, so the border
    // is between 199 and 200.
    slide.direction = 3;
    slide.DrawFrame(&screen, 200);
    EXPECT_EQ(*screen.GetPixelAddress(199, 100), kBlue565);
    EXPECT_EQ(*screen.GetPixelAddress(200, 100), kRed565);
    screen.FillRect(RGB(0, 0, 0), 0, 0, 800, 480);
    slide.DrawFrame(&screen, 200);
    // The page area starts at row 60, so row 59 is the first that must stay untouched.
    EXPECT_EQ(*screen.GetPixelAddress(100, 59), 0) << "nothing above the page area";
}

}  // namespace

namespace {

class PreparePagesTest : public pagetest::PageTest {};

TEST_F(PreparePagesTest, ShortMemoryFreesPagesFromTheSideWithMoreAndMakesOnePagePerCall) {
    MakePageWnd({{0, "Home"}});
    pagetest::TestTab tab(5005, 5);
    for (int i = 0; i < 5; ++i) tab.GetPage(i, 0);
    // One below the limit, and it stays there, so freeing goes on until no page outside the range
    // is left.
    wnd->freeMemory = CMainTab::kLowMemory - 1;
    debug.Clear();
    EXPECT_EQ(tab.PreparePages(nullptr, 3, 3, 0, 0, 0, 0), 0) << "the range has its page";
    std::vector<std::u16string> freed;
    for (const std::u16string& line : debug.Lines())
        if (line.find(u"Deleteing Index") != std::u16string::npos) freed.push_back(line);
    // Range 3 to 3 has three pages before it and one after. The larger side gives up its outermost
    // page: 0, then 1. At one against one the later side goes first with 4, and 2 is last.
    EXPECT_EQ(freed, (std::vector<std::u16string>{u"Deleteing Index : 0", u"Deleteing Index : 1",
                                                  u"Deleteing Index : 4", u"Deleteing Index : 2"}));
    EXPECT_NE(tab.GetItem(3)->GetPage(), nullptr);
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(tab.GetItem(i)->GetPage(), nullptr) << i;
}

TEST_F(PreparePagesTest, EnoughMemoryFreesNothingAndAFullRangeAnswersZero) {
    MakePageWnd({{0, "Home"}});
    pagetest::TestTab tab(5005, 3);
    // Three items need three calls that each make one page and answer 1. The fourth finds the
    // range full and answers 0.
    EXPECT_EQ(tab.PreparePages(nullptr, 0, 2, 0, 0, 0, 0), 1);
    EXPECT_EQ(tab.made, 1) << "one page per call";
    EXPECT_EQ(tab.PreparePages(nullptr, 0, 2, 0, 0, 0, 0), 1);
    EXPECT_EQ(tab.PreparePages(nullptr, 0, 2, 0, 0, 0, 0), 1);
    EXPECT_EQ(tab.PreparePages(nullptr, 0, 2, 0, 0, 0, 0), 0);
    // Even with no memory left, pages inside the range are kept, and here there are none outside
    // it to free.
    wnd->freeMemory = 0;
    EXPECT_EQ(tab.PreparePages(nullptr, 0, 2, 0, 0, 0, 0), 0);
    EXPECT_FALSE(tab.NoItemHasPage()) << "every item is in range";
}

}  // namespace
