// The pool schedule windows: the program list and its editor, and the circuits' run times, on a
// panel logged in to the fake controller that serves the program table.
#include <gtest/gtest.h>

#include <map>

#include "brevant/pages/control/pool/pooladvschedwnd.h"
#include "brevant/pages/control/pool/poolruntimewnd.h"
#include "brevant/pages/control/pool/poolschedcircuitwnd.h"
#include "brevant/pages/control/pool/poolscheduletext.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/columnlistwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/textlabel.h"
#include "common/qmtime.h"

namespace {

using namespace pooltest;
using calendartest::Text;
using poolrecords::Program;

// Monday is bit 0 and Sunday bit 6. The mask 0x16 is 2 + 4 + 16, which are bits 1, 2 and 4:
// Tuesday, Wednesday and Friday.
TEST(PoolScheduleText, DayMasks) {
    const std::pair<int, const char*> cases[] = {
        {0, "None"}, {0x7F, "Every Day"}, {0x16, "Tue, Wed, Fri"}, {0x01, "Mon"}, {0x40, "Sun"}, {0x41, "Mon, Sun"},
    };
    for (const auto& [mask, text] : cases) EXPECT_EQ(Text(DayMaskText(mask)), text) << mask;
}

// The hours drop out below 60 minutes, and only a single hour is written in the singular. From
// 1440 on, a whole day, the text is "Don't Stop" whatever the number.
TEST(PoolScheduleText, RunTimes) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 Minutes"},          {45, "45 Minutes"},         {60, "1 Hour 0 Minutes"},   {75, "1 Hour 15 Minutes"},
        {125, "2 Hours 5 Minutes"}, {1439, "23 Hours 59 Minutes"}, {1440, "Don't Stop"}, {1620, "Don't Stop"},
    };
    for (const auto& [minutes, text] : cases) EXPECT_EQ(Text(RunTimeText(minutes)), text) << minutes;
}

// Holds the program table by kind, 0 for the repeating programs and 1 for those that run once. A
// window reads it through the fake controller, so a test fills programs before it makes the
// window. A test that changes config has to build model again.
class PoolScheduleTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        MakeWindow();
        config = Backyard();
        model = Model(config);
        // The answer is built from the table at the time of each request, so a later change of
        // programs shows up with the next reload. A kind that was not filled gives an empty list
        // with a count of 0.
        Answer(pool::kMsgPrograms, [this](const WireRecord& r) {
            const int kind = IntsOf(r).at(1);
            return poolrecords::ProgramList(r.senderId, programs[kind]);
        });
    }
    // The windows hold a plain pointer to the model, so they are deleted here, while the fixture's
    // members still exist. The first child is fetched anew in each round because removing one
    // changes the list. The loop stops at bar and leaves it to the base class.
    void TearDown() override {
        while (CQMWindow* child = wnd->GetFirstChild()) {
            if (child == bar) break;
            wnd->RemoveChild(child);
            delete child;
        }
        PoolTest::TearDown();
    }
    CPoolScheduleWnd* Schedule(int kind) {
        return Place(new CPoolScheduleWnd(wnd, PageRect(), model.get(), kind));
    }
    // The texts of a column of the window's list.
    template <class Window>
    std::vector<std::string> Column(Window* w, int column) {
        std::vector<std::string> cells;
        for (int i = 0; i < w->GetList()->GetCount(); ++i) cells.push_back(Text(w->GetList()->GetRow(i)->GetCell(column)));
        return cells;
    }
    std::vector<int> Numbers(CPoolScheduleWnd* w) {
        std::vector<int> numbers;
        for (int i = 0; i < w->GetList()->GetCount(); ++i) numbers.push_back(w->GetProgram(i)->m_nNumber);
        return numbers;
    }
    // The editor of the row's program, opened as a touch on the row does.
    CPoolProgramEditor* Open(CPoolScheduleWnd* w, int row) {
        // The command acts on the selected row, so the selection has to come first.
        w->GetList()->SelectIndex(row, 0);
        w->SendCommand(CPoolScheduleWnd::kCmdChoose);
        return w->GetEditor();
    }
    // Returns an empty list when nothing was stored since the mark, which lets a test tell "no
    // store" from a store with wrong values.
    std::vector<std::int32_t> LastStore(std::size_t mark) {
        const std::vector<WireRecord> stores = SentSince(mark, pool::kMsgStoreProgram);
        return stores.empty() ? std::vector<std::int32_t>{} : IntsOf(stores.back());
    }
    std::string Label(CPoolProgramEditor* e, CPoolProgramEditor::Row row) { return Text(e->GetValueLabel(row)->GetText()); }

    Configuration config;
    std::unique_ptr<CPoolModel> model;
    std::map<int, std::vector<Program>> programs;
};

