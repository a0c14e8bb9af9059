/*
 * Runs the lighting tab against a simulated controller that answers the area list request 3010
 * from the fixture's areas and selected members. A tile is built from that answer, sends its
 * subscriptions (3054) and schedule summary request (3250), and is then fed records addressed to
 * its sink id. Time comes from the fixture's clock, so level ramps and the refresh period are
 * stepped by hand. Since records cross a link, the tests wait for a record, pump until a condition
 * holds, or send a marker before they check that nothing changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "brevant/frame/tabitem.h"
#include "brevant/pages/lighting/lightingareacontrol.h"
#include "brevant/pages/lighting/lightingareapage.h"
#include "brevant/pages/lighting/lightingcontrols.h"
#include "brevant/pages/lighting/lightingschedulecontent.h"
#include "brevant/pages/lighting/lightingschedulewindow.h"
#include "brevant/pages/lighting/lightingtile.h"
#include "brevant/pages/lighting/tests/lightingrecords.h"
#include "common/qmquery.h"
#include "brevant/ui/sidebar.h"
#include "brevant/ui/tests/iconfixture.h"
#include "common/serversend.h"
#include "tests/support/pagefixture.h"

namespace {

using lightingtest::Area;
using lightingtest::Ints;
using qmtest::WireRecord;

// Covers the kinds of entry the tab tells apart: a plain area, one with extra flags and its own
// width share, a group with a plain and a schedule sub-area, and a schedule entry marked by
// 0x800000.
const std::vector<Area> kHouse = {
    {10, "Kitchen", 0},
    {20, "Garden", 0x41, 150},
    lightingtest::Group(30, "Upstairs", "GROUP_ICON", {{31, "Bed 1", 0, 80}, {32, "Bed 2", 0x800000, 120}}),
    {40, "Schedules", 0x800000},
};

class LightingTileTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The handler reads areas and selected when the request arrives, so a test must set them
        // before it builds the tile.
        controller.OnRequest(3010, [this](const WireRecord& request) {
            CQMMSG reply = lightingtest::AreaList(request.senderId, 0, selected, areas);
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
    }
    // A tab built straight from the controller's answer, the frame aside.
    std::unique_ptr<CLightingTile> MakeTile() {
        // A test may build several tiles, and only the first one logs in. Without the pump the new
        // tab would be told of the connection and subscribe its areas a second time, which would
        // upset the counts.
        if (!server.IsConnected()) {
            LogInToController();
            server.Pump(0);  // the link's coming up is told before the tab listens
        }
        CQMQuery query;
        CQMMSG request(0, 3010);
        query.Send(&request);
        return std::make_unique<CLightingTile>(&query);
    }
    // Addresses the record to one sink by writing that sink's id as the sender id. The record is
    // taken by value because it is changed here.
    void Tell(const CMessageSink& tile, CQMMSG record) {
        record.SetSenderID(tile.ID());
        controller.SendNow(qmtest::Frame({WireRecord::From(record)}));
    }
    std::vector<std::int32_t> Next(std::int16_t id) {
        WireRecord record;
        // EXPECT is used because ASSERT cannot return from a function with a result; if no record
        // comes, the caller compares the fields of an empty one.
        EXPECT_TRUE(controller.WaitForRecord(id, &record)) << id;
        return Ints(record);
    }
    // Everything told before has been handled: a marker sent behind it has arrived.
    void Settle() {
        servertest::RecordingSink marker;
        server.AddSink(&marker);
        Tell(marker, CQMMSG(0, 1));
        EXPECT_TRUE(PumpUntil([&] { return !marker.messages.empty(); }));
        // The marker lives on the stack, so it has to leave the sink list before the function
        // returns.
        server.RemoveSink(&marker);
    }
    // Counts everything received so far, including records that a wait has already consumed.
    int CountOf(std::int16_t id) const {
        int n = 0;
        for (const WireRecord& r : controller.Received()) n += r.messageId == id;
        return n;
    }

    std::vector<Area> areas = kHouse;
    int selected = 0;
};

TEST_F(LightingTileTest, TheTabListsEveryAreaAndSubscribesAllButTheSchedule) {
    RegisterLightingControls();
    MakePageWnd({{5, "Lighting"}});
    RegisterTabClass(5, nullptr);
    auto* tab = dynamic_cast<CLightingTile*>(bar->FindTab(CLightingTile::kType));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->GetItemCount(), 4);
    EXPECT_EQ(tab->GetFlags(), 6u);
    EXPECT_TRUE(tab->HasGroups());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tab->GetItem(i)->GetKey(), kHouse[i].id);
        EXPECT_EQ(tab->GetItem(i)->GetFlags(), kHouse[i].flags);
        EXPECT_EQ(tab->GetItem(i)->GetLevel(), -1);
        // One share for every tile of the first form.
        EXPECT_EQ(tab->GetItem(i)->GetWidthShare(), 17000 / (tab->GetTileIconInset() + 200));
    }
    const CLightingArea* group = tab->GetArea(2);
    ASSERT_EQ(group->subAreas.size(), 2u);
    EXPECT_EQ(group->iconName, CQMString("GROUP_ICON"));
    EXPECT_EQ(group->subAreas[1]->iconName, CQMString(CLightingArea::kScheduleIcon));
    EXPECT_EQ(tab->GetArea(3)->iconName, CQMString(CLightingArea::kScheduleIcon));

    // A subscription holds the tile's index, the area id and a kind, which is 0 for a plain area
    // and 3 for the group.
    EXPECT_EQ(Next(3054), (std::vector<std::int32_t>{0, 10, 0}));
    EXPECT_EQ(Next(3054), (std::vector<std::int32_t>{1, 20, 0}));
    EXPECT_EQ(Next(3054), (std::vector<std::int32_t>{2, 30, 3}));
    // The schedule entry leads to a summary request, not to a fourth subscription.
    EXPECT_TRUE(controller.WaitForRecord(3250));
    EXPECT_EQ(CountOf(3054), 3);
}

TEST_F(LightingTileTest, AreasAreSubscribedAgainOnAListChangeAndAReconnection) {
    areas = {{10, "Kitchen", 0}};
    auto tile = MakeTile();
    EXPECT_EQ(Next(3054), (std::vector<std::int32_t>{0, 10, 0}));
    Tell(*tile, CQMMSG(0, 3004));
    // The list change has to be received and handled on this side first, hence pumping until the
    // second subscription shows up.
    ASSERT_TRUE(PumpUntil([&] { return CountOf(3054) == 2; }));
    // The tile is told directly, with the real link left up. Losing the connection sends nothing
    // and regaining it subscribes once, which brings the total to three.
    tile->OnConnectionChanged(0);
    tile->OnConnectionChanged(1);
    EXPECT_TRUE(controller.WaitForRecord(3054));
    EXPECT_TRUE(controller.WaitForRecord(3054));
    EXPECT_EQ(CountOf(3054), 3);
    // Without a schedule entry no summary is asked for.
    EXPECT_EQ(CountOf(3250), 0);
}

TEST_F(LightingTileTest, TheScheduleSummaryIsAskedForAgainAfterAMinuteAcrossTheTickWrap) {
    // The tick wraps to 0 after 30001 ms, inside the refresh period. With a period of 60000 ms the
    // clock reads 29999 after the first advance, less than at the start, so comparing absolute
    // ticks would go wrong.
    clock.SetTick(0xFFFFFFFFu - 30000);
    auto tile = MakeTile();
    EXPECT_TRUE(controller.WaitForRecord(3250));
    clock.Advance(CLightingTile::kScheduleRefreshMs);
    tile->OnViewIdle();
    // The idle calls come at the period and 1 ms beyond it, and together they must give one
    // request. The third call, with no time passed, must add none, so the total is two with the
    // one sent at creation.
    clock.Advance(1);
    tile->OnViewIdle();
    EXPECT_TRUE(controller.WaitForRecord(3250));
    tile->OnViewIdle();
    CQMMSG probe(0, 1);  // a later record: all sent before it has arrived with it
    server.Send(&probe);
    ASSERT_TRUE(controller.WaitForRecord(1));
    EXPECT_EQ(CountOf(3250), 2);
}

TEST_F(LightingTileTest, OnlyANewScheduleSummaryRedrawsTheScheduleTile) {
    auto tile = MakeTile();
    CTabItem* item = tile->GetItem(3);
    auto summary = [] {
        CQMMSG record(0, 3251);
        for (const char* text : {"06:00", "Morning", "07:30", "unused"}) record.PutString(CQMString(text));
        return record;
    };
    // The image is marked valid by hand, so that a cleared mark can only come from the summary
    // that follows.
    item->SetImageValid(1);
    Tell(*tile, summary());
    ASSERT_TRUE(PumpUntil([&] { return tile->GetScheduleText(1) == CQMString("Morning"); }));
    EXPECT_FALSE(item->IsImageValid());
    item->SetImageValid(1);
    Tell(*tile, summary());
    // An identical summary leaves nothing to wait for, so the marker shows that it was handled
    // before the mark is checked.
    Settle();
    EXPECT_TRUE(item->IsImageValid());
}

TEST_F(LightingTileTest, ALevelSummaryRampsTheTileAndACountOfZeroTakesTheLevelAway) {
    auto tile = MakeTile();
    CTabItem* kitchen = tile->GetItem(0);
    // The level shown is total divided by count in whole numbers: 151 over 2 areas gives 75. A
    // count of 0 means there is no level.
    auto level = [](int id, int count, int total) {
        CQMMSG record(0, 3055);
        for (int v : {1, id, count, total}) record.PutInt(v);  // the kind is not compared
        return record;
    };
    // The two records to be ignored go first, so the single Settle below covers them as well.
    Tell(*tile, level(99, 1, 40));  // no such area
    Tell(*tile, level(40, 1, 40));  // the schedule entry has no level
    Tell(*tile, level(10, 2, 151));
    Settle();
    kitchen->StepLevel(nullptr);  // the ramp starts on its first step
    clock.Advance(125);
    kitchen->StepLevel(nullptr);
    // The ramp takes 250 ms, so half way it stands near 37; the wide bounds leave its exact course
    // open.
    EXPECT_GT(kitchen->GetLevel(), 20);
    EXPECT_LT(kitchen->GetLevel(), 60);
    clock.Advance(125);
    kitchen->StepLevel(nullptr);
    EXPECT_EQ(kitchen->GetLevel(), 75);
    EXPECT_EQ(tile->GetItem(3)->GetLevel(), -1);
    Tell(*tile, level(10, 0, 0));
    Settle();
    // Steps every 10 ms through 300 ms, longer than the ramp, because the level becomes -1 only
    // through stepping.
    for (int t = 0; t <= 300; t += 10) {
        kitchen->StepLevel(nullptr);
        clock.Advance(10);
    }
    EXPECT_EQ(kitchen->GetLevel(), -1);
}

// The highlight is an index among the top-level tiles: 31 and 32 lie inside group 30 and give its
// index 2, while the unknown id 99 gives -1.
TEST_F(LightingTileTest, TheHighlightFollowsTheSelectedAreaOrTheGroupHoldingIt) {
    const struct {
        int selected;
        int index;
    } cases[] = {{20, 1}, {30, 2}, {31, 2}, {32, 2}, {99, -1}};
    for (const auto& c : cases) {
        selected = c.selected;
        EXPECT_EQ(MakeTile()->GetHighlightIndex(), c.index) << c.selected;
    }
}

TEST_F(LightingTileTest, AGroupsTabHoldsCopiesOfItsSubAreasWithTheirOwnShares) {
    auto tile = MakeTile();
    // Built from the group alone, without a query; its items are the group's sub-areas, and these
    // have no sub-areas of their own.
    CLightingTile copy(*tile->GetArea(2));
    ASSERT_EQ(copy.GetItemCount(), 2);
    EXPECT_EQ(copy.GetItem(0)->GetKey(), 31);
    EXPECT_EQ(copy.GetItem(0)->GetWidthShare(), 80);
    EXPECT_EQ(copy.GetItem(1)->GetWidthShare(), 120);
    EXPECT_TRUE(copy.GetArea(0)->subAreas.empty());
    EXPECT_EQ(copy.GetArea(1)->iconName, CQMString(CLightingArea::kScheduleIcon));
    // The copy subscribes its plain sub-area and asks for the schedule summary of its entry.
    WireRecord record;
    // The first tile's subscriptions for 10, 20 and 30 are still queued ahead, so they are
    // skipped. The loop also ends when no more records come, and the check below then fails on the
    // last one read.
    while (controller.WaitForRecord(3054, &record) && Ints(record)[1] != 31) {
    }
    EXPECT_EQ(Ints(record), (std::vector<std::int32_t>{0, 31, 0}));
}

TEST_F(LightingTileTest, AnAreaListCutShortKeepsTheWholeAreasBeforeTheCut) {
    controller.OnRequest(3010, [](const WireRecord& request) {
        CQMMSG reply = lightingtest::AreaList(request.senderId, 0, 0, {{10, "Kitchen", 0}, {20, "Hall", 0}});
        WireRecord wire = WireRecord::From(reply);
        // Two bytes off the end damage only the last area, so Kitchen stays and Hall is dropped.
        wire.data.resize(wire.data.size() - 2);
        return std::vector<WireRecord>{wire};
    });
    auto tile = MakeTile();
    EXPECT_EQ(tile->GetItemCount(), 1);
}

TEST_F(LightingTileTest, WithoutAReplyTheTabStaysEmpty) {
    // A null query stands for a request that got no answer.
    CLightingTile tile(nullptr);
    EXPECT_EQ(tile.GetItemCount(), 0);
}

TEST_F(LightingTileTest, ChoosingATileOpensItsAreaPageAndTheSchedulesPutTheirSideBarInTheTopBar) {
    const icontest::Bytes square = icontest::PlainPng(8, 8, 128, 128, 128, 255);
    controller.OnRequest(9116, [square](const WireRecord& request) {
        return std::vector<WireRecord>{icontest::IconReply(request.senderId, CIcon::kFormatPng, square)};
    });
    // Registers a fixed reply to a request id. The record is captured by value, and each answer
    // gets the sender id of its request, so it reaches whichever sink asked.
    auto answer = [this](std::int16_t id, CQMMSG reply) {
        const WireRecord wire = WireRecord::From(reply);
        controller.OnRequest(id, [wire](const WireRecord& request) {
            WireRecord addressed = wire;
            addressed.senderId = request.senderId;
            return std::vector<WireRecord>{addressed};
        });
    };
    answer(3210, IntRecord(0, 3211, {2, 1, 2}));
    answer(3214, lightingtest::Events({{"Dusk", 1, -30}}));
    answer(3222, lightingtest::Commands({}));
    RegisterLightingControls();
    MakePageWnd({{5, "Lighting"}});
    RegisterTabClass(5, nullptr);
    PaintScreen();
    Animated([&] { bar->SelectTab(CLightingTile::kType, 0, nullptr, 0); });
    auto* kitchen = dynamic_cast<CLightingAreaPage*>(wnd->GetCurrentPage());
    ASSERT_NE(kitchen, nullptr);
    auto* control = dynamic_cast<CLightingAreaControl*>(kitchen->GetContent());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetAreaId(), 10);
    // An ordinary area page leaves the frame null; the schedule page chosen next adds a side bar
    // to the tab bar.
    EXPECT_EQ(kitchen->GetFrame(), nullptr);

    Animated([&] { bar->SelectTab(CLightingTile::kType, 3, nullptr, 0); });
    auto* schedules = dynamic_cast<CLightingAreaPage*>(wnd->GetCurrentPage());
    ASSERT_NE(schedules, nullptr);
    ASSERT_NE(schedules->GetScheduleContent(), nullptr);
    CSideBar* side = schedules->GetScheduleContent()->GetScheduleWindow()->GetSideBar();
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetButtonCount(), 2);
    // The side bar belongs to the schedule window but must hang below the top bar in the window
    // tree, with a width of exactly its two buttons.
    EXPECT_TRUE(bar->IsSelfOrDescendant(side));
    EXPECT_EQ(side->GetWidth(), 2 * CLightingScheduleWindow::kButtonWidth);
}

}  // namespace
