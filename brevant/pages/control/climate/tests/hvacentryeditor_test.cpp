// The schedule entry editor and the day grid that stacks it: one stepper per field of the
// thermostat's layout, stepped by the arrows' repeat counts, under the grid's column titles.
#include "brevant/pages/control/climate/hvacentryeditor.h"

#include <memory>
#include <string>
#include <vector>

#include "brevant/pages/control/climate/hvacfieldstepper.h"
#include "brevant/pages/control/climate/scheduledaygrid.h"
#include "brevant/pages/control/climate/tests/climatefixture.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

namespace tr = thermostatrecords;
using tr::Text;

// Most tests call Model() first, then Day(), then Editor() or Grid(), because both builders pass
// on model.get() and would otherwise hand over null. The editor works on the day through a raw
// pointer: a step writes into the test's own object, so the tests check the day's arrays and the
// label texts side by side.
class HVACEntryEditorTest : public climatetest::ClimateTest {
protected:
    void SetUp() override {
        ClimateTest::SetUp();
        MakePageWnd({{0, "Home"}});
        // The holder starts at 0,0, so a rect given to an editor or grid inside it is also its
        // screen rect, and the layout tests compare the two directly. It needs wnd, which
        // MakePageWnd makes.
        holder = Place(new CQMWindow(wnd, {0, 0, 800, 480}, CQMWindow::kKindPlain));
    }
    // A day of the entries: 420, 480, ... minutes, values 7800 and 6800 and fan 11.
    static std::unique_ptr<CHVACScheduleDay> Day(int entries) {
        auto day = std::make_unique<CHVACScheduleDay>(entries);
        // The loop runs to the count the day took, not to the one asked for. Day(9) asks for more
        // entries than a day holds, and the arrays must not be written past their end.
        for (int i = 0; i < day->m_nEntries; ++i) {
            day->m_time[i] = 420 + 60 * i;
            day->m_value1[i] = 7800;
            day->m_value2[i] = 6800;
            day->m_fan[i] = 11;
        }
        return day;
    }
    CThermostat* Model(int layout) {
        tr::Config config = tr::HallConfig();
        // The field layout is the one setting that differs from the hall thermostat. A second call
        // destroys the former model, so an editor or grid built on it has to be gone by then.
        config.fieldLayout = layout;
        model = MakeModel(config);
        return model.get();
    }
    CHVACEntryEditor* Editor(CHVACScheduleDay* day, int entry, const CQMRect& rect = {0, 100, 800, 70}) {
        auto* editor = new CHVACEntryEditor(holder, rect, 1000, day, entry, model.get());
        // The holder takes the new editor as a child; the tests keep a plain pointer and do not
        // delete it.
        holder->AddChild(editor);
        return editor;
    }
    static std::vector<std::string> Labels(const CHVACEntryEditor* editor) {
        std::vector<std::string> texts;
        // Texts come in column order, so index 0 is the time when the day has several entries and
        // the layout's first field when it has one.
        for (int i = 0; i < editor->GetStepperCount(); ++i) texts.push_back(Text(editor->GetStepper(i)->GetValueLabel()->GetText()));
        return texts;
    }

    CQMWindow* holder = nullptr;
    // Null until Model() or the test itself sets it. The last grid test relies on that to lay out
    // a day with no thermostat.
    std::unique_ptr<CThermostat> model;
};

// A layout packs one field code into each byte, read from the low byte up: 0x0201 gives 1, then 2.
// Code 5, the time, is not in the layout; it is put in front when the day has more than one entry,
// so an empty layout with two entries still gives {5}. 0x03000001 holds the bytes 1, 0, 0, 3, and
// the zeros are skipped rather than ending the list.
TEST_F(HVACEntryEditorTest, TheColumnsFollowTheLayoutWithTheTimeFirstForSeveralEntries) {
    const struct {
        int layout, entries;
        std::vector<int> codes;
    } cases[] = {
        {0x0201, 1, {1, 2}},
        {0x0201, 2, {5, 1, 2}},
        {0x04030201, 4, {5, 1, 2, 3, 4}},
        {0x03000001, 3, {5, 1, 3}},  // a zero byte between codes is no column
        {0x000009, 1, {9}},
        {0, 1, {}},
        {0, 2, {5}},
    };
    // Hex makes the layout in a failure message readable byte by byte, as the codes are packed.
    for (const auto& c : cases) EXPECT_EQ(EntryColumns(c.layout, c.entries), c.codes) << std::hex << c.layout;
}