TEST_F(PoolScheduleTest, RowsFollowTheModelsCircuitsAndShowTheirPrograms) {
    // Circuits in the model's order: Spa 1, Pool 6, Pool Light 10, Cleaner 3, Aux 20.
    programs[0] = {{7, 3, 480, 600, 0x1F},
                   {4, 6, 360, 1080, 0x7F, CPoolProgramEntry::kSetsHeatPoint, 3, 84},
                   {5, 99, 0, 60, 1},  // no such circuit: dropped
                   {8, 1, 1200, 1260, 0x41, CPoolProgramEntry::kSetsHeatPoint, 4, 102},
                   {9, 6, 0, 30, 0, 0, 1}};
    programs[1] = {{20, 10, 0, 0, 1}, {21, 3, 0, 0, 2}};
    CPoolScheduleWnd* w = Schedule(0);
    // Rows are grouped by the model's circuit order, not by program number: Spa has 8, Pool has 4
    // and 9 in table order, Cleaner has 7. Program 5 is gone with its unknown circuit.
    EXPECT_EQ(Numbers(w), (std::vector<int>{8, 4, 9, 7}));
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"Spa", "Pool", "Pool", "Cleaner"}));
    // The set point appears only with its flag. Heat 3 with 84 reads "Heater : 84 F", heat 4 with
    // 102 has no mode to name and reads "102 F", and heat 1 without the flag reads "Solar Only".
    EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"102 F", "Heater : 84 F", "Solar Only", ""}));
    EXPECT_EQ(Column(w, 2)[1], Text(TimeOfDayText(360)));
    EXPECT_EQ(Column(w, 3)[1], Text(TimeOfDayText(1080)));
    EXPECT_EQ(Column(w, 4), (std::vector<std::string>{"Mon, Sun", "Every Day", "None", "Mon, Tue, Wed, Thu, Fri"}));
    // The two programs of kind 1 are counted although this window does not list them.
    EXPECT_EQ(w->GetOtherKindCount(), 2);
    EXPECT_EQ(w->GetEditor(), nullptr);
    EXPECT_TRUE(w->GetAddButton()->IsEnabled());
}

TEST_F(PoolScheduleTest, TheListTheButtonsAndTheEditorShareTheWindow) {
    programs[0] = {{4, 6, 360, 1080}};
    CPoolScheduleWnd* w = Schedule(0);
    const CQMRect client = w->GetScreenRect();
    // The editor's strip is kept free at the bottom even while no editor is open, so the list has
    // its final height from the start.
    const int editorHeight = client.height > 400 ? 190 : 170;
    const CQMRect list = w->GetList()->GetScreenRect();
    EXPECT_EQ(list.x, client.x);
    EXPECT_EQ(list.y, client.y);
    EXPECT_EQ(list.height, client.height - editorHeight);
    const CQMRect add = w->GetAddButton()->GetScreenRect();
    EXPECT_GE(add.x, list.x + list.width);  // in the strip right of the list
    EXPECT_LT(add.y + add.height, client.y + 90);
    CPoolProgramEditor* e = Open(w, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetScreenRect(), CQMRect(client.x, client.y + client.height - editorHeight, client.width, editorHeight));
    // Read only after the editor is open, as there is no Delete button without one.
    const CQMRect remove = w->GetDeleteButton()->GetScreenRect();
    EXPECT_EQ(remove.x, add.x);
    EXPECT_GT(remove.y, add.y + add.height);
    // Sunday's button comes first in the day row, right of the "All" button.
    EXPECT_LT(e->GetDayButton(6)->GetScreenRect().x, e->GetDayButton(0)->GetScreenRect().x);
    EXPECT_LT(e->GetDayButton(0)->GetScreenRect().x, e->GetDayButton(5)->GetScreenRect().x);
}

