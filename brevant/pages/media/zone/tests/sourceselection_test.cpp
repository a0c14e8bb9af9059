// The source selection page, and the zone rows of the media tab's vertical view that open it.
#include <memory>

#include "brevant/frame/tabviewhz.h"
#include "brevant/frame/tabviewvt.h"
#include "brevant/pages/media/zone/mediasourcepage.h"
#include "brevant/pages/media/zone/tests/mediatabfixture.h"
#include "brevant/pages/media/zone/zoneitemwnd.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/frame/tests/mainwndfixture.h"

namespace {

using namespace mediatest;

class SourceSelectionTest : public MediaTabTest {
protected:
    // Pages hold a pointer to the zone and hang in the frame, so they go first, then the zone, and
    // the frame with the base class last.
    void TearDown() override {
        pages.clear();
        own.reset();
        MediaTabTest::TearDown();
    }
    // A zone of the test's own with count sources, the first one playing.
    CAudioZoneData* MakeZone(int count, int packed = 0x10000) {
        // Id 9 is not in the controller's house, so the zone is known to the test alone. A second
        // call destroys the zone before it; pages made for that one must be cleared by then.
        own = std::make_unique<CAudioZoneData>(9, CQMString("Den"), 32767, packed);
        for (int i = 0; i < count; ++i)
            own->AddSource(i == 0 ? kPlaying : 100 + i, 3000, CQMString(("Source " + std::to_string(i)).c_str()),
                           CQMString("s.png"));
        // The current source comes with the controller's answer, not from AddSource, so a page
        // made earlier would find nothing playing.
        EXPECT_TRUE(PumpUntil([this] { return own->GetCurrentSource() != nullptr; }));
        return own.get();
    }
    // A page whose content area is contentWidth wide.
    CMediaSourcePage* MakePage(CAudioZoneData* zone, int contentWidth) {
        // The page keeps this margin on both sides, so it is made wider by twice as much to leave
        // exactly contentWidth inside.
        const int margin = CTheme::CurrentMetric(40);
        auto* page = new CMediaSourcePage(wnd, {0, 0, contentWidth + 2 * margin, 600}, zone, nullptr, nullptr);
        wnd->AddChild(page);
        pages.emplace_back(page);
        return page;
    }
    CZoneItemWnd* Row(CTabViewVt* view, int zoneId) {
        for (int i = 0; i < view->GetItemWindowCount(); ++i)
            if (auto* row = dynamic_cast<CZoneItemWnd*>(view->GetItemWindow(i)); row && row->GetZone()->GetZoneID() == zoneId)
                return row;
        return nullptr;
    }
    // The pages are children of another window and owned by the test as well. Taking the window
    // out of its parent before deleting it leaves the parent no pointer to freed memory.
    struct Unhook {
        void operator()(CQMWindow* w) const {
            if (w->GetParent()) w->GetParent()->RemoveChild(w);
            delete w;
        }
    };

