/*
 * Runs the media tab in a real frame against a fake controller and checks what it builds from the
 * zone list and which records it sends back. MakeMediaWnd has the frame built and waits for the
 * zones' first answers, so a list of the test's own has to be in zoneList before that call. Sent
 * records are judged by taking a mark, acting, and then reading what arrived behind the mark. The
 * tests share the fixture's tab pointer, which is good just as long as the frame it came from.
 */
#include "brevant/pages/media/zone/mediatab.h"

#include <set>

#include "brevant/frame/maintabgroup.h"
#include "brevant/pages/media/zone/tests/mediatabfixture.h"
#include "brevant/pages/media/zone/zonekeybinding.h"
#include "common/qmsocket.h"

namespace {

using namespace mediatest;

TEST_F(MediaTabTest, TheTabListBuildsZonesItemsAndGroupsFromTheControllersDescription) {
    ASSERT_TRUE(MakeMediaWnd());
    EXPECT_EQ(GetMediaTab(), tab);
    ASSERT_EQ(tab->GetZoneCount(), 3);
    ASSERT_EQ(tab->GetItemCount(), 3);
    const int ids[] = {kKitchen, kBed, kBath};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tab->GetItem(i)->GetKey(), ids[i]);
        EXPECT_EQ(CMediaTab::ZoneOf(tab->GetItem(i)), tab->GetZone(i));
        EXPECT_EQ(tab->GetItem(i)->GetWidthShare(), 17000 / (2 * (CTheme::CurrentMetric(4) + 100)));
    }
    EXPECT_EQ(tab->GetItem(1)->GetName(), CQMString("Bed"));
    EXPECT_EQ(tab->GetDefaultIndex(), 0);  // the own zone
    // Every zone subscribed with its own sink (again once the link's coming up reached it).
    std::set<std::pair<int, int>> subscribed;
    // A 4086 record carries the zone's id and then the id of the sink that wants its notices. The
    // set folds repeated subscriptions into one, so a second round after the link came up does no
    // harm here.
    for (const WireRecord& r : controller.Received())
        if (r.messageId == 4086) subscribed.insert({qmtest::Int32s(r)[0], qmtest::Int32s(r)[1]});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(subscribed.count({ids[i], tab->GetZone(i)->ID()}), 1u) << ids[i];
    // Two source groups kept, their sources in order.
    CAudioZoneData* kitchen = Zone(kKitchen);
    // Source indexes run on across the groups: Players holds 0 and 1, so index 2 is the first
    // source of Tuners.
    EXPECT_EQ(kitchen->GetSourceCount(), 3);
    EXPECT_EQ(kitchen->GetSourceGroup(1).name, CQMString("Tuners"));
    EXPECT_EQ(kitchen->GetSource(2)->iconName, CQMString("radio.png"));

    ASSERT_EQ(tab->GetGroupCount(), 1);
    const CMainTabGroup* group = tab->GetGroup(0);
    EXPECT_EQ(group->name, CQMString("Upstairs"));
    EXPECT_EQ(group->id, 50);
    // A group is a range in the flat item list: Kitchen is item 0, so Upstairs starts at 1 and
    // covers Bed and Bath.
    EXPECT_EQ(group->first, 1);
    EXPECT_EQ(group->count, 2);
    EXPECT_EQ(group->flags, CMainTabGroup::kVerticalView);
    // The fixture answers 4460 with 0x05 as the fourth value, which has bit 0x04 set and bit 0x02
    // clear.
    EXPECT_TRUE(kitchen->HasLibraryView(0x04));
    EXPECT_FALSE(kitchen->HasLibraryView(0x02));  // the mask of 4461
    ASSERT_NE(tab->GetKeyBinding(), nullptr);
    EXPECT_EQ(tab->GetKeyBinding()->GetZone(), kitchen);
}