TEST_F(HVACEntryEditorTest, StepperShareTheRowInEqualInsetColumns) {
    // Three codes and the time make four columns.
    Model(0x030201);
    auto day = Day(2);
    CHVACEntryEditor* editor = Editor(day.get(), 1);
    ASSERT_EQ(editor->GetStepperCount(), 4);
    // A column is 800 / 4 = 200 wide and its stepper is inset by 2 on both sides, which leaves
    // 196. The height is not inset.
    for (int i = 0; i < 4; ++i) {
        const CQMRect r = editor->GetStepper(i)->GetScreenRect();
        EXPECT_EQ(r.x, 200 * i + 2) << i;
        EXPECT_EQ(r.width, 196) << i;
        EXPECT_EQ(r.height, 70) << i;
    }
    // Entry 1 starts at 420 + 60 = 480 minutes, which is 8:00 AM. Set points are held in
    // hundredths of a degree, so 7800 reads 78.0, and fan value 11 reads Auto.
    EXPECT_EQ(Labels(editor), (std::vector<std::string>{"8:00 AM", "78.0\xB0", "68.0\xB0", "Auto"}));
    // A set point's value is larger and in its own colour; the others in the theme's.
    EXPECT_EQ(editor->GetStepper(1)->GetValueLabel()->GetFontSize(), 70 * 75 / 100);
    EXPECT_EQ(editor->GetStepper(1)->GetValueLabel()->GetTextColor(), CTheme::CurrentColour(4));
    EXPECT_EQ(editor->GetStepper(2)->GetValueLabel()->GetTextColor(), CTheme::CurrentColour(6));
    EXPECT_EQ(editor->GetStepper(0)->GetValueLabel()->GetFontSize(), CTheme::CurrentMetric(2));
}

TEST_F(HVACEntryEditorTest, ADayOfOneEntryHasNoTimeStepper) {
    Model(0x0201);
    auto day = Day(1);
    CHVACEntryEditor* editor = Editor(day.get(), 0);
    ASSERT_EQ(editor->GetStepperCount(), 2);
    // Without the time in front the indexes move down by one: stepper 0 is now code 1, which is
    // stepper 1 in a day of several entries.
    EXPECT_EQ(editor->GetStepper(0)->GetFieldCode(), 1);
}

TEST_F(HVACEntryEditorTest, TheArrowsStepByTheRepeatCount) {
    Model(0x030201);
    auto day = Day(2);
    CHVACEntryEditor* editor = Editor(day.get(), 0);
    CHVACFieldStepper* heat = editor->GetStepper(1);
    // Half a degree is 50 in the day's hundredths, so a count of 3 adds 150: 7800 becomes 7950.
    heat->OnCommand(CHVACFieldStepper::kCmdRight, 3);  // step 0.5 degree
    EXPECT_EQ(day->m_value1[0], 7950);
    EXPECT_EQ(Text(heat->GetValueLabel()->GetText()), "79.5\xB0");
    // Two steps back take 100 off again, 7950 to 7850.
    heat->OnCommand(CHVACFieldStepper::kCmdLeft, 2);
    EXPECT_EQ(day->m_value1[0], 7850);
    // Two commands have changed the day by now and the model still answers 1, so this is not a
    // count of steps.
    EXPECT_EQ(model->SchedulesChanged(), 1);
    // Other commands stop at the stepper and change nothing.
    EXPECT_EQ(heat->OnCommand(1234, 1), 1);
    EXPECT_EQ(day->m_value1[0], 7850);
}

TEST_F(HVACEntryEditorTest, HoldingAnArrowStepsByEachRepeatsCount) {
    Model(0x0201);
    auto day = Day(2);
    CHVACEntryEditor* editor = Editor(day.get(), 0);
    CHVACFieldStepper* time = editor->GetStepper(0);
    CQM3DButton* right = nullptr;
    // The strip can hold children other than buttons, so the cast filters them and the command id
    // picks the right arrow.
    for (CQMWindow* w = time->GetArrowStrip()->GetFirstChild(); w; w = w->GetNextSibling())
        if (auto* b = dynamic_cast<CQM3DButton*>(w); b && b->GetCommandId() == CHVACFieldStepper::kCmdRight) right = b;
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->GetCommandId(), CHVACFieldStepper::kCmdRight);
    const CQMRect r = right->GetScreenRect();
    // The pen goes down in the middle of the button, in screen coordinates, and stays down until
    // OnPenUp below.
    right->OnPenDown(r.x + r.width / 2, r.y + r.height / 2, 0);
    Run(holder, 300);  // before the speed-up delay: no step yet
    EXPECT_EQ(day->m_time[0], 420);
    // Past the speed-up the repeats come every 50 ms: one late idle pass steps them all at once.
    clock.Advance(1700);
    holder->OnIdle(0);
    // The 300 ms run and the 1700 ms advance make 2000 ms since the pen went down. At 50 ms a
    // repeat that is 40 steps of 10 minutes, 420 + 400 = 820. The whole time held counts, not just
    // the part after the speed-up, and no repeat is lost to the late idle pass.
    EXPECT_EQ(day->m_time[0], 420 + 10 * 2000 / 50);
    right->OnPenUp(r.x + r.width / 2, r.y + r.height / 2, 0);
    // The expected text comes from the model's own formatter for code 5, so the test does not
    // depend on how a time is written.
    EXPECT_EQ(Text(time->GetValueLabel()->GetText()), Text(model->FormatEntryField(day.get(), 0, 5)));
}