    // Declared before pages so that, should the members be destroyed without TearDown, the pages
    // still go before their zone.
    std::unique_ptr<CAudioZoneData> own;
    std::vector<std::unique_ptr<CQMWindow, Unhook>> pages;
};

TEST_F(SourceSelectionTest, SourcesFillACentredGridOfLargeButtons) {
    ASSERT_TRUE(MakeMediaWnd());
    // Columns are the whole cells of 140 that fit: 600 gives 4, and 100 still gives 1. Rows round
    // up, so 9 sources in 4 columns take 3, and there the layout code changes.
    struct Case {
        int sources, contentWidth, columns, rows, iconOption;
    } cases[] = {{5, 600, 4, 2, 0x25}, {8, 600, 4, 2, 0x25}, {9, 600, 4, 3, 0x24}, {2, 100, 1, 2, 0x25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sources);
        const std::size_t mark = Mark();
        CMediaSourcePage* page = MakePage(MakeZone(c.sources), c.contentWidth);
        EXPECT_EQ(SentAfter(mark, 4780), (std::vector<Ints>{{9}}));
        CQMRect area;
        page->GetContentRect(&area);
        // With 4 columns in 600 pixels the grid takes 560, which leaves 20 on either side.
        const int left = area.x + (area.width - c.columns * 140) / 2, top = area.y + (area.height - c.rows * 140) / 2;
        ASSERT_EQ(page->GetSourceButtonCount(), c.sources);
        for (int i = 0; i < c.sources; ++i) {
            const CQMPushButton* b = page->GetSourceButton(i);
            const CQMRect r = b->GetRectIn(page, b);
            // In an area narrower than one cell the buttons are checked just for standing in one
            // column.
            if (c.contentWidth < 140) {
                EXPECT_EQ(r.x, page->GetSourceButton(0)->GetRectIn(page, page->GetSourceButton(0)).x);
            } else {
                EXPECT_EQ(r.width, 120);
                EXPECT_EQ(r.height, 120);
                // Compares centres: 60 is half a button. Columns are 141 apart, so in column 1
                // with left at 20 the centre is at 20 + 141 + 68 = 229 and the button starts at
                // 169.
                EXPECT_EQ(r.x + 60, left + (i % c.columns) * 141 + 68) << i;
                // The division drops the rest, so this tells the row a button is in, not its exact
                // height.
                EXPECT_EQ((r.y - top) / 140, i / c.columns) << i;
            }
            EXPECT_EQ(b->GetLayoutCode(), c.iconOption);
            EXPECT_EQ(b->IsSelected() != 0, i == 0);
        }
        EXPECT_EQ(page->GetSourceButton(0)->GetText(), CQMString("SOURCE 0"));
        EXPECT_EQ(page->GetTvButton(1), nullptr);
        // The next MakeZone destroys the zone these pages point to.
        pages.clear();
    }
}

TEST_F(SourceSelectionTest, TouchingASourceSelectsItAndTheButtonsFollowTheZone) {
    ASSERT_TRUE(MakeMediaWnd());
    CAudioZoneData* zone = MakeZone(3);
    CMediaSourcePage* page = MakePage(zone, 600);
    std::size_t mark = Mark();
    page->SendCommand(CMediaSourcePage::kCmdFirstSource + 2);
    // Index 2 is the source MakeZone gave the id 100 + 2.
    EXPECT_EQ(SentAfter(mark, 4080), (std::vector<Ints>{{9, 102, 3000, 32767}}));
    mark = Mark();
    page->SendCommand(CMediaSourcePage::kCmdFirstSource + 0);
    EXPECT_EQ(SentAfter(mark, 4080), (std::vector<Ints>{{9, kPlaying, 3000, 32767}}));
    EXPECT_EQ(page->GetSourceButton(0)->IsSelected(), 1);
    // The zone's notice selects the button of its source.
    WireRecord state = zonerecords::ZoneState(zone->ID(), 101, 3000, 0, {}, 4004);
    controller.SendNow(qmtest::Frame({state}));
    // The wait is for the zone, and the buttons are read straight after it: the page has to follow
    // within the same notice.
    EXPECT_TRUE(PumpUntil([&] { return zone->GetCurrentSourceIndex() == 1; }));
    EXPECT_EQ(page->GetSourceButton(1)->IsSelected(), 1);
    EXPECT_EQ(page->GetSourceButton(0)->IsSelected(), 0);
}

TEST_F(SourceSelectionTest, ZonesWithTwoTvOutputsChooseOneAndFollowTheController) {
    ASSERT_TRUE(MakeMediaWnd());
    // This packed value gives the page its two TV buttons; the 0x10000 of the grid test gives
    // none.
    CAudioZoneData* zone = MakeZone(2, 0x40000);
    CMediaSourcePage* page = MakePage(zone, 600);
    ASSERT_NE(page->GetTvButton(1), nullptr);
    EXPECT_EQ(page->GetTvButton(1)->IsSelected(), 1);
    EXPECT_EQ(page->GetTvButton(2)->IsSelected(), 0);
    std::size_t mark = Mark();
    page->SendCommand(CMediaSourcePage::kCmdTv2);
    EXPECT_EQ(SentAfter(mark, 4778), (std::vector<Ints>{{9, 2, 1}}));
    for (const WireRecord& r : controller.Received()) EXPECT_TRUE(r.messageId != 4778 || r.senderId == 0);
    // The buttons change on the command itself, before any 4781 is pushed.
    EXPECT_EQ(page->GetTvButton(2)->IsSelected(), 1);
    EXPECT_EQ(page->GetTvButton(1)->IsSelected(), 0);
    // The notice counts the outputs from 0, while the command above named the second one as 2.
    controller.SendNow(qmtest::Frame({zonerecords::Ints(zone->ID(), 4781, {0})}));
    EXPECT_TRUE(PumpUntil([&] { return page->GetTvButton(1)->IsSelected() == 1; }));
    EXPECT_EQ(page->GetTvButton(2)->IsSelected(), 0);
}

TEST_F(SourceSelectionTest, GroupsWithTheRowFlagShowZoneRowsThatFollowTheirZones) {
    ASSERT_TRUE(MakeMediaWnd());
    // Without a group the tab makes the horizontal view; the group with kVerticalView further down
    // gets the column of rows.
    std::unique_ptr<CPageWnd> row(tab->CreateTabView(wnd, {0, 100, 800, 300}, nullptr));
    EXPECT_NE(dynamic_cast<CTabViewHz*>(row.get()), nullptr);
    auto* parent = new mainwndtest::CommandPage(wnd, {0, 80, 800, 400}, CQMWindow::kKindPlain);
    wnd->AddChild(parent);
    pages.emplace_back(parent);
    auto* view = dynamic_cast<CTabViewVt*>(tab->CreateTabView(parent, {0, 0, 800, 400}, tab->GetGroup(0)));
    ASSERT_NE(view, nullptr);
    parent->AddChild(view);
    ASSERT_EQ(view->GetItemWindowCount(), 2);
    EXPECT_EQ(tab->GetItemWindowHeight(tab->GetItem(1)), 60);

    CZoneItemWnd* bed = Row(view, kBed);
    CZoneItemWnd* bath = Row(view, kBath);
    ASSERT_TRUE(bed && bath);
    // Bed has no source the controller plays, so its row offers a choice, shows Off as selected
    // and keeps volume and mute disabled.
    EXPECT_EQ(bed->GetSourceButton()->GetText(), CQMString("Select Source"));
    EXPECT_EQ(bed->GetOffButton()->IsSelected(), 1);
    EXPECT_EQ(bed->GetVolumeUpButton()->IsEnabled(), 0);
    EXPECT_EQ(bed->GetMuteButton()->IsEnabled(), 0);
    EXPECT_EQ(bath->GetSourceButton()->GetText(), CQMString("Music"));
    EXPECT_EQ(bath->GetSourceButton()->IsSelected(), 1);
    EXPECT_EQ(bath->GetVolumeDownButton()->IsEnabled(), 1);
    ASSERT_NE(bath->GetGauge(), nullptr);
    EXPECT_EQ(bath->GetGauge()->GetTotal(), 25);

    // The row's idle passes, as its view hands them on.
    auto rowIdle = [&](CQMWindow* row, int ms) {
        // Unlike the fixture's Idle, this drives the one row and not the whole panel.
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            row->OnIdle(0);
        }
    };
    SetVolume(kBath, 40);
    rowIdle(bath, 1000);
    // Volume 40 of 100 on a gauge of 25 steps is 40 * 25 / 100 = 10. The gauge gets there through
    // the idle passes, not at once.
    EXPECT_EQ(bath->GetGauge()->GetLevel(), 10);
    SetVolume(kBath, 40, 1);
    rowIdle(bath, 3000);
    // Mute empties the gauge although the zone's level is still 40.
    EXPECT_EQ(bath->GetGauge()->GetLevel(), 0);
    EXPECT_EQ(bath->GetMuteButton()->IsSelected(), 1);
    SetVolume(kBath, 40, 0);

