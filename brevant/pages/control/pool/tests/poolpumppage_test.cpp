// The variable-speed pump views over the fake controller: the pump page's rows, boxes and
// commands from scripted status replies, and the pumps view's tabs.
#include <gtest/gtest.h>

#include "brevant/pages/control/pool/poolchempage.h"
#include "brevant/pages/control/pool/poolchlorinatorpage.h"
#include "brevant/pages/control/pool/poolmainpage.h"
#include "brevant/pages/control/pool/poolpages.h"
#include "brevant/pages/control/pool/poolpumppage.h"
#include "brevant/pages/control/pool/poolpumpspage.h"
#include "brevant/pages/control/pool/pumpstatus.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/textlabel.h"

namespace {

using namespace pooltest;
using calendartest::Text;
using Page = CPoolPumpPage;

// Writes seven ints and then three for each of the eight entries, 124 bytes in all. The order is
// the record's layout, so swapped items would land in the wrong boxes or rows. The sink is the ID
// of the page that is to get the reply. A keepBytes of 0 or more cuts the finished data to that
// length; -1 leaves it whole.
WireRecord PumpReply(std::int16_t sink, const PumpStatus& s, int keepBytes = -1) {
    CQMMSG r(sink, pool::kMsgPumpStatusReply);
    for (int v : {s.kind, s.unused1, s.power, s.speed, s.unused2, s.flow, s.filter}) r.PutInt(v);
    for (const PumpStatus::Entry& e : s.entries)
        for (int v : {e.circuit, e.value, e.rpm}) r.PutInt(v);
    WireRecord wire = WireRecord::From(r);
    if (keepBytes >= 0) wire.data.resize(static_cast<std::size_t>(keepBytes));
    return wire;
}

// A speed pump with the pool at 2000 RPM, the cleaner at 40 GPM and the heaters' entry.
PumpStatus ThreeSpeeds(int kind = 3) {
    PumpStatus s;
    s.kind = kind;
    // Power 1650, speed 1725 and flow 65 each bring their bar to level 50, which the test of the
    // boxes relies on.
    s.power = 1650;
    s.speed = 1725;
    s.flow = 65;
    s.filter = 50;
    // Entries 0, 2 and 5 are in use with unused ones between them, so a row's position differs
    // from its entry's index. The third value picks the unit: 1 for RPM, 0 for GPM.
    s.entries[0] = {6, 2000, 1};
    s.entries[2] = {2, 40, 0};
    s.entries[5] = {157, 3445, 1};
    return s;
}

// Tests make a page, send it scripted replies by its ID and read its buttons, labels and bars
// back. The page ignores replies until the model has a ready status, which is why Open ends with
// Online.
class PoolPumpPageTest : public PoolViewTest {
protected:
    void Open(int width = 800, int height = 480) {
        PoolViewTest::Open(width, height);
        Online();
    }
    // The controller is ready, and the bodies heat as given.
    void Online(int poolHeat = 0, int spaHeat = 0) {
        // Body 0 is the pool and body 1 the spa, each given as water temperature and heat status.
        // Both circuits are off, so a tap on the pool's button asks for state 1. The connection
        // keeps its default of 1.
        poolrecords::Status s;
        s.bodies = {{80, poolHeat}, {100, spaHeat}};
        s.circuits = {{6, 0}, {3, 0}};
        Apply(*model, poolrecords::StatusRecord(0, s));
    }
    Page* Make(int pump = 0) { return Put(new Page(wnd, PageRect(), pump, model.get())); }
    // The record carries the page's own ID, so a test with several pages can answer one of them.
    void Reply(Page* page, const PumpStatus& s, int keepBytes = -1) { Deliver(PumpReply(page->ID(), s, keepBytes)); }
    static std::string EntryText(Page* page, int i) { return Text(page->GetEntry(i).label->GetText()); }
    static std::string BarText(Page* page, Page::Box box) { return Text(page->GetBar(box)->GetText()); }
};

TEST_F(PoolPumpPageTest, AsksForThePumpAtOnceAndEveryFiveSeconds) {
    Open();
    // The mark is taken before the page is made, so a request sent during construction is counted
    // too.
    const std::size_t mark = Mark();
    Page* page = Make(2);
    // One millisecond short of the interval there is just the first request. The two milliseconds
    // idled further down cross the interval and bring the second.
    Idle(Page::kPollMs - 1);
    std::vector<WireRecord> asked = SentSince(mark, pool::kMsgPumpStatus);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].senderId, page->ID());
    EXPECT_EQ(IntsOf(asked[0]), (std::vector<std::int32_t>{0, 2}));
    Idle(2);
    EXPECT_EQ(SentSince(mark, pool::kMsgPumpStatus).size(), 2u);
}

