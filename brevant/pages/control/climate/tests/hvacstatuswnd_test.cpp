// The whole-house table of layout pages: its rows from the controller's list, the compact status
// every second, and the columns filled from the mode and state byte.
#include "brevant/pages/control/climate/hvacstatuswnd.h"

#include <memory>
#include <string>
#include <vector>

#include "brevant/pages/control/climate/hvacstatuslist.h"
#include "brevant/pages/control/climate/hvacstatusrecord.h"
#include "brevant/pages/control/climate/tests/climatefixture.h"
#include "brevant/ui/controlfactory.h"

namespace {

namespace tr = thermostatrecords;
using qmtest::WireRecord;
using tr::Text;

// Checks the whole-house table from the controller's replies to the texts in its cells. House is
// the state the scripted controller answers from: a test changes it, asks for status again, and
// pumps until the table shows the result. A status reply fills the rows in order when its count
// matches them; another count makes the table ask for the thermostat list again first. Make goes
// through the control factory as a layout page does, while some tests feed CHVACStatusEntry or
// CHVACStatusRecord directly, without a table.
struct Entry {
    std::int8_t temperature = 72, heat = 68, cool = 76;
    std::uint8_t modeState = 1, fan = 0, hold = 0;
};

// What the controller holds for the table: the thermostats it lists and the status it reports,
// shared with its responders.
struct House {
    std::vector<std::pair<std::string, int>> thermostats{{"Hall", 5}, {"Den", 6}};
    std::vector<Entry> entries{Entry{}, Entry{}};
    int count = -1;  // the count 2089 announces; the entries' own when negative
    std::size_t cut = 0;  // bytes dropped off the end of 2089
    bool answerList = true;
    // List requests received, with those left unanswered counted too.
    int lists = 0;
};

// Writes the count and then 12 bytes per entry: eight single bytes and an int. Temperatures are
// signed but travel as plain bytes, so -5 goes out as 0xFB. The two nines and 1234 only fill the
// entry to its length; no cell checked here depends on them.
CQMMSG StatusReply(std::int16_t sender, const House& house) {
    CQMMSG reply(sender, CHVACStatusWnd::kMsgStatusReply);
    reply.PutInt(house.count >= 0 ? house.count : static_cast<int>(house.entries.size()));
    for (const Entry& e : house.entries) {
        for (std::uint8_t b : {static_cast<std::uint8_t>(e.temperature), static_cast<std::uint8_t>(e.heat),
                               static_cast<std::uint8_t>(e.cool), e.modeState, e.fan, e.hold, std::uint8_t{9},
                               std::uint8_t{9}})
            reply.PutBYTE(b);
        reply.PutInt(1234);
    }
    return reply;
}

class HVACStatusWndTest : public climatetest::ClimateTest {
protected:
    void SetUp() override {
        ClimateTest::SetUp();
        // Has to come before Make, which relies on the factory knowing the table's types.
        RegisterHVACStatusControls();
        house = std::make_shared<House>();
        // The responders hold their own share of the house, so it lives as long as they do, and
        // changes a test makes later show in their next answers.
        auto h = house;
        controller.OnRequest(CHVACStatusWnd::kMsgList, [h](const WireRecord& request) {
            ++h->lists;
            if (!h->answerList) return std::vector<WireRecord>{};
            CQMMSG reply(request.senderId, CHVACStatusWnd::kMsgList + 1);
            reply.PutInt(static_cast<int>(h->thermostats.size()));
            for (const auto& [name, id] : h->thermostats) {
                tr::PutText(reply, name);
                reply.PutInt(id);
            }
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
        controller.OnRequest(CHVACStatusWnd::kMsgStatus, [h](const WireRecord& request) {
            CQMMSG reply = StatusReply(request.senderId, *h);
            WireRecord record = WireRecord::From(reply);
            // The cut is limited to the record's length, because an unsigned size would wrap round
            // below zero.
            record.data.resize(record.data.size() - std::min(h->cut, record.data.size()));
            return std::vector<WireRecord>{record};
        });
        ServeDisplayCode(0);
        MakePageWnd({{0, "Home"}});
        holder = Place(new CQMWindow(wnd, {0, 100, 800, 300}, CQMWindow::kKindPlain));
    }
    // The table a layout page makes for a definition of the type.
    CHVACStatusWnd* Make(int type, int fontSize = 20) {
        CControlDef control;
        control.m_type = type;
        control.m_fontSize = static_cast<std::int8_t>(fontSize);
        CQMWindow* made = CreateControl(holder, holder, holder->GetClientRect(), control, 0, nullptr, 0);
        auto* table = dynamic_cast<CHVACStatusWnd*>(made);
        if (table) holder->AddChild(table);
        return table;
    }
    int StatusRequests() const {
        int n = 0;
        for (const WireRecord& r : controller.Received()) n += r.messageId == CHVACStatusWnd::kMsgStatus ? 1 : 0;
        return n;
    }
    // Pumps until a status reply has been shown in the table's first row's cell.
    bool Shown(CHVACStatusWnd* table, int column, const std::string& text) {
        return PumpUntil([&] {
            // The row is looked up afresh on every turn, since a reload may replace the rows or
            // leave none.
            CHVACStatusRow* row = table->GetList()->GetStatusRow(0);
            return row && Text(row->GetCell(column)) == text;
        });
    }
    std::vector<std::string> Row(CHVACStatusWnd* table, int index) const {
        std::vector<std::string> cells;
        CHVACStatusRow* row = table->GetList()->GetStatusRow(index);
        // The row is tested in the loop's condition, so a missing row gives an empty list of
        // cells.
        for (int c = 0; row && c < table->GetList()->GetColumnCount(); ++c) cells.push_back(Text(row->GetCell(c)));
        return cells;
    }

    std::shared_ptr<House> house;
    CQMWindow* holder = nullptr;
};

TEST_F(HVACStatusWndTest, ALayoutPageShowsATableOfTheThermostats) {
    CHVACStatusWnd* table = Make(CHVACStatusWnd::kTypeWithSchedule);
    ASSERT_NE(table, nullptr);
    WireRecord list;
    ASSERT_TRUE(controller.WaitForRecord(CHVACStatusWnd::kMsgList, &list));
    // One list request with the single int 1 supplies the names and ids of all the rows.
    EXPECT_EQ(climatetest::IntsOf(list), (std::vector<std::int32_t>{1}));
    CHVACStatusList* rows = table->GetList();
    ASSERT_EQ(rows->GetCount(), 2);
    ASSERT_EQ(rows->GetColumnCount(), 8);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(rows->GetStatusRow(i)->GetModel(), nullptr);
        EXPECT_EQ(rows->GetStatusRow(i)->GetModel()->GetThermostatID(), house->thermostats[i].second);
    }
    // Each model asks for its own thermostat's configuration.
    WireRecord config;
    ASSERT_TRUE(controller.WaitForRecord(CThermostat::kMsgConfigRequest, &config));
    EXPECT_EQ(climatetest::IntsOf(config), (std::vector<std::int32_t>{5}));

    ASSERT_TRUE(Shown(table, 1, "68\xB0"));
    // The set points follow the mode: in heat the cool column shows a dash although the entry
    // carries 76.
    EXPECT_EQ(Row(table, 0), (std::vector<std::string>{"Hall", "68\xB0", "72\xB0", "-", "Heat Mode", "Off", "Run", "Individual"}));
    EXPECT_EQ(Text(rows->GetStatusRow(1)->GetCell(0)), "Den");
}

TEST_F(HVACStatusWndTest, TypeNineteenHasNoScheduleColumn) {
    CHVACStatusWnd* table = Make(CHVACStatusWnd::kTypeStatus);
    ASSERT_NE(table, nullptr);
    // The last column, with the program or hold, is the one left out.
    EXPECT_EQ(table->GetList()->GetColumnCount(), 7);
    ASSERT_TRUE(Shown(table, 4, "Heat Mode"));
    EXPECT_EQ(Row(table, 0).size(), 7u);
}

TEST_F(HVACStatusWndTest, TheStatusColumnsFollowTheModeAndState) {
    // The low four bits are the mode and the bits above them the state. 0x21 is mode 1 (heat) with
    // state 2 (heating), so "Heat Active"; 0x23 is cool with the same state, which does not apply
    // to it, so "Cool Mode". Bit 0x80 wins over the mode, as 0x94 and 0x80 show. Hold runs from 0
    // for "Run" to 3 for "Timed Hold", and 4 gives an empty text.
    const struct {
        std::uint8_t modeState, fan, hold;
        std::vector<std::string> cells;  // heat, temperature, cool, status, fan, program
    } cases[] = {
        {0x00, 0, 0, {"-", "72\xB0", "-", "Off", "Off", "Run"}},
        {0x21, 1, 1, {"68\xB0", "72\xB0", "-", "Heat Active", "On", "Perm Hold"}},
        {0x12, 0, 2, {"68\xB0", "72\xB0", "-", "Emg.Heat Mode", "Off", "Temp Hold"}},
        {0x13, 0, 3, {"-", "72\xB0", "76\xB0", "Cool Active", "Off", "Timed Hold"}},
        {0x23, 0, 4, {"-", "72\xB0", "76\xB0", "Cool Mode", "Off", ""}},
        {0x14, 0, 0, {"68\xB0", "72\xB0", "76\xB0", "Auto (Cool Active)", "Off", "Run"}},
        {0x24, 0, 0, {"68\xB0", "72\xB0", "76\xB0", "Auto (Heat Active)", "Off", "Run"}},
        {0x34, 0, 0, {"68\xB0", "72\xB0", "76\xB0", "Auto Mode", "Off", "Run"}},
        {0x16, 0, 0, {"-", "72\xB0", "-", "Vent Mode", "Off", "Run"}},
        {0x07, 0, 0, {"68\xB0", "72\xB0", "76\xB0", "", "Off", "Run"}},
        {0x94, 0, 0, {"68\xB0", "72\xB0", "76\xB0", "Network Override", "Off", "Run"}},
        {0x80, 0, 0, {"68\xB0", "72\xB0", "76\xB0", "Network Override", "Off", "Run"}},
        {0x05, 1, 1, {"--", "--", "--", "Not Ready", "--", "--"}},
    };
    // The display code is shared by everything that prints temperatures, so it is set here rather
    // than taken from whatever ran before; 0 prints whole degrees.
    SetTemperatureDisplayCode(0);
    for (const auto& c : cases) {
        CHVACStatusEntry entry;
        entry.temperature = 72;
        entry.heat = 68;
        entry.cool = 76;
        entry.modeState = c.modeState;
        entry.fan = c.fan;
        entry.hold = c.hold;
        std::vector<std::string> cells;
        // Texts leaves out the thermostat's name, so its first text belongs in the table's column
        // 1.
        for (const CQMString& text : entry.Texts()) cells.push_back(Text(text));
        // The byte is widened to int because a stream would print an unsigned char as a character.
        EXPECT_EQ(cells, c.cells) << std::hex << int{c.modeState};
    }
}

TEST_F(HVACStatusWndTest, NegativeDegreesAndDecimalsPrintAsTheDisplayCodeSays) {
    CHVACStatusEntry entry;
    // Auto mode, the one in which heat, temperature and cool all print a number.
    entry.modeState = 4;
    entry.temperature = -5;
    // 127 and -128 are the ends of the signed byte; a value read as unsigned would print -128 as
    // 128.
    entry.heat = 127;
    entry.cool = -128;
    SetTemperatureDisplayCode(2);
    EXPECT_EQ(Text(entry.Texts()[0]), "127.0\xB0");
    EXPECT_EQ(Text(entry.Texts()[1]), "-5.0\xB0");
    EXPECT_EQ(Text(entry.Texts()[2]), "-128.0\xB0");
}

TEST_F(HVACStatusWndTest, StatusIsAskedEverySecondUnlessTheWindowIsBlocked) {
    CHVACStatusWnd* table = Make(CHVACStatusWnd::kTypeWithSchedule);
    ASSERT_NE(table, nullptr);
    WireRecord first;
    // The first request leaves without waiting a second. It carries no data, and the table's own
    // id as sender brings the reply back to it.
    ASSERT_TRUE(controller.WaitForRecord(CHVACStatusWnd::kMsgStatus, &first));
    EXPECT_EQ(first.senderId, table->ID());
    EXPECT_TRUE(first.data.empty());
    ASSERT_TRUE(PumpUntil([&] { return StatusRequests() == 1; }));
    // Together the two runs make 1010 ms and so pass the one-second mark once, which takes the
    // count from 1 to 2.
    Run(holder, 990);
    Run(holder, 20);
    ASSERT_TRUE(controller.WaitForRecord(CHVACStatusWnd::kMsgStatus));
    EXPECT_EQ(StatusRequests(), 2);
    // Three seconds under full-screen video send nothing, and the missed requests are not made up
    // later: the next 1010 ms add exactly one.
    wnd->SetFullScreenVideo(1);
    Run(holder, 3000);
    wnd->SetFullScreenVideo(0);
    Run(holder, 1010);
    ASSERT_TRUE(controller.WaitForRecord(CHVACStatusWnd::kMsgStatus));
    EXPECT_EQ(StatusRequests(), 3);
}

TEST_F(HVACStatusWndTest, ACountThatDiffersReloadsTheRowsAndTheColumnsAreFittedOnce) {
    CHVACStatusWnd* table = Make(CHVACStatusWnd::kTypeWithSchedule);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Shown(table, 4, "Heat Mode"));
    EXPECT_TRUE(table->ColumnsFitted());
    // Widths set by hand after the first reply: a second fitting would measure the texts again.
    CHVACStatusList* list = table->GetList();
    // Widths of 10, 20, 30 and so on have nothing to do with the texts, so a second fitting would
    // change them and be noticed.
    for (int i = 0; i < list->GetColumnCount(); ++i) list->SetColumnWidth(i, 10 * (i + 1));
    list->ScaleColumnsToFit();
    const int first = list->GetColumnWidth(0), second = list->GetColumnWidth(1);
    ASSERT_GT(first, 0);