// Lists as the controller might send them, good and bad.
TEST_F(MediaTabTest, ZoneListsAreReadUpToWhatTheyHold) {
    const ZoneDesc one{1, "One", 0x10000, {{"Players", {kMusic}}}};
    const ZoneDesc two{2, "Two", 0x10000, {{"Players", {kMusic}}}};
    // A null list stands for a controller that does not answer at all. The binding flag follows
    // the own zone in the list's second value: 32767 gives no key binding, while an id that no
    // zone has still gives one.
    struct Case {
        const char* name;
        std::function<CQMMSG(std::int16_t)> list;
        std::vector<int> zones;
        std::vector<std::pair<int, int>> groups;  // first, count
        bool binding;
    };
    const Case cases[] = {
        {"the trailer drops the last entry",
         [&](std::int16_t s) {
             CQMMSG m(s, 4071);
             for (std::int32_t v : {0, 1, 1, 3}) m.PutInt(v);
             PutZoneEntry(m, one);
             PutZoneEntry(m, two);
             PutZoneEntry(m, {9, "Trailer", 0, {}});
             return m;
         },
         {1, 2}, {}, true},
        {"a group is cut to the items there are, an empty one goes",
         [&](std::int16_t s) {
             CQMMSG m(s, 4071);
             for (std::int32_t v : {0, 32767, 0, 3}) m.PutInt(v);
             PutZoneEntry(m, two);
             PutGroupEntry(m, 61, "Empty", 0, 0, {});
             // Announces two zones but carries one. Zone 2 is item 0 and the empty group adds no
             // item, so the range becomes first 1, count 1.
             PutGroupEntry(m, 60, "Half", 0, 2, {one});  // the record ends after one
             return m;
         },
         {2, 1}, {{1, 1}}, false},
        {"a description cut before its source groups makes no zone",
         [&](std::int16_t s) {
             CQMMSG m(s, 4071);
             for (std::int32_t v : {0, 1, 0, 2}) m.PutInt(v);
             PutZoneEntry(m, one);
             // The same order as PutZoneEntry writes: kind, id, name, options. The record stops
             // before the packed value and the group count, so zone 2 is dropped and zone 1 stays.
             m.PutInt(0);
             m.PutInt(2);
             m.PutString(CQMString("Cut"));
             m.PutInt(0);
             return m;
         },
         {1}, {}, true},
        {"a source list cut short keeps the whole sources; absurd counts make nothing more",
         [&](std::int16_t s) {
             CQMMSG m(s, 4071);
             for (std::int32_t v : {0, 7, 0, 1000000}) m.PutInt(v);
             m.PutInt(0);
             m.PutInt(1);
             m.PutString(CQMString("Short"));
             for (std::int32_t v : {0, 0, 1}) m.PutInt(v);
             m.PutString(CQMString("Players"));
             // A million sources announced, one whole one sent. The second has its id and nothing
             // more, so the zone ends up with a single source.
             m.PutInt(1000000);
             m.PutInt(7);
             m.PutInt(3000);
             m.PutString(CQMString("Music"));
             m.PutString(CQMString(""));
             m.PutInt(8);  // a source that ends here
             return m;
         },
         {1}, {}, true},
        {"no zone list", nullptr, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zoneList = c.list;
        // The fixture's handler would call the empty zoneList, so it is replaced. SetUp alone
        // installs that handler, so this case has to stay the last in the table.
        if (!c.list) controller.OnRequest(4070, nullptr);
        {
            // A request without an answer waits out its time, on a link kept up meanwhile by
            // keep-alives that the controller answers, as ours does.
            controller.OnRequest(CQMSocket::kMsgKeepAlive, [](const WireRecord&) {
                return std::vector<WireRecord>{{0, CQMSocket::kMsgKeepAlive, {}}};
            });
            std::unique_ptr<servertest::ClockTicker> ticker;
            if (!c.list) ticker = std::make_unique<servertest::ClockTicker>(clock, 100);
            ASSERT_TRUE(MakeMediaWnd());
        }
        std::vector<int> zones;
        for (int i = 0; i < tab->GetZoneCount(); ++i) zones.push_back(tab->GetZone(i)->GetZoneID());
        EXPECT_EQ(zones, c.zones);
        EXPECT_EQ(tab->GetItemCount(), tab->GetZoneCount());
        std::vector<std::pair<int, int>> groups;
        for (int i = 0; i < tab->GetGroupCount(); ++i) groups.emplace_back(tab->GetGroup(i)->first, tab->GetGroup(i)->count);
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(tab->GetKeyBinding() != nullptr, c.binding);
        // Picks the case by the start of its name; renaming it would skip these two checks without
        // a failure.
        if (std::string(c.name).find("source list") == 0) {
            EXPECT_EQ(tab->GetZone(0)->GetSourceCount(), 1);
            EXPECT_EQ(tab->GetKeyBinding()->GetZone(), nullptr);  // no zone 7
        }
        // The next round needs a frame built from its own list. The tab pointer is stale from here
        // until MakeMediaWnd sets it again.
        delete g_pMainWnd;
        wnd = nullptr;
    }
}

// The fixture's Zone() goes through this lookup, so a wrong id in a test yields the first zone and
// not null.
TEST_F(MediaTabTest, AnUnknownZoneIndexIsReportedAndReadsAsTheFirst) {
    ASSERT_TRUE(MakeMediaWnd());
    EXPECT_EQ(tab->GetZoneIndex(kBath), 2);
    debug.Clear();
    EXPECT_EQ(tab->GetZoneIndex(99), 0);
    EXPECT_TRUE(debug.Contains(u"A: mediatab(line"));
}

TEST_F(MediaTabTest, MediaPagesHoldTheStatusPushAndALinkThatReturnsAsksAgain) {
    ASSERT_TRUE(MakeMediaWnd());
    std::size_t mark = Mark();
    tab->Subscribe();
    tab->Subscribe();
    // Two holders, one start. The settled read waits for a marker sent behind the calls, so a
    // second start would have been seen.
    std::vector<Ints> starts = SentSinceSettled(mark, CMediaTab::kMsgStatusStart);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].empty());
    // SentSinceSettled hands back the values alone, so the sender is read from the raw records.
    for (const WireRecord& r : controller.Received())
        if (r.messageId == CMediaTab::kMsgStatusStart) {
            EXPECT_EQ(r.senderId, tab->ID());
        }

    // A fresh mark keeps the first start out of the count: the one found below was sent because
    // the link returned while the tab was still held.
    mark = Mark();
    {
        // The link comes back by itself; the main window's connecting screen needs time to pass.
        servertest::ClockTicker ticker(clock, 10);
        controller.DropNow();
        EXPECT_EQ(SentAfter(mark, CMediaTab::kMsgStatusStart).size(), 1u);
    }
    EXPECT_EQ(bar->FindTab(CMediaTab::kType), tab);
    EXPECT_EQ(tab->GetZoneCount(), 3);  // the lost link kept the zones

    mark = Mark();
    tab->Unsubscribe();
    // One holder is left, so nothing may be sent yet; the stop belongs to the second call.
    EXPECT_TRUE(SentSinceSettled(mark, CMediaTab::kMsgStatusStop).empty());
    tab->Unsubscribe();
    std::vector<Ints> stops = SentAfter(mark, CMediaTab::kMsgStatusStop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(stops[0].empty());
}

}  // namespace