TEST_F(PoolPumpPageTest, RowsComeOnceFromTheFirstReply) {
    Open();
    Page* page = Make();
    Reply(page, ThreeSpeeds());
    EXPECT_EQ(page->GetRowCount(), 4) << "three used entries take four rows' room";
    const PumpSpeedEntry& pool = page->GetEntry(0);
    const PumpSpeedEntry& cleaner = page->GetEntry(2);
    const PumpSpeedEntry& heaters = page->GetEntry(5);
    ASSERT_NE(pool.button, nullptr);
    ASSERT_NE(cleaner.button, nullptr);
    ASSERT_NE(heaters.button, nullptr);
    EXPECT_EQ(page->GetEntry(1).button, nullptr);
    EXPECT_EQ(Text(pool.button->GetText()), "Pool");
    EXPECT_EQ(Text(heaters.button->GetText()), "Either Heater");
    EXPECT_EQ(EntryText(page, 0), "2000 RPM");
    EXPECT_EQ(EntryText(page, 2), "40 GPM");
    // Entry 1 is unused and lies between these two, yet the step from entry 0 to 2 equals the step
    // from 2 to 5: unused entries leave no gap.
    const int rowStep = cleaner.button->GetTop() - pool.button->GetTop();
    EXPECT_GT(rowStep, 0);
    EXPECT_EQ(heaters.button->GetTop() - cleaner.button->GetTop(), rowStep);
    EXPECT_GE(page->GetBoxGroup()->GetTop(), heaters.button->GetBottom() + rowStep) << "the fourth row stays empty";

    // Later replies change values, never rows.
    PumpStatus more = ThreeSpeeds();
    // Entry 1 is in use from here on, but the first reply has settled the rows, so it gets no
    // button while entry 0 still takes its new value.
    more.entries[1] = {7, 1500, 1};
    more.entries[0].value = 2100;
    Reply(page, more);
    EXPECT_EQ(page->GetEntry(1).button, nullptr);
    EXPECT_EQ(EntryText(page, 0), "2100 RPM");

    // A pump with no used entry gets no rows.
    Page* none = Make();
    // A first reply without used entries settles the rows as well, so the full reply after it adds
    // none.
    Reply(none, PumpStatus{});
    EXPECT_EQ(none->GetRowCount(), 0);
    Reply(none, ThreeSpeeds());
    EXPECT_EQ(none->GetEntry(0).button, nullptr);
}

TEST_F(PoolPumpPageTest, TallScreensTakeFiveRows) {
    Open(800, 600);
    Page* page = Make();
    Reply(page, ThreeSpeeds());
    // The same three used entries get room for five rows at a height of 600, where a height of 480
    // gives four.
    EXPECT_EQ(page->GetRowCount(), 5);
}

TEST_F(PoolPumpPageTest, ArrowsStepWithinTheClampsAndHoldUpdates) {
    Open();
    Page* page = Make();
    PumpStatus s = ThreeSpeeds();
    s.entries[2].value = 15;
    Reply(page, s);
    // A command is its base plus the entry's index. An RPM entry moves by 10 and stops at 3450, a
    // GPM entry moves by 1 and stops at 15 on the way down. OnCommand's second argument multiplies
    // the step, so three repeats take 2000 to 1970.
    page->SendCommand(Page::kCmdUp + 5);
    EXPECT_EQ(EntryText(page, 5), "3450 RPM") << "clamped, not 3455";
    page->SendCommand(Page::kCmdDown + 2);
    EXPECT_EQ(EntryText(page, 2), "15 GPM");
    page->OnCommand(Page::kCmdUp + 2, 4);  // four repeats at once
    EXPECT_EQ(EntryText(page, 2), "19 GPM");
    page->OnCommand(Page::kCmdDown + 0, 3);
    EXPECT_EQ(EntryText(page, 0), "1970 RPM");
    EXPECT_TRUE(page->IsEditing());

    // A reply while an arrow is held changes nothing.
    PumpStatus other = ThreeSpeeds();
    other.power = 3300;
    Reply(page, other);
    EXPECT_EQ(EntryText(page, 0), "1970 RPM");
    EXPECT_EQ(BarText(page, Page::kPower), "1650");

    const std::size_t mark = Mark();
    // The release ends the edit and sends 0, pump 0, entry 0, the value 1970 and 1 for RPM.
    // Replies count again afterwards, so the 2000 of the next one replaces the edited value.
    page->SendCommand(Page::kCmdRelease + 0);
    EXPECT_FALSE(page->IsEditing());
    EXPECT_EQ(Last(mark, pool::kMsgSetPumpSpeed), (std::vector<std::int32_t>{0, 0, 0, 1970, 1}));
    Reply(page, other);
    EXPECT_EQ(EntryText(page, 0), "2000 RPM");
    EXPECT_EQ(BarText(page, Page::kPower), "3300");
}