TEST_F(PoolScheduleTest, AddingAProgramShowsItLastWithItsEditorAndDeletingReloads) {
    programs[0] = {{4, 6, 360, 1080, 0x7F}};
    CPoolScheduleWnd* w = Schedule(0);
    std::vector<std::vector<std::int32_t>> asked;
    // Program 11 belongs to the Spa, which the model lists before the Pool, so sorting alone would
    // show it first. The reply carries its number as four bytes, lowest first.
    Answer(pool::kMsgAddProgram, [&](const WireRecord& r) {
        programs[0].insert(programs[0].begin(), Program{11, 1, 0, 0, 0});  // its circuit comes first
        return WireRecord{r.senderId, pool::kMsgAddProgram + 1, {11, 0, 0, 0}};
    });
    Answer(pool::kMsgDeleteProgram, [&](const WireRecord& r) {
        asked.push_back(IntsOf(r));
        programs[0].erase(programs[0].begin());
        return WireRecord{r.senderId, pool::kMsgDeleteProgram + 1, {}};
    });
    w->SendCommand(CPoolScheduleWnd::kCmdAdd);
    // The added program stands last in spite of its circuit, selected and with its editor open, so
    // the user finds it where a new row is expected.
    EXPECT_EQ(Numbers(w), (std::vector<int>{4, 11}));
    EXPECT_EQ(w->GetList()->GetSelectedIndex(), 1);
    ASSERT_NE(w->GetEditor(), nullptr);
    ASSERT_NE(w->GetDeleteButton(), nullptr);
    EXPECT_EQ(Label(w->GetEditor(), CPoolProgramEditor::kCircuitRow), "Spa");

    w->SendCommand(CPoolScheduleWnd::kCmdDelete);
    EXPECT_EQ(asked, (std::vector<std::vector<std::int32_t>>{{0, 11}}));
    EXPECT_EQ(Numbers(w), (std::vector<int>{4}));
    EXPECT_EQ(w->GetEditor(), nullptr);
    EXPECT_EQ(w->GetDeleteButton(), nullptr);

    // A reload of the same table keeps its order: nothing is held back.
    programs[0] = {{4, 6, 360, 1080}, {12, 1, 0, 0}};
    Deliver({w->ID(), pool::kMsgProgramsChanged, {}});
    EXPECT_EQ(Numbers(w), (std::vector<int>{12, 4}));
}

TEST_F(PoolScheduleTest, AReplyWithoutACountKeepsTheRows) {
    programs[0] = {{4, 6, 360, 1080}};
    CPoolScheduleWnd* w = Schedule(0);
    // Two bytes cannot hold the four-byte count. The answer is replaced only after the window has
    // loaded its row, so there is something to keep.
    Answer(pool::kMsgPrograms, [](const WireRecord& r) { return WireRecord{r.senderId, pool::kMsgPrograms + 1, {1, 0}}; });
    w->LoadPrograms(1, -1);
    EXPECT_EQ(Numbers(w), (std::vector<int>{4}));
}

TEST_F(PoolScheduleTest, AChangedTableReloadsKeepingTheSelectedProgram) {
    programs[0] = {{4, 6, 360, 1080}, {7, 3, 480, 600}};
    CPoolScheduleWnd* w = Schedule(0);
    Open(w, 1);
    // Program 2 on the Spa now comes first and pushes the selected program 7 from row 1 to row 2.
    // The selection follows the program's number, not the row, and the reopened editor shows the
    // new stop of 660.
    programs[0] = {{2, 1, 0, 60}, {4, 6, 360, 1080}, {7, 3, 480, 660}};
    Deliver({w->ID(), pool::kMsgProgramsChanged, {}});
    EXPECT_EQ(Numbers(w), (std::vector<int>{2, 4, 7}));
    EXPECT_EQ(w->GetList()->GetSelectedIndex(), 2);
    ASSERT_NE(w->GetEditor(), nullptr);
    EXPECT_EQ(Label(w->GetEditor(), CPoolProgramEditor::kStopRow), Text(TimeOfDayText(660)));
}