    // Held volume: one start, the idle passes repeat it, the release ends it.
    std::size_t mark = Mark();
    bath->SendCommand(CZoneItemWnd::kCmdVolumeUp);
    rowIdle(bath, 300);
    bath->SendCommand(CZoneItemWnd::kCmdVolumeUpReleased);
    // Settled, because the last record is checked too: a release still on its way would leave a
    // repeat at the back.
    std::vector<Ints> sent = SentSinceSettled(mark, 4445);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.front(), (Ints{kBath, 5015, 25, 0}));
    EXPECT_EQ(sent[1], (Ints{kBath, 5015, 0, 0}));
    EXPECT_EQ(sent.back(), (Ints{kBath, 5017, 0, 0}));

    // The name of a playing zone opens its item.
    bath->SendCommand(CZoneItemWnd::kCmdName);
    EXPECT_EQ(parent->commands, (std::vector<int>{CTabViewVt::kCmdChosen}));

    // Off: the row shows it before the zone's notice comes.
    mark = Mark();
    bath->SendCommand(CZoneItemWnd::kCmdOff);
    // Read before SentAfter, which pumps messages and could let the zone's own notice in.
    EXPECT_EQ(bath->GetSourceButton()->GetText(), CQMString("Select Source"));
    EXPECT_EQ(bath->GetVolumeUpButton()->IsEnabled(), 0);
    EXPECT_EQ(SentAfter(mark, 4445), (std::vector<Ints>{{kBath, 5051, 0, 0}}));

    // The name of a zone that is off opens the source selection over the column, with a close
    // button; a source chosen there tells the row and the view zooms the page shut.
    Animated([&] { bed->SendCommand(CZoneItemWnd::kCmdName); });
    auto* page = dynamic_cast<CMediaSourcePage*>(view->GetOpenPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetOwner(), view);
    mark = Mark();
    Animated([&] { page->SendCommand(CMediaSourcePage::kCmdFirstSource); });
    EXPECT_EQ(view->GetOpenPage(), nullptr);
    // Bed's first source is Disc, with id 11.
    EXPECT_EQ(SentAfter(mark, 4080), (std::vector<Ints>{{kBed, 11, 3000, 32767}}));

    Animated([&] { bed->SendCommand(CZoneItemWnd::kCmdSource); });
    ASSERT_NE(view->GetOpenPage(), nullptr);
    Animated([&] { view->GetOpenPage()->SendCommand(CMediaPageHeader::kCmdClose); });
    EXPECT_EQ(view->GetOpenPage(), nullptr);
    // The parent stays in pages until TearDown, so the view has to leave it before it is deleted
    // here.
    parent->RemoveChild(view);
    delete view;
}

}  // namespace