TEST_F(PoolPumpPageTest, TheUnitsButtonTogglesToFixedValues) {
    Open();
    Page* page = Make(1);
    Reply(page, ThreeSpeeds());
    std::size_t mark = Mark();
    // The new unit starts from a set value, 30 GPM or 1000 RPM, not from a conversion, so 3445 RPM
    // does not come back after two presses. Each press is sent at once, without a release.
    page->SendCommand(Page::kCmdUnits + 5);
    EXPECT_EQ(EntryText(page, 5), "30 GPM");
    EXPECT_EQ(Last(mark, pool::kMsgSetPumpSpeed), (std::vector<std::int32_t>{0, 1, 5, 30, 0}));
    page->SendCommand(Page::kCmdUnits + 5);
    EXPECT_EQ(EntryText(page, 5), "1000 RPM");
    EXPECT_EQ(Last(mark, pool::kMsgSetPumpSpeed), (std::vector<std::int32_t>{0, 1, 5, 1000, 1}));

    // Only a pump of kind 3 switches units.
    Page* flow = Make();
    Reply(flow, ThreeSpeeds(1));
    mark = Mark();
    flow->SendCommand(Page::kCmdUnits + 0);
    EXPECT_EQ(EntryText(flow, 0), "2000 RPM");
    EXPECT_TRUE(SentSince(mark, pool::kMsgSetPumpSpeed).empty());
}

TEST_F(PoolPumpPageTest, CircuitButtonsSwitchCircuitsOrFollowTheHeaters) {
    Open();
    Online(0, 0x2);  // the spa heats
    Page* page = Make();
    Reply(page, ThreeSpeeds());
    const PumpSpeedEntry& heaters = page->GetEntry(5);
    EXPECT_TRUE(heaters.button->IsSelected());
    EXPECT_FALSE(heaters.button->IsEnabled());
    // This local does not hide the namespace in pool::kMsgSetCircuit below, because a name before
    // :: is not looked up among variables.
    const PumpSpeedEntry& pool = page->GetEntry(0);
    EXPECT_TRUE(pool.button->IsEnabled());
    EXPECT_FALSE(pool.button->IsSelected());

    const std::size_t mark = Mark();
    Tap(pool.button);
    EXPECT_EQ(Last(mark, pool::kMsgSetCircuit), (std::vector<std::int32_t>{0, 6, 1}));

    // The bodies' heat status follows with the pool status.
    const struct {
        // For 155 the bit 0x2 counts in the pool's heat status, for 156 in the spa's and for 157
        // in either. For 158 the bit 0x1 in either counts, so 0x2 in both leaves it unselected.
        // 200 stays unselected even with both bits set in both bodies.
        int number, poolHeat, spaHeat;
        bool selected;
    } cases[] = {{155, 0x2, 0, true}, {155, 0, 0x2, false}, {156, 0, 0x2, true}, {157, 0x2, 0, true},
                 {157, 0x1, 0x1, false}, {158, 0, 0x1, true}, {158, 0x2, 0x2, false}, {200, 0x3, 0x3, false}};
    for (const auto& c : cases) {
        PumpStatus s;
        s.entries[0] = {c.number, 50, 0};
        Page* special = Make();
        Reply(special, s);
        // The heat changes after the rows are made, so the button's state has to come from
        // OnPoolStatus and not from the reply.
        Online(c.poolHeat, c.spaHeat);
        special->OnPoolStatus();
        EXPECT_EQ(special->GetEntry(0).button->IsSelected() != 0, c.selected) << c.number << " " << c.poolHeat << " " << c.spaHeat;
        EXPECT_FALSE(special->GetEntry(0).button->IsEnabled());
    }
}