    house->thermostats.push_back({"Attic", 7});
    // The list and the status grow together, so that the reloaded table has three rows for three
    // entries.
    house->entries.push_back(Entry{72, 60, 80, 3, 1, 0});
    table->RequestStatus();
    // Waits for the new row's text as well as for the count, since the rows exist before the
    // status has filled them.
    ASSERT_TRUE(PumpUntil([&] { return table->GetList()->GetCount() == 3 && Text(table->GetList()->GetStatusRow(2)->GetCell(4)) == "Cool Mode"; }));
    // One request when the table was made and one for the changed count.
    EXPECT_EQ(house->lists, 2);
    EXPECT_EQ(table->GetList()->GetStatusRow(2)->GetModel()->GetThermostatID(), 7);
    EXPECT_EQ(list->GetColumnWidth(0), first);  // not fitted again
    EXPECT_EQ(list->GetColumnWidth(1), second);
}

TEST_F(HVACStatusWndTest, AReplyIsDroppedWhenTheReloadFails) {
    CHVACStatusWnd* table = Make(CHVACStatusWnd::kTypeWithSchedule);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Shown(table, 4, "Heat Mode"));
    house->answerList = false;
    // One entry against two rows forces a reload, which the controller now leaves unanswered.
    house->entries = {Entry{70, 60, 80, 3, 1, 0}};
    table->RequestStatus();
    {
        // The clock has to move on while the query waits, or it would never time out. The ticker
        // ends with this block.
        servertest::ClockTicker ticker(clock, 1000);  // the list query times out
        // The second list request shows that the rows went because of the reload; the entry that
        // came with the reply then has no row to fill.
        ASSERT_TRUE(PumpUntil([&] { return house->lists == 2 && table->GetList()->GetCount() == 0; }));
    }
    EXPECT_EQ(table->GetList()->GetCount(), 0);
}