TEST_F(PoolScheduleTest, ARunTimeChangeMovesTheStopOfRunOncePrograms) {
    // The Pool comes before the Cleaner in the model, so program 21 is row 0 and program 20 is row
    // 1.
    programs[1] = {{20, 3, 1410, 0, 1}, {21, 6, 60, 90, 2}};
    CPoolScheduleWnd* once = Schedule(1);
    Open(once, 1);
    CQMMSG record(once->ID(), pool::kMsgRunTimeChanged);
    record.PutInt(3);
    record.PutInt(120);
    Deliver(WireRecord::From(record));
    // 1410 + 120 is 1530, and taking off the 1440 minutes of a day leaves 90.
    EXPECT_EQ(once->GetProgram(1)->m_nStopTime, 90);  // 23:30 + 2 hours
    EXPECT_EQ(Column(once, 3)[1], Text(TimeOfDayText(90)));
    EXPECT_EQ(once->GetEditor(), nullptr);
    // This 90 is the stop the program started with. A change applied to it by mistake would give
    // 60 + 120 = 180.
    EXPECT_EQ(once->GetProgram(0)->m_nStopTime, 90) << "another circuit's program";
}

TEST_F(PoolScheduleTest, AFullTableDisablesAdd) {
    config.type = 14;
    // A run time other than the default 720 takes a place in the controller's table just as a
    // program does. These eleven and the cleaner's make twelve, which fills it for type 14 without
    // a single program.
    for (int i = 0; i < 11; ++i)
        config.circuits.push_back({40 + i, "Timer", 0, 2, static_cast<std::uint8_t>(11 + i), 60});
    model = Model(config);  // the cleaner and eleven more keep run times
    programs[1] = {};
    CPoolScheduleWnd* w = Schedule(0);
    EXPECT_FALSE(w->GetAddButton()->IsEnabled());
}

TEST_F(PoolScheduleTest, EditorRowsAndGroupsFollowTheCircuitAndFlags) {
    // The two circuits take the heat rows out of play: neither is the pool or the spa. The last
    // value of the second one sets its options to 1.
    config.circuits.push_back({30, "Waterfall", 9, 2, 8});
    config.circuits.push_back({31, "Blower", 10, 2, 9, 720, 1});  // no Smart Start
    model = Model(config);
    programs[0] = {{1, 6, 360, 1080, 0x7F, CPoolProgramEntry::kSetsHeatPoint | CPoolProgramEntry::kSmartStart, 3, 84},
                   {2, 1, 0, 60, 0, 0, 2},
                   {3, 30, 0, 60, 0x41, CPoolProgramEntry::kSmartStart},
                   {4, 31, 0, 60}};
    CPoolScheduleWnd* w = Schedule(0);
    const struct {
        // Program 1 carries the Smart Start flag, but its circuit is the Pool, so the rows stay
        // detached: the circuit decides first and the flag only fills in the value. A null
        // heatText skips the labels of rows that are not shown.
        int row;
        bool heat, setPoint, smart;
        const char* heatText;
        const char* setPointText;
    } cases[] = {
        {1, true, true, false, "Heater", "Yes"},
        {2, true, false, false, "Solar Pref", "Manual"},
        {3, false, false, true, nullptr, nullptr},
        {4, false, false, false, nullptr, nullptr},
    };
    for (const auto& k : cases) {
        // Rows follow the circuits, so the program's number has to be turned into its row first.
        const int row = w->FindProgramRow(k.row);
        CPoolProgramEditor* e = Open(w, row);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(!e->GetGroup(CPoolProgramEditor::kHeatRows).IsDetached(), k.heat) << k.row;
        EXPECT_EQ(!e->GetGroup(CPoolProgramEditor::kSetPointRows).IsDetached(), k.setPoint) << k.row;
        EXPECT_EQ(!e->GetGroup(CPoolProgramEditor::kSmartStartRows).IsDetached(), k.smart) << k.row;
        if (k.heatText) {
            EXPECT_EQ(Label(e, CPoolProgramEditor::kHeatRow), k.heatText);
            EXPECT_EQ(Label(e, CPoolProgramEditor::kChangeSetPointRow), k.setPointText);
        }
    }
    CPoolProgramEditor* e = Open(w, w->FindProgramRow(3));
    EXPECT_EQ(Label(e, CPoolProgramEditor::kSmartStartRow), "Yes");
    for (int day = 0; day < 7; ++day) EXPECT_EQ(e->GetDayButton(day)->IsSelected() != 0, day == 0 || day == 6) << day;
}