TEST_F(PoolPumpPageTest, BoxesAndTheFilterGauge) {
    Open();
    Page* page = Make();
    ASSERT_NE(page->GetFilterGauge(), nullptr) << "slot 0 is no variable-speed pump";
    // Kind 1 is needed here, as a reply of kind 3 leaves the filter alone.
    PumpStatus s = ThreeSpeeds(1);
    Reply(page, s);
    EXPECT_EQ(BarText(page, Page::kPower), "1650");
    EXPECT_EQ(page->GetBar(Page::kPower)->GetValue(), 50);
    EXPECT_EQ(page->GetBar(Page::kSpeed)->GetValue(), 50);
    EXPECT_EQ(page->GetBar(Page::kFlow)->GetValue(), 50);
    EXPECT_EQ(Text(page->GetFilterLabel()->GetText()), "50 %");
    Idle(1);
    Idle(5000);
    // Half of 35 cells is 17.5. The level is read after some idle time, not straight after the
    // reply.
    EXPECT_EQ(page->GetFilterGauge()->GetLevel(), 18) << "17.5 cells, rounded up";

    const struct {
        // Flows of 0 and of 15 to 130 are shown as numbers, others as dashes with the bar at 50,
        // where flow 65 had put it. The level is a whole percentage of 130, rounded down: 15 gives
        // 11.5 and so 11.
        int flow;
        const char* text;
        int level;
    } flows[] = {{255, "--", 50}, {14, "--", 50}, {131, "--", 50}, {0, "0", 0}, {15, "15", 11}, {130, "130", 100}};
    for (const auto& f : flows) {
        s.flow = f.flow;
        Reply(page, s);
        EXPECT_EQ(BarText(page, Page::kFlow), f.text) << f.flow;
        EXPECT_EQ(page->GetBar(Page::kFlow)->GetValue(), f.level) << f.flow;
    }
    // A filter out of range, or another kind of pump, leaves the filter as it was.
    s.filter = 101;
    Reply(page, s);
    s.kind = 3;
    s.filter = 10;
    Reply(page, s);
    EXPECT_EQ(Text(page->GetFilterLabel()->GetText()), "50 %");
}

TEST_F(PoolPumpPageTest, VariableSpeedPumpsHaveNoFilterAndGreyBoxes) {
    // Bit 0x80 marks the pump in this slot as variable-speed. It has to be in the configuration
    // before Open, as the page picks its controls when it is made.
    config.pumps[0] = 0x80;
    Open();
    Page* page = Make();
    EXPECT_EQ(page->GetFilterGauge(), nullptr);
    EXPECT_TRUE(page->GetBoxGroup()->IsEnabled());
    EXPECT_FALSE(page->GetBar(Page::kFlow)->IsEnabled());
    EXPECT_TRUE(page->GetBar(Page::kSpeed)->IsEnabled());
    config.type = 13;
    Remodel();
    Online();
    Page* other = Make();
    EXPECT_FALSE(other->GetBoxGroup()->IsEnabled());
}

TEST_F(PoolPumpPageTest, ShortRepliesAndAnUnreadyModelChangeNothing) {
    Open();
    Page* page = Make();
    // One int short of the full 124 bytes. What is missing belongs to an unused entry, yet nothing
    // of the reply is taken, not even the power at its start.
    Reply(page, ThreeSpeeds(), 7 * 4 + 8 * 12 - 4);
    EXPECT_EQ(page->GetRowCount(), 0);
    EXPECT_EQ(page->GetEntry(0).button, nullptr);
    EXPECT_EQ(BarText(page, Page::kPower), "");
    poolrecords::Status offline;
    offline.connection = 2;
    Apply(*model, poolrecords::StatusRecord(0, offline));
    // A whole reply that comes while the connection is 2 does not count as the first one, so the
    // rows still appear with the reply after Online.
    Reply(page, ThreeSpeeds());
    EXPECT_EQ(page->GetEntry(0).button, nullptr);
    Online();
    Reply(page, ThreeSpeeds());
    EXPECT_NE(page->GetEntry(0).button, nullptr);
}