TEST_F(HVACStatusWndTest, AReplyShorterThanItsCountFillsTheRowsItHolds) {
    CHVACStatusWnd* table = Make(CHVACStatusWnd::kTypeWithSchedule);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Shown(table, 4, "Heat Mode"));
    // Still two entries for two rows, so the short reply causes no reload.
    house->entries = {Entry{70, 60, 80, 3, 1, 0}, Entry{70, 60, 80, 0x24, 1, 0}};
    house->cut = 3;  // the second entry's int is cut
    table->RequestStatus();
    ASSERT_TRUE(Shown(table, 4, "Cool Mode"));
    // The reply is cut from 28 bytes to 25: 4 for the count, 12 for the first entry and 9 of the
    // second. The broken entry is skipped whole and its row keeps the old text.
    EXPECT_EQ(Text(table->GetList()->GetStatusRow(1)->GetCell(4)), "Heat Mode");
    EXPECT_EQ(house->lists, 1);

    CQMMSG empty(table->ID(), CHVACStatusWnd::kMsgStatusReply);
    table->OnMessage(&empty);  // not even a count: nothing changes
    EXPECT_EQ(Text(table->GetList()->GetStatusRow(0)->GetCell(4)), "Cool Mode");
}

TEST_F(HVACStatusWndTest, AnAbsurdCountReadsNoMoreThanTheBytesHold) {
    CQMMSG reply(0, CHVACStatusWnd::kMsgStatusReply);
    reply.PutInt(0x7fffffff);
    // 41 bytes make three whole entries of 12 and leave 5 over, too few for a fourth.
    for (int i = 0; i < 12 * 3 + 5; ++i) reply.PutBYTE(1);
    reply.ResetRead();
    CHVACStatusRecord record;
    ASSERT_TRUE(record.Read(reply));
    // The count stays as announced while the entries hold just what was read, so the two can
    // differ; code that walks the entries must go by their own size.
    EXPECT_EQ(record.count, 0x7fffffff);
    EXPECT_EQ(record.entries.size(), 3u);
}

}  // namespace