TEST_F(PoolScheduleTest, EditorCommandsChangeTheProgramAndStoreIt) {
    config.limits = {40, 90, 50, 104};
    model = Model(config);
    programs[0] = {{4, 6, 5, 1439, 0, 0, 0, 88}};
    CPoolScheduleWnd* w = Schedule(0);
    CPoolProgramEditor* e = Open(w, 0);
    ASSERT_NE(e, nullptr);
    CPoolProgramEntry* p = w->GetProgram(0);
    const struct {
        // The cases form one sequence on the same program, and each starts from what the one
        // before it left. The step of a time arrow is in minutes: 5 - 10 falls below 0 and gives
        // 1425, then 1425 + 14 gives 1439. Changing the order or leaving one out breaks those that
        // follow.
        int command, step;
        int start, stop, heat, setPoint, circuit;
        bool stores;
    } cases[] = {
        {CPoolProgramEditor::kCmdStartDown, 10, 1425, 1439, 0, 88, 6, false},  // below 0: 23:45
        {CPoolProgramEditor::kCmdStartUp, 14, 1439, 1439, 0, 88, 6, false},
        {CPoolProgramEditor::kCmdStartUp, 1, 0, 1439, 0, 88, 6, false},        // above 1439: 0
        {CPoolProgramEditor::kCmdStopUp, 1, 0, 0, 0, 88, 6, false},
        {CPoolProgramEditor::kCmdStopDown, 3, 0, 1425, 0, 88, 6, false},
        {CPoolProgramEditor::kCmdReleased, 1, 0, 1425, 0, 88, 6, true},
        {CPoolProgramEditor::kCmdHeatUp, 1, 0, 1425, 3, 88, 6, true},          // no solar: 1 and 2 skipped
        {CPoolProgramEditor::kCmdHeatUp, 1, 0, 1425, 4, 88, 6, true},
        {CPoolProgramEditor::kCmdHeatUp, 1, 0, 1425, 0, 88, 6, true},
        {CPoolProgramEditor::kCmdHeatDown, 1, 0, 1425, 4, 88, 6, true},
        {CPoolProgramEditor::kCmdHeatDown, 1, 0, 1425, 3, 88, 6, true},
        {CPoolProgramEditor::kCmdHeatDown, 1, 0, 1425, 0, 88, 6, true},
        {CPoolProgramEditor::kCmdSetPointUp, 5, 0, 1425, 0, 90, 6, false},     // clamped to the pool's maximum
        {CPoolProgramEditor::kCmdSetPointDown, 60, 0, 1425, 0, 40, 6, false},
        {CPoolProgramEditor::kCmdNextCircuit, 1, 0, 1425, 0, 40, 10, true},
        {CPoolProgramEditor::kCmdPrevCircuit, 1, 0, 1425, 0, 40, 6, true},
        {CPoolProgramEditor::kCmdPrevCircuit, 1, 0, 1425, 0, 40, 1, true},
        {CPoolProgramEditor::kCmdPrevCircuit, 1, 0, 1425, 0, 40, 20, true},    // wraps to the end
    };
    for (const auto& k : cases) {
        const std::size_t mark = Mark();
        e->OnCommand(k.command, k.step);
        EXPECT_EQ(p->m_nStartTime, k.start) << k.command;
        EXPECT_EQ(p->m_nStopTime, k.stop) << k.command;
        EXPECT_EQ(p->m_nHeatCommand, k.heat) << k.command;
        EXPECT_EQ(p->m_nHeatSetPoint, k.setPoint) << k.command;
        EXPECT_EQ(p->m_nCircuitID, k.circuit) << k.command;
        const std::vector<std::int32_t> stored = LastStore(mark);
        EXPECT_EQ(!stored.empty(), k.stores) << k.command;
        if (k.stores) {
            // A store holds 0, the program's number and then its fields in the order of the table,
            // without a count.
            EXPECT_EQ(stored, (std::vector<std::int32_t>{0, 4, p->m_nCircuitID, p->m_nStartTime, p->m_nStopTime, p->m_nDays,
                                                         p->m_nFlags, p->m_nHeatCommand, p->m_nHeatSetPoint}));
        }
    }
    EXPECT_EQ(Column(w, 0)[0], "Aux 7") << "the row shows what was stored";
}