Tabs PumpTabs(const CPoolModel& model) {
    CQMObList entries;
    CPoolPumpsPage::GetTabEntries(model, entries);
    return TakeTabs(entries);
}

TEST_F(PoolPumpPageTest, ThePumpsViewHasATabPerPumpWithExtendedEquipment) {
    config.pumps = {0x83, 0x40, 0, 0x80};  // the first named by circuit 3
    const struct {
        int options;
        // Bit 0x10 stands for the first pump and the next bits for those after it, so 0x90 gives
        // pumps 1 and 4. A tab's command is 1000 plus the pump's index, here 1000 and 1003. The
        // number in the label appears only when there is more than one pump.
        std::uint32_t pumps;
        Tabs tabs;
    } cases[] = {
        {0x40, 0x10, {{"IntelliFlo\nPool Light", 1000}}},
        {0x40, 0x20, {{"IntelliFlo\nVSF", 1001}}},
        {0x40, 0x90, {{"IntelliFlo #1\nPool Light", 1000}, {"IntelliFlo #4\nVS", 1003}}},
        {0x40, 0, {}},
        {0, 0x90, {}},
    };
    for (const auto& c : cases) {
        // Each case changes a copy, so the fixture's configuration still holds its own values for
        // the views made below.
        Configuration k = config;
        k.options = c.options;
        k.equipment = c.pumps;
        EXPECT_EQ(PumpTabs(*Model(k)), c.tabs) << c.options << " " << c.pumps;
    }

    config.options = 0x40;
    config.equipment = 0x90;
    Open();
    auto* pumps = Put(new CPoolPumpsPage(wnd, PageRect(), model.get()));
    auto* first = dynamic_cast<Page*>(pumps->GetView());
    ASSERT_NE(first, nullptr);
    const std::size_t mark = Mark();
    Animated([&] { pumps->SendCommand(1003); });
    ASSERT_NE(dynamic_cast<Page*>(pumps->GetView()), nullptr);
    // Command 1003 leads to pump index 3, and the new page asks for its status as soon as it is
    // shown.
    EXPECT_EQ(Last(mark, pool::kMsgPumpStatus), (std::vector<std::int32_t>{0, 3}));

    // The pool page makes it as its pumps view.
    RegisterPoolPages();
    // This view is held by the test itself and not handed to Put, so the test also destroys it.
    std::unique_ptr<CPoolViewWnd> made(MakePoolView(CPoolTopPage::kPumpsView, wnd, PageRect(), model.get()));
    EXPECT_NE(dynamic_cast<CPoolPumpsPage*>(made.get()), nullptr);
    made.reset();

    // Without extended equipment: an empty strip and no pump.
    config.options = 0;
    Remodel();
    auto* empty = Put(new CPoolPumpsPage(wnd, PageRect(), model.get()));
    EXPECT_EQ(empty->GetView(), nullptr);
    EXPECT_EQ(empty->GetTabPanel()->GetStrip()->GetFirstChild(), nullptr);
}

TEST_F(PoolPumpPageTest, TheEquipmentPageMakesTheViewsOfItsTabs) {
    config.options = CPoolMainPage::kExtendedEquipment;
    config.equipment = CPoolModel::kChemistryController | CPoolMainPage::kChlorinator | CPoolMainPage::kFirstPump;
    Open();
    auto* page = Put(new CPoolMainPage(wnd, PageRect(), model.get()));
    Animated([&] { page->SendCommand(CPoolMainPage::kCmdChemistry); });
    EXPECT_NE(dynamic_cast<CPoolChemPage*>(page->GetView()), nullptr);
    Animated([&] { page->SendCommand(CPoolMainPage::kCmdChlorinator); });
    EXPECT_NE(dynamic_cast<CPoolChlorinatorPage*>(page->GetView()), nullptr);
    const std::size_t mark = Mark();
    // Only the first pump's bit is set in the equipment, but the view follows from the command
    // alone: kCmdPump + 2 makes a pump page that asks for pump 2.
    Animated([&] { page->SendCommand(CPoolMainPage::kCmdPump + 2); });
    EXPECT_NE(dynamic_cast<Page*>(page->GetView()), nullptr);
    EXPECT_EQ(Last(mark, pool::kMsgPumpStatus), (std::vector<std::int32_t>{0, 2}));
}

}  // namespace