TEST_F(HVACEntryEditorTest, ARefusedStepLeavesTheLabel) {
    tr::Config config = tr::HallConfig();
    // The layout still names code 1, so its column exists, but the thermostat has no set point of
    // that type to step within.
    config.setPoints.erase(config.setPoints.begin());  // no type 1
    config.fieldLayout = 0x0201;
    model = MakeModel(config);
    auto day = Day(1);
    CHVACEntryEditor* editor = Editor(day.get(), 0);
    // The label is taken before the step and compared with itself, whatever text a field without a
    // set point shows. With one entry, stepper 0 is that field.
    const std::string before = Text(editor->GetStepper(0)->GetValueLabel()->GetText());
    editor->GetStepper(0)->OnCommand(CHVACFieldStepper::kCmdRight, 1);
    EXPECT_EQ(day->m_value1[0], 7800);
    EXPECT_EQ(Text(editor->GetStepper(0)->GetValueLabel()->GetText()), before);
}

TEST_F(HVACEntryEditorTest, AScheduleNoticeUpdatesEveryStepper) {
    Model(0x030201);
    auto day = Day(2);
    CHVACEntryEditor* editor = Editor(day.get(), 1);
    // The day is changed behind the editor's back, so its labels are stale until a notice from the
    // model makes the steppers read it again.
    day->m_time[1] = 750;
    day->m_value1[1] = 8000;
    day->m_fan[1] = 12;
    CQMMSG status(model->ID(), CThermostat::kMsgStatusReply);
    tr::PutStatus(status, tr::Status{});
    model->OnMessage(&status);  // a status notice leaves the labels
    EXPECT_EQ(Labels(editor)[0], "8:00 AM");
    CQMMSG schedules(model->ID(), CThermostat::kMsgScheduleReply);
    // The reply carries none of the new values. The labels asserted below can come just from the
    // day: 750 minutes is 12:30 PM, 8000 is 80.0, fan 12 is On, and the untouched second value
    // stays 68.0.
    schedules.PutInt(0);
    model->OnMessage(&schedules);
    EXPECT_EQ(Labels(editor), (std::vector<std::string>{"12:30 PM", "80.0\xB0", "68.0\xB0", "On"}));
}

TEST_F(HVACEntryEditorTest, SetEntryPointsEveryStepperAtTheDay) {
    Model(0x0201);
    auto first = Day(2);
    auto second = Day(2);
    second->m_value2[0] = 6000;
    CHVACEntryEditor* editor = Editor(first.get(), 0);
    editor->SetEntry(second.get(), 0);
    EXPECT_EQ(Labels(editor)[2], "60.0\xB0");
    // Steppers must write to the new day as well as read from it: 6000 - 50 = 5950 lands in the
    // second day, while the first keeps 6800.
    editor->GetStepper(2)->OnCommand(CHVACFieldStepper::kCmdLeft, 1);
    EXPECT_EQ(second->m_value2[0], 5950);
    EXPECT_EQ(first->m_value2[0], 6800);
}

// The grid.

class ScheduleDayGridTest : public HVACEntryEditorTest {
protected:
    CScheduleDayGrid* Grid(CHVACScheduleDay* day, const CQMRect& rect = {0, 0, 800, 480}) {
        auto* grid = new CScheduleDayGrid(holder, rect, day, model.get());
        holder->AddChild(grid);
        return grid;
    }
    static std::vector<std::string> Titles(const CScheduleDayGrid* grid) {
        std::vector<std::string> texts;
        for (const CTextLabel* title : grid->GetTitles()) texts.push_back(Text(title->GetText()));
        return texts;
    }
};