TEST_F(PoolScheduleTest, WithSolarEveryHeatCommandIsOffered) {
    config.equipment = CPoolModel::kSolar;
    model = Model(config);
    programs[0] = {{4, 6, 0, 60}};
    CPoolProgramEditor* e = Open(Schedule(0), 0);
    // The program starts at heat 4, so the first step wraps to 0 and the next four go through the
    // modes without a gap.
    for (int expected : {0, 1, 2, 3, 4}) {  // from "do not change"
        e->OnCommand(CPoolProgramEditor::kCmdHeatUp, 1);
        EXPECT_EQ(Label(e, CPoolProgramEditor::kHeatRow), Text(model->HeatModeText(expected)));
    }
}

TEST_F(PoolScheduleTest, TogglesAndTappedDaysStoreAtOnce) {
    programs[0] = {{4, 6, 0, 60, 0x01}};
    CPoolScheduleWnd* w = Schedule(0);
    CPoolProgramEditor* e = Open(w, 0);
    CPoolProgramEntry* p = w->GetProgram(0);
    std::size_t mark = Mark();
    e->OnCommand(CPoolProgramEditor::kCmdToggleSetPoint, 1);
    EXPECT_EQ(p->m_nFlags, CPoolProgramEntry::kSetsHeatPoint);
    EXPECT_FALSE(e->GetGroup(CPoolProgramEditor::kSetPointRows).IsDetached());
    e->OnCommand(CPoolProgramEditor::kCmdToggleSmartStart, 1);
    EXPECT_EQ(p->m_nFlags, CPoolProgramEntry::kSetsHeatPoint | CPoolProgramEntry::kSmartStart);
    EXPECT_EQ(SentSince(mark, pool::kMsgStoreProgram).size(), 2u);

    // A touch on Wednesday's button.
    PaintScreen();
    const CQMRect wednesday = e->GetDayButton(2)->GetScreenRect();
    mark = Mark();
    // Touches the middle of the button, so the whole path from the touch to the store is covered
    // and not just the command.
    Down(wednesday.x + wednesday.width / 2, wednesday.y + wednesday.height / 2);
    Up(wednesday.x + wednesday.width / 2, wednesday.y + wednesday.height / 2);
    // Monday was set already, and the tap adds bit 2: 0x01 + 0x04 is 0x05. In the stored record
    // the days are at index 5.
    EXPECT_EQ(p->m_nDays, 0x05);
    EXPECT_EQ(LastStore(mark).at(5), 0x05);
    EXPECT_EQ(Column(w, 4)[0], "Mon, Wed");

    e->OnCommand(CPoolProgramEditor::kCmdAllDays, 1);
    EXPECT_EQ(p->m_nDays, 0x7F);
    EXPECT_EQ(Column(w, 4)[0], "Every Day");
}

TEST_F(PoolScheduleTest, RunOnceDaysAreExclusiveAndTheStopFollowsTheRunTime) {
    programs[1] = {{20, 3, 1410, 0, 0x01}};  // the cleaner runs 30 minutes
    CPoolScheduleWnd* w = Schedule(1);
    CPoolProgramEditor* e = Open(w, 0);
    ASSERT_NE(e, nullptr);
    // A program that runs once has no stop row, as its stop is worked out from the start and the
    // circuit's run time.
    EXPECT_EQ(e->GetValueLabel(CPoolProgramEditor::kStopRow), nullptr);
    CPoolProgramEntry* p = w->GetProgram(0);
    // OnCommand does not press the button, so its state is set by hand first.
    e->GetDayButton(4)->SetSelected(1, 0, 0);  // as a tap leaves it
    e->OnCommand(CPoolProgramEditor::kCmdFirstDay + 4, 1);
    // Bit 4 replaces Monday's bit 0 instead of joining it, and Monday's button is released as
    // well.
    EXPECT_EQ(p->m_nDays, 0x10);
    EXPECT_FALSE(e->GetDayButton(0)->IsSelected());
    EXPECT_EQ(p->m_nStopTime, 0);  // 23:30 + 30 minutes
    e->OnCommand(CPoolProgramEditor::kCmdStartUp, 15);
    // The start goes from 1410 to 1425, and 1425 + 30 passes midnight by 15 minutes.
    EXPECT_EQ(p->m_nStopTime, 15);
    e->OnCommand(CPoolProgramEditor::kCmdNextCircuit, 1);  // Aux 7 keeps 720 minutes
    EXPECT_EQ(p->m_nCircuitID, 20);
    // A new circuit brings its own run time: 1425 + 720 is 2145, which is 705 on the next day.
    EXPECT_EQ(p->m_nStopTime, (1425 + 720) % 1440);
}

TEST_F(PoolScheduleTest, NoOtherAvailableCircuitIsReported) {
    // The only other circuit has number 48, which is not available with type 13, so the search for
    // a next one comes back empty. The program keeps its circuit and nothing is stored.
    config.circuits = {{6, "Pool", 2, 0, 6}, {7, "Off Board", 0, 0, 48, 720}};
    config.type = 13;
    model = Model(config);
    programs[0] = {{4, 6, 0, 60}};
    CPoolProgramEditor* e = Open(Schedule(0), 0);
    const std::size_t mark = Mark();
    e->OnCommand(CPoolProgramEditor::kCmdNextCircuit, 1);
    EXPECT_EQ(Reports(mark, "poolschedcircuitwnd", 208), 1);
    EXPECT_TRUE(SentSince(mark, pool::kMsgStoreProgram).empty());
}

// Built on the schedule fixture because the run time window also counts the programs, which come
// from the same table.
class PoolRunTimeTest : public PoolScheduleTest {
protected:
    CPoolRunTimeWnd* RunTimes() { return Place(new CPoolRunTimeWnd(wnd, PageRect(), model.get())); }
};

TEST_F(PoolRunTimeTest, RowsLeaveOutFunction19AndGroup6) {
    // Each of the two circuits breaks just one rule, function 19 or group 6, so each rule is
    // tested by itself.
    config.circuits.push_back({40, "Hidden", 19, 2, 9});
    config.circuits.push_back({41, "Never", 0, 6, 10});
    model = Model(config);
    programs[0] = {{1, 6, 0, 60}};
    programs[1] = {{2, 6, 0, 60}, {3, 6, 0, 60}};
    CPoolRunTimeWnd* w = RunTimes();
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"Spa", "Pool", "Pool Light", "Cleaner", "Aux 7"}));
    EXPECT_EQ(Column(w, 1)[3], "30 Minutes");
    EXPECT_EQ(Column(w, 1)[0], "12 Hours 0 Minutes");
    // One program of kind 0 and two of kind 1, counted one by one although they share a circuit.
    EXPECT_EQ(w->GetProgramCount(), 3);
}