// Titles use the same column order as the steppers, so 0x030102 reads Heat, Cool, Fan Mode from
// its low byte up. Code 7 has no title text but keeps an empty label, which holds the place of its
// column.
TEST_F(ScheduleDayGridTest, TitlesFollowTheMaskAfterTheTime) {
    const struct {
        int layout, entries;
        std::vector<std::string> titles;
    } cases[] = {
        {0x0201, 1, {"Cool", "Heat"}},
        {0x030102, 4, {"Time", "Heat", "Cool", "Fan Mode"}},
        {0x04, 2, {"Time", "Mode"}},
        {0x0701, 1, {"Cool", ""}},
        {0, 1, {}},
    };
    for (const auto& c : cases) {
        Model(c.layout);
        auto day = Day(c.entries);
        CScheduleDayGrid* grid = Grid(day.get());
        EXPECT_EQ(Titles(grid), c.titles) << std::hex << c.layout;
        ASSERT_EQ(grid->GetRowCount(), c.entries);
        // The grid was given raw pointers to this pass's day and model. It is unlinked and deleted
        // here because the day ends with the pass and the next Model() call replaces the
        // thermostat.
        holder->RemoveChild(grid);
        delete grid;
    }
}

TEST_F(ScheduleDayGridTest, TheBlockIsCentredWithTheHeaderAboveTheRows) {
    Model(0x030102);
    auto day = Day(4);
    CScheduleDayGrid* grid = Grid(day.get(), {0, 10, 800, 460});
    // The free height of 460 - 320 = 140 is split evenly, so the block starts at 10 + 70 = 80.
    const int top = 10 + (460 - 320) / 2;  // 4 x 70 + 40
    const int gap = CTheme::CurrentMetric(40);
    ASSERT_EQ(grid->GetTitles().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const CQMRect title = grid->GetTitles()[static_cast<std::size_t>(i)]->GetScreenRect();
        EXPECT_EQ(title, CQMRect(200 * i, top, 200, 40)) << i;
        EXPECT_EQ(grid->GetTitles()[static_cast<std::size_t>(i)]->GetFontSize(), CTheme::CurrentMetric(2));
        EXPECT_EQ(grid->GetTitles()[static_cast<std::size_t>(i)]->GetTextFormat() & 7, 1);
    }
    // Four rows and the three gaps between them fill 280, and no gap follows the last row, so one
    // gap is added before dividing. With a gap of 8, for example, the step is 288 / 4 = 72 and a
    // row 64 high, and the last row ends at 3 * 72 + 64 = 280.
    const int step = (280 + gap) / 4;
    for (int i = 0; i < 4; ++i) {
        const CQMRect row = grid->GetRow(i)->GetScreenRect();
        EXPECT_EQ(row, CQMRect(0, top + 40 + step * i, 800, step - gap)) << i;
        EXPECT_EQ(Labels(grid->GetRow(i))[0], Text(model->FormatEntryField(day.get(), i, 5))) << i;
    }
}

TEST_F(ScheduleDayGridTest, AMaskOfZeroWithOneEntryGivesOneRowAndNoTitles) {
    Model(0);
    auto day = Day(1);
    CScheduleDayGrid* grid = Grid(day.get());
    EXPECT_TRUE(grid->GetTitles().empty());
    ASSERT_EQ(grid->GetRowCount(), 1);
    EXPECT_EQ(grid->GetRow(0)->GetStepperCount(), 0);
    // A single row has no gap to give up and keeps the full 70.
    EXPECT_EQ(grid->GetRow(0)->GetScreenRect().height, 70);
}

// A day the controller sent longer than a day holds, and one whose count was spoiled: the grid
// shows the entries the day has, each with its editor.
TEST_F(ScheduleDayGridTest, EveryEntryTheDayHoldsGetsAnEditor) {
    Model(0x0201);
    auto nine = Day(9);
    CScheduleDayGrid* grid = Grid(nine.get());
    EXPECT_EQ(grid->GetRowCount(), CHVACScheduleDay::kMaxEntries);
    // The eighth entry starts at 420 + 7 * 60 = 840 minutes.
    EXPECT_EQ(Labels(grid->GetRow(7))[0], "2:00 PM");
    // The count is overwritten after the day was built, so the grid itself has to bound it. Rows
    // made for 40 entries would index past the day's arrays.
    nine->m_nEntries = 40;
    CScheduleDayGrid* spoiled = Grid(nine.get());
    EXPECT_EQ(spoiled->GetRowCount(), CHVACScheduleDay::kMaxEntries);
}

TEST_F(ScheduleDayGridTest, NoThermostatOrNoDayLaysOutWhatThereIs) {
    // Model() is not called, so the grid gets a null thermostat. There is no layout to read, but
    // three entries still call for the time column and one row each.
    auto day = Day(3);
    CScheduleDayGrid* grid = Grid(day.get());
    EXPECT_EQ(Titles(grid), (std::vector<std::string>{"Time"}));
    EXPECT_EQ(grid->GetRowCount(), 3);
    CScheduleDayGrid* none = Grid(nullptr);
    EXPECT_EQ(none->GetRowCount(), 0);
}

}  // namespace