TEST_F(PoolRunTimeTest, MoreAndLessStepTheRunTimeAndSendIt) {
    CPoolRunTimeWnd* w = RunTimes();
    CPoolCircuitEntry* cleaner = model->FindCircuit(3);
    w->GetList()->SelectIndex(3, 0);
    const struct {
        // Up to 15 minutes Less takes off one minute, above that 15, so 15 gives 14 and 16 gives
        // 1. More adds one minute below 15 and 15 from there on. 1435 + 15 passes the day and
        // becomes 1620, and Less from 1620 goes back to 1425. The run time does not go below 1.
        int from, command, to;
        const char* text;
    } cases[] = {
        {1435, CPoolRunTimeWnd::kCmdMore, 1620, "Don't Stop"}, {1620, CPoolRunTimeWnd::kCmdLess, 1425, "23 Hours 45 Minutes"},
        {10, CPoolRunTimeWnd::kCmdLess, 9, "9 Minutes"},        {1, CPoolRunTimeWnd::kCmdLess, 1, "1 Minutes"},
        {14, CPoolRunTimeWnd::kCmdMore, 15, "15 Minutes"},      {15, CPoolRunTimeWnd::kCmdMore, 30, "30 Minutes"},
        {16, CPoolRunTimeWnd::kCmdLess, 1, "1 Minutes"},        {15, CPoolRunTimeWnd::kCmdLess, 14, "14 Minutes"},
    };
    for (const auto& k : cases) {
        // Sets the value in the model directly, since the window steps from there and not from the
        // text in its row.
        cleaner->m_wRunTime = static_cast<std::uint16_t>(k.from);
        const std::size_t mark = Mark();
        w->SendCommand(k.command);
        EXPECT_EQ(cleaner->m_wRunTime, k.to) << k.from;
        EXPECT_EQ(Column(w, 1)[3], k.text) << k.from;
        const std::vector<WireRecord> sent = SentSince(mark, pool::kMsgSetRunTime);
        // Less at 1 minute changes nothing, and then nothing is sent either.
        if (k.from == k.to) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << k.from;
        EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{0, 3, k.to}));
    }
    w->GetList()->SelectIndex(-1, 0);
    const std::size_t mark = Mark();
    w->SendCommand(CPoolRunTimeWnd::kCmdMore);  // nothing selected: nothing changes
    EXPECT_TRUE(SentSince(mark, pool::kMsgSetRunTime).empty());
}

TEST_F(PoolRunTimeTest, AFullTableLeavesOnlyCircuitsWithTheirOwnRunTime) {
    // Together with the cleaner's run time these make 99 entries, which fills the table for this
    // type of controller.
    programs[0] = std::vector<Program>(98, Program{1, 6});  // 98 programs and the cleaner's run time
    CPoolRunTimeWnd* w = RunTimes();
    std::vector<bool> usable;
    for (int i = 0; i < w->GetList()->GetCount(); ++i) usable.push_back(CPoolRunTimeWnd::IsRowUsable(w->GetList()->GetRow(i)));
    // The cleaner in row 3 already has an entry, so changing it needs no further place. The others
    // are at the default 720 and would need a new one.
    EXPECT_EQ(usable, (std::vector<bool>{false, false, false, true, false}));
    // An unusable row can still be selected, so the command has to refuse it itself, and the Spa
    // stays at 720.
    w->GetList()->SelectIndex(0, 0);
    w->SendCommand(CPoolRunTimeWnd::kCmdLess);
    EXPECT_EQ(model->FindCircuit(1)->m_wRunTime, 720);
    EXPECT_FALSE(Schedule(0)->GetAddButton()->IsEnabled());
}

TEST_F(PoolRunTimeTest, ARunTimeRecordSelectsAndShowsTheCircuit) {
    CPoolRunTimeWnd* w = RunTimes();
    const std::size_t mark = Mark();
    CQMMSG record(w->ID(), pool::kMsgRunTimeChanged);
    record.PutInt(10);
    record.PutInt(90);
    Deliver(WireRecord::From(record));
    EXPECT_EQ(w->GetList()->GetSelectedIndex(), 2);
    EXPECT_EQ(Column(w, 1)[2], "1 Hour 30 Minutes");
    // The change came from the controller, so it is shown but not sent back.
    EXPECT_TRUE(SentSince(mark, pool::kMsgSetRunTime).empty());
}

}  // namespace
