// The pool's light circuits: the light list's cells and what they send, and the light settings
// of colours and of the colour swim, on the panel logged in to the fake controller.
#include <gtest/gtest.h>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/control/pool/poolcolourselector.h"
#include "brevant/pages/control/pool/poollevelwnd.h"
#include "brevant/pages/control/pool/poollightlistwnd.h"
#include "brevant/pages/control/pool/poollightrow.h"
#include "brevant/pages/control/pool/poollightsettingswnd.h"
#include "brevant/pages/control/pool/poolstagselwnd.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/spineditwnd.h"

namespace {

using namespace pooltest;
using calendartest::Text;
using poolrecords::Circuit;

// Lights of group 3, one dimmer of each step, and two circuits listed before the lights.
std::vector<Circuit> Lights() {
    // Two lights of group 4 stand last here but must come first in the cells, so the order of the
    // cells cannot be that of the configuration. Functions 8 and 18 get a slider, 16 and 7 a
    // button.
    return {{30, "Spa Light", 16, 3, 11}, {31, "Dimmer", 8, 3, 12}, {32, "Quarters", 18, 3, 13},
            {33, "Deck", 7, 4, 14},       {34, "Torches", 7, 4, 15}};
}

// The list works on the fixture's model, not on one of its own. A test that applies a status
// record to that model must therefore call OnPoolStatus itself to bring the cells up to date.
class PoolLightListTest : public PoolViewTest {
protected:
    // The circuits are replaced after the base class has set up and before a test calls Open, so
    // that the model is built from the lights.
    void SetUp() override {
        PoolViewTest::SetUp();
        config.circuits = Lights();
    }
    CPoolLightListWnd* List(int width = 800, int height = 300) {
        return Put(new CPoolLightListWnd(wnd, {0, PageRect().y, width, height}, model.get()));
    }
    // Finds a cell by circuit ID, because cells and configuration differ in order; nullptr if the
    // list has no such light.
    CPoolLevelWnd* Cell(CPoolLightListWnd* list, int id) {
        for (CPoolLevelWnd* cell : list->GetCells())
            if (cell->GetCircuit()->m_nID == id) return cell;
        return nullptr;
    }
};

TEST(PoolLevelSteps, ReleasedLevelsSnapToTheFunctionsStep) {
    // Function 18 goes to the nearest quarter: 37 is 12 above 25 and 13 below 50, so it becomes
    // 25, and 38 becomes 50. Function 8 goes to the nearest ten with the half rounded down, 35 to
    // 30 but 36 to 40. For the others the value stays as it is.
    const struct {
        int function, value, level;
    } cases[] = {
        {18, 37, 25}, {18, 38, 50}, {18, 12, 0}, {18, 13, 25}, {18, 100, 100}, {18, 88, 100},
        {8, 35, 30},  {8, 36, 40},  {8, 4, 0},   {8, 95, 90},  {8, 96, 100},
        {16, 37, 37}, {0, 0, 0},    {0, 100, 100},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CPoolLevelWnd::SnapLevel(k.function, k.value), k.level) << k.function << " " << k.value;
}

TEST_F(PoolLightListTest, CellsListTheGroupBeforeTheLightsRowByRow) {
    Open();
    CPoolLightListWnd* list = List();
    std::vector<int> ids;
    for (CPoolLevelWnd* cell : list->GetCells()) {
        ids.push_back(cell->GetCircuit()->m_nID);
        EXPECT_EQ(cell->GetWidth(), CPoolLightListWnd::kCellWidth);
        EXPECT_EQ(cell->GetHeight(), CPoolLightListWnd::kCellHeight);
        EXPECT_EQ(cell->GetParent(), list->GetList());
        // A cell has either a slider or a button, depending on the function, and not both.
        EXPECT_EQ(cell->GetSlider() != nullptr, CPoolLevelWnd::IsDimmable(cell->GetCircuit()->m_byFunction));
        EXPECT_EQ(cell->GetButton() != nullptr, cell->GetSlider() == nullptr);
    }
    EXPECT_EQ(ids, (std::vector<int>{33, 34, 30, 31, 32}));
    // Row by row, the rows centred between the insets.
    const std::vector<CPoolLevelWnd*>& cells = list->GetCells();
    // The number of columns is measured, not assumed: it is the number of cells at the same height
    // as the first.
    const int columns = static_cast<int>(std::count_if(cells.begin(), cells.end(), [&](CPoolLevelWnd* c) {
        return c->GetTop() == cells[0]->GetTop();
    }));
    // With one column every cell would wrap and the step to the right would go untested.
    ASSERT_GT(columns, 1);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        // An index divisible by the column count starts a row: it returns to the first cell's left
        // edge and goes 60 down. Other cells stand 200 to the right of the one before, at the same
        // height.
        const bool wraps = static_cast<int>(i) % columns == 0;
        EXPECT_EQ(cells[i]->GetLeft(), wraps ? cells[0]->GetLeft() : cells[i - 1]->GetLeft() + 200) << i;
        EXPECT_EQ(cells[i]->GetTop(), wraps ? cells[i - 1]->GetTop() + 60 : cells[i - 1]->GetTop()) << i;
    }
    const CQMRect area = list->GetList()->GetClientRect();
    const int left = cells[0]->GetLeft() - (area.x + CPoolLightListWnd::kInset);
    const int right = area.x + area.width - CPoolLightListWnd::kInset - (cells[columns - 1]->GetLeft() + 200);
    // An odd remainder cannot be split evenly, so the margins may differ by one pixel.
    EXPECT_LE(std::abs(left - right), 1);
    EXPECT_EQ(list->GetList()->GetScrollBar(), nullptr) << "the grid fits";
}

TEST_F(PoolLightListTest, AGridTallerThanTheListScrollsBesideTheBar) {
    // With the five lights of the fixture this makes 17 cells, more than a list 200 high can show.
    for (int i = 0; i < 12; ++i) config.circuits.push_back({40 + i, "Light " + std::to_string(i), 16, 3, static_cast<std::uint8_t>(20 + i)});
    Open();
    CPoolLightListWnd* list = List(500, 200);
    ASSERT_EQ(list->GetCells().size(), 17u);
    const CPoolLevelWnd* last = list->GetCells().back();
    // The last cell has to lie below the visible part, or the scroll bar would not be needed at
    // all.
    EXPECT_GT(last->GetBottom(), list->GetList()->GetHeight());
    EXPECT_NE(list->GetList()->GetScrollBar(), nullptr);
    // The columns are laid out in the width that remains beside the bar, so no cell reaches under
    // it.
    for (const CPoolLevelWnd* cell : list->GetCells())
        EXPECT_LE(cell->GetRight(), 500 - CPoolLightListWnd::kInset - CTheme::CurrentMetric(10) - CPoolLightListWnd::kBarGap);
}

TEST_F(PoolLightListTest, AButtonCellSwitchesItsLightFully) {
    Open();
    CPoolLightListWnd* list = List();
    PaintScreen();
    CPoolLevelWnd* cell = Cell(list, 30);
    ASSERT_NE(cell->GetButton(), nullptr);
    // A status with the light off gives the first tap a known start. Applying it changes the
    // model; OnPoolStatus then carries it to the button.
    Apply(*model, poolrecords::StatusRecord(0, {1, {}, 70, {{}, {}}, {{30, 0}}}));
    list->OnPoolStatus();
    std::size_t mark = Mark();
    Tap(cell->GetButton());
    // The message holds 0, the circuit and the level. Switching on sends the full level 100, not
    // 1.
    EXPECT_EQ(Last(mark, pool::kMsgSetCircuit), (std::vector<std::int32_t>{0, 30, 100}));
    // The model takes the new level at once, without waiting for a status, and so the second tap
    // already knows that it has to switch off.
    EXPECT_EQ(model->FindCircuit(30)->m_nState, 100);
    EXPECT_TRUE(cell->GetButton()->IsSelected());
    mark = Mark();
    Tap(cell->GetButton());
    EXPECT_EQ(Last(mark, pool::kMsgSetCircuit), (std::vector<std::int32_t>{0, 30, 0}));
    EXPECT_FALSE(cell->GetButton()->IsSelected());

    // The status rules again: a light on at any level shows on.
    Apply(*model, poolrecords::StatusRecord(0, {1, {}, 70, {{}, {}}, {{30, 1}}}));
    list->OnPoolStatus();
    EXPECT_TRUE(cell->GetButton()->IsSelected());
}

TEST_F(PoolLightListTest, AReleasedSliderSendsTheSnappedLevel) {
    Open();
    CPoolLightListWnd* list = List();
    PaintScreen();
    // Values on both sides of a rounding limit, for the quarter steps of light 32 and the tens of
    // light 31.
    const struct {
        int id, moved, sent;
    } cases[] = {{32, 37, 25}, {32, 38, 50}, {31, 35, 30}, {31, 36, 40}};
    for (const auto& k : cases) {
        CPoolLevelWnd* cell = Cell(list, k.id);
        CSpinEditWnd* slider = cell->GetSlider();
        ASSERT_NE(slider, nullptr);
        slider->SetValue(k.moved, 0, 0, 0);
        // The command stands for letting the slider go. The message does not leave within this
        // call but in the idle time after it, which is why the mark may be taken afterwards.
        cell->OnCommand(CPoolLevelWnd::kCmdSlider, 1);
        const std::size_t mark = Mark();
        Idle(1);
        // What is sent and stored is the snapped level, not the position at which the slider was
        // released.
        EXPECT_EQ(Last(mark, pool::kMsgSetCircuit), (std::vector<std::int32_t>{0, k.id, k.sent}));
        EXPECT_EQ(model->FindCircuit(k.id)->m_nState, k.sent);
        // The knob glides from the released position to the snapped one, for instance from 37 to
        // 25, so its value is read after the glide has run out.
        Idle(CPoolLevelWnd::kGlideMs + 1);
        Idle(1);
        EXPECT_EQ(slider->GetValue(), k.sent);
        // The end of the glide moves the slider once more and must not cause a second message.
        const std::size_t after = Mark();
        Idle(1);
        EXPECT_TRUE(SentSince(after, pool::kMsgSetCircuit).empty()) << "sent once";
    }
}

// Both kinds of settings use the fixture's model. UseLights changes the configuration alone, so it
// has to come before Open or be followed by Remodel.
class PoolLightSettingsTest : public PoolViewTest {
protected:
    // Lights of the delays, their positions running backwards so that the rows turn them round.
    void UseLights(const std::vector<std::uint8_t>& delays) {
        config.circuits.clear();
        const int n = static_cast<int>(delays.size());
        for (int i = 0; i < n; ++i) {
            Circuit light{50 + i, "Light " + std::to_string(i), 16, 3, static_cast<std::uint8_t>(1 + i)};
            // With three lights the positions are 3, 2 and 1, so light 52 is in the first row and
            // light 50 in the last.
            light.position = static_cast<std::uint8_t>(n - i);
            light.delay = delays[static_cast<std::size_t>(i)];
            config.circuits.push_back(light);
        }
    }
    // The mode decides whether the rows carry a colour selector or a stage selector; the other
    // getter then gives nullptr.
    CPoolLightSettingsWnd* Settings(int mode, int height = 415) {
        return Put(new CPoolLightSettingsWnd(wnd, {0, PageRect().y, 700, height}, model.get(), mode));
    }
    // The offsets come in the order of the rows, which is by position and not by circuit ID.
    static std::vector<int> Offsets(CPoolLightSettingsWnd* w) {
        std::vector<int> offsets;
        for (CPoolLightRow* row : w->GetRows()) offsets.push_back(row->GetStageSelector()->GetStartOffset());
        return offsets;
    }
    static std::vector<int> Ids(CPoolLightSettingsWnd* w) {
        std::vector<int> ids;
        for (CPoolLightRow* row : w->GetRows()) ids.push_back(row->GetCircuit()->m_nID);
        return ids;
    }
};

TEST_F(PoolLightSettingsTest, RowsGoByPositionAndScrollWhenTheyDoNotFit) {
    // One light needs a height of 85, and each further one 55 more: two need 140 and seven need
    // 415, while eight would need 470 and scroll at 415. One pixel less than needed is enough to
    // bring the list in.
    const struct {
        int lights;
        int height;
        bool scrolls;
    } cases[] = {{7, 415, false}, {8, 415, true}, {1, 85, false}, {1, 84, true}, {2, 140, false}, {2, 139, true}};
    Open();
    for (const auto& k : cases) {
        for (int mode : {CPoolLightSettingsWnd::kModeLightColours, CPoolLightSettingsWnd::kModeColourSwim}) {
            UseLights(std::vector<std::uint8_t>(static_cast<std::size_t>(k.lights), 2));
            // The panel is already open here, so the model has to be rebuilt to take up the new
            // lights.
            Remodel();
            CPoolLightSettingsWnd* w = Settings(mode, k.height);
            ASSERT_EQ(w->GetRows().size(), static_cast<std::size_t>(k.lights));
            EXPECT_EQ(w->GetList() != nullptr, k.scrolls) << k.lights << " " << k.height;
            EXPECT_EQ(Ids(w).front(), 50 + k.lights - 1) << "the lowest position first";
            for (std::size_t i = 0; i < w->GetRows().size(); ++i) {
                CPoolLightRow* row = w->GetRows()[i];
                EXPECT_EQ(row->GetHeight(), CPoolLightSettingsWnd::kRowHeight);
                EXPECT_EQ(row->GetTop() - w->GetRows()[0]->GetTop(), static_cast<int>(i) * CPoolLightSettingsWnd::kRowStep);
                // Rows that fit are children of the window itself; otherwise the list is their
                // parent, and their positions count within it.
                EXPECT_EQ(row->GetParent(), k.scrolls ? static_cast<CQMWindow*>(w->GetList()) : w);
            }
            if (k.scrolls) {
                // Colour swim leaves 30 pixels more below the list, the height of its Load
                // Defaults button.
                const int below = mode == CPoolLightSettingsWnd::kModeColourSwim ? 35 : 5;
                EXPECT_EQ(w->GetList()->GetHeight(), k.height - below);
            }
            if (mode == CPoolLightSettingsWnd::kModeColourSwim && k.lights > 1) {
                // A step in the first row reaches the rows below through the list.
                CPoolStageSelector* last = w->GetRows().back()->GetStageSelector();
                const int before = last->GetStartOffset();
                // One step adds 2 to the first light's delay. With eight lights of delay 2 the
                // last one starts at 14, and at 16 after the step, so the change has to get past
                // the list between the window and the rows.
                w->GetRows()[0]->GetStageSelector()->OnCommand(CPoolStageSelector::kCmdRight, 1);
                EXPECT_EQ(last->GetStartOffset(), before + 2);
            }
        }
    }
}

TEST_F(PoolLightSettingsTest, ColourButtonsShowTheControllersColoursAndSendTheChoice) {
    config.colours = {{"White", 255, 255, 255}, {"Light Blue", 80, 160, 255}, {"Caribbean Sea Green", 0, 200, 120}};
    UseLights({0, 0});
    // The colour is an index into the controller's list, so the third button starts out selected.
    config.circuits[0].colour = 2;
    Open();
    CPoolLightSettingsWnd* w = Settings(CPoolLightSettingsWnd::kModeLightColours);
    PaintScreen();
    CPoolLightRow* row = w->GetRows().back();  // light 0: position 2
    ASSERT_EQ(row->GetCircuit()->m_nID, 50);
    CPoolColourSelector* selector = row->GetColourSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(row->GetStageSelector(), nullptr);
    const std::vector<CQMPushButton*>& buttons = selector->GetButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // Spaces become line breaks, one word to a line, so that long names fit a narrow button.
    EXPECT_EQ(Text(buttons[1]->GetText()), "Light\nBlue");
    EXPECT_EQ(Text(buttons[2]->GetText()), "Caribbean\nSea\nGreen");
    // The face is the controller's colour moved a tenth of the way towards 0x202020.
    EXPECT_EQ(buttons[1]->GetFaceColor(), BlendColor(RGB(80, 160, 255), 0x202020, 0.1));
    EXPECT_EQ(buttons[0]->GetTextColor(), 0xFFFFFFu);
    // The size is fitted to the whole set: "White" alone might take a larger font but has to share
    // that of "Caribbean Sea Green".
    EXPECT_LE(buttons[0]->GetFontSize(), CPoolColourSelector::kFontSize);
    EXPECT_EQ(buttons[0]->GetFontSize(), buttons[2]->GetFontSize()) << "one fitted size";
    // The 1 leads to the first column past the button, the 2 is the gap between neighbours.
    EXPECT_EQ(buttons[1]->GetLeft(), buttons[0]->GetRight() + 1 + 2);
    EXPECT_FALSE(buttons[0]->IsSelected());
    EXPECT_TRUE(buttons[2]->IsSelected());

    const std::size_t mark = Mark();
    Tap(buttons[1]);
    // A choice sends the light's complete settings, here circuit 50, colour 1, position 2 and
    // delay 0, so position and delay go along unchanged.
    EXPECT_EQ(Last(mark, pool::kMsgLightSettings), (std::vector<std::int32_t>{0, 50, 1, 2, 0}));
    EXPECT_EQ(row->GetCircuit()->m_byColour, 1);
    EXPECT_TRUE(buttons[1]->IsSelected());
    EXPECT_FALSE(buttons[2]->IsSelected());

    // The status moves the selection to the colour the controller reports.
    Apply(*model, poolrecords::StatusRecord(0, {1, {}, 70, {{}, {}}, {{50, 1, 0, 2, 0, 0}}}));
    w->OnPoolStatus();
    EXPECT_TRUE(buttons[0]->IsSelected());
    EXPECT_FALSE(buttons[1]->IsSelected());
}

TEST_F(PoolLightSettingsTest, StartOffsetsAddUpTheDelaysAbove) {
    UseLights({6, 10, 4});  // by position: 4, 10, 6
    Open();
    CPoolLightSettingsWnd* w = Settings(CPoolLightSettingsWnd::kModeColourSwim);
    EXPECT_EQ(Ids(w), (std::vector<int>{52, 51, 50}));
    // A light starts after the sum of the delays in the rows above it: 0, then 4, then 4 + 10 =
    // 14. Its own delay counts for the rows below.
    EXPECT_EQ(Offsets(w), (std::vector<int>{0, 4, 14}));
    EXPECT_EQ(w->GetRows()[0]->GetColourSelector(), nullptr);

    // A step of the middle light's delay moves the light below it.
    CPoolStageSelector* middle = w->GetRows()[1]->GetStageSelector();
    const std::size_t mark = Mark();
    // A count of 3 makes three steps of 2, from 10 to 16, and the last light moves to 4 + 16 = 20.
    // The light's own offset stays at 4.
    middle->OnCommand(CPoolStageSelector::kCmdRight, 3);
    EXPECT_EQ(model->FindCircuit(51)->m_byDelay, 16);
    EXPECT_EQ(Offsets(w), (std::vector<int>{0, 4, 20}));
    EXPECT_TRUE(SentSince(mark, pool::kMsgLightSettings).empty()) << "sent when the arrow is let go";
    // The steps of a held arrow change just the model and the rows. The release sends one message
    // with the final delay, 16.
    middle->SendCommand(CPoolStageSelector::kCmdReleased);
    EXPECT_EQ(Last(mark, pool::kMsgLightSettings), (std::vector<std::int32_t>{0, 51, 0, 2, 16}));

    // The status's delays count at once.
    Apply(*model, poolrecords::StatusRecord(0, {1, {}, 70, {{}, {}}, {{52, 0, 0, 1, 8, 0}}}));
    w->OnPoolStatus();
    EXPECT_EQ(Offsets(w), (std::vector<int>{0, 8, 24}));
}

TEST_F(PoolLightSettingsTest, DelaysStepByTwoPerRepeatAndWrapAtTheCycle) {
    // The cycle has 120 units, and both 0 and 120 are reachable: 118 + 2 stays 120, while 119 + 2
    // = 121 wraps to 1. Large counts may go round more than once: 4 - 200 = -196, and adding 240
    // gives 44.
    const struct {
        int delay, command, count, result;
    } cases[] = {
        {119, CPoolStageSelector::kCmdRight, 1, 1}, {1, CPoolStageSelector::kCmdLeft, 1, 119},
        {118, CPoolStageSelector::kCmdRight, 1, 120}, {10, CPoolStageSelector::kCmdRight, 3, 16},
        {10, CPoolStageSelector::kCmdLeft, 5, 0},   {4, CPoolStageSelector::kCmdLeft, 100, 44},
        {0, CPoolStageSelector::kCmdRight, 100, 80},
    };
    UseLights({0});
    Open();
    CPoolLightSettingsWnd* w = Settings(CPoolLightSettingsWnd::kModeColourSwim);
    CPoolStageSelector* stage = w->GetRows()[0]->GetStageSelector();
    CPoolCircuitEntry* light = w->GetRows()[0]->GetCircuit();
    for (const auto& k : cases) {
        // The delay is written straight into the model's entry, so no case depends on the result
        // of the one before.
        light->m_byDelay = static_cast<std::uint8_t>(k.delay);
        stage->OnCommand(k.command, k.count);
        EXPECT_EQ(light->m_byDelay, k.result) << k.delay << " " << k.command << " " << k.count;
    }
    // Delays are kept in half seconds and shown in whole ones, rounded down: 7 reads as 3 seconds.
    // A step of 2 is thus one second.
    const std::pair<int, const char*> texts[] = {{7, "Delay 3 Seconds"}, {0, "Delay 0 Seconds"}, {120, "Delay 60 Seconds"}};
    for (const auto& [delay, text] : texts) {
        light->m_byDelay = static_cast<std::uint8_t>(delay);
        EXPECT_EQ(Text(stage->DelayText()), text);
    }
}

TEST_F(PoolLightSettingsTest, LoadDefaultsStaggersTheLightsFiveSecondsApart) {
    UseLights({30, 2, 7, 0});
    Open();
    CPoolLightSettingsWnd* w = Settings(CPoolLightSettingsWnd::kModeColourSwim);
    const std::size_t mark = Mark();
    // The button is reached by walking the children to the last one, so a child added behind it
    // would break this search; the text is checked for that reason.
    CQMWindow* button = w->GetFirstChild();
    while (button->GetNextSibling()) button = button->GetNextSibling();  // the last child
    ASSERT_EQ(Text(button->GetText()), "Load Defaults");
    const CQMRect place = button->GetScreenRect();
    // The button fills the right half of the 700 pixels and ends at the window's bottom edge.
    EXPECT_EQ(place, (CQMRect{350, w->GetScreenRect().Bottom() - 29, 350, 30}));
    PaintScreen();
    Tap(button);
    const std::vector<WireRecord> sent = SentSince(mark, pool::kMsgLightSettings);
    // One message goes out for each light, also for light 53, whose delay was 0 before and stays
    // so.
    ASSERT_EQ(sent.size(), 4u);
    std::vector<int> delays;
    for (CPoolLightRow* row : w->GetRows()) delays.push_back(row->GetCircuit()->m_byDelay);
    // The first light gets 0 and the others 10 half seconds. As the first adds nothing, the second
    // also starts at 0, and the next ones follow at 10 and 20.
    EXPECT_EQ(delays, (std::vector<int>{0, 10, 10, 10}));
    EXPECT_EQ(Offsets(w), (std::vector<int>{0, 0, 10, 20}));
    // The messages go out in row order: position 1 first, with light 53, and position 4 last, with
    // light 50.
    EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{0, 53, 0, 1, 0}));
    EXPECT_EQ(IntsOf(sent[3]), (std::vector<std::int32_t>{0, 50, 0, 4, 10}));
}

// The strip runs through the controller's colours and back to the first, turned left so that
// the light's own start is at the left end.
TEST_F(PoolLightSettingsTest, TheColourStripIsTurnedToTheLightsStart) {
    config.colours = {{"Red", 255, 0, 0}, {"Green", 0, 255, 0}, {"Blue", 0, 0, 255}};
    UseLights({20, 10});  // by position: 10, 20
    Open();
    CPoolLightSettingsWnd* w = Settings(CPoolLightSettingsWnd::kModeColourSwim);
    PaintScreen();
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (CPoolLightRow* row : w->GetRows()) {
        CPoolStageSelector* stage = row->GetStageSelector();
        const CQMRect strip = stage->GetStripWindow()->GetScreenRect();
        // The image is narrower than its window by the inset at each end, and the shift is
        // reckoned on the image.
        const int width = strip.width - 2 * CPoolStageSelector::kImageInset;
        // The first row has delay 10 and start 0, which gives 110; the second has delay 20 and
        // start 10, which gives 90, three quarters of the width. In C++ the remainder of a
        // negative number is negative, so 120 is added and the remainder taken again: -130 becomes
        // -10 and then 110.
        const int o = ((120 - row->GetCircuit()->m_byDelay - stage->GetStartOffset()) % 120 + 120) % 120;
        const int shift = std::min(width * o / 120, width - 1);
        EXPECT_EQ(stage->StripShift(), shift);
        // Besides the ends, the two columns at the seam are looked at: at width - shift the strip
        // starts again with column 0, and one pixel before that it shows its last column.
        for (int x : {0, width / 5, width - shift - 1, width - shift, width - 1}) {
            const int column = (x + shift) % width;
            EXPECT_EQ(ScreenPixel(strip.x + 3 + x, strip.y + 3),
                      ToRGB565(CPoolStageSelector::StripColour(column, width, colours, 3)))
                << row->GetCircuit()->m_nID << " x " << x;
        }
    }
    // The strip's ends meet: the last column comes back to the first colour.
    EXPECT_EQ(CPoolStageSelector::StripColour(0, 300, colours, 3), colours[0]);
    // Three colours over 300 columns take 100 each. Column 150 is halfway from the second to the
    // third, and column 299 is 99 hundredths of the way from the third back to the first.
    EXPECT_EQ(CPoolStageSelector::StripColour(150, 300, colours, 3), BlendColor(colours[1], colours[2], 0.5));
    EXPECT_EQ(CPoolStageSelector::StripColour(299, 300, colours, 3), BlendColor(colours[2], colours[0], 99.0 / 100));
    // Two columns for three colours leave less than one column per colour. Column 1 must still
    // give a colour, the second one unblended, and not fail on a division by zero.
    EXPECT_EQ(CPoolStageSelector::StripColour(1, 2, colours, 3), BlendColor(colours[1], colours[2], 0.0))
        << "a strip narrower than the colours";
}

TEST_F(PoolLightSettingsTest, WithoutColoursTheSelectorsAreEmptyAndTheStripPlain) {
    config.colours.clear();
    UseLights({0, 4});
    Open();
    CPoolLightSettingsWnd* colours = Settings(CPoolLightSettingsWnd::kModeLightColours);
    for (CPoolLightRow* row : colours->GetRows()) EXPECT_TRUE(row->GetColourSelector()->GetButtons().empty());
    const std::size_t mark = Mark();
    // The command for the first colour arrives although there is no button for it, and has to be
    // ignored without a message.
    colours->GetRows()[0]->GetColourSelector()->SendCommand(CPoolColourSelector::kCmdFirstColour);
    EXPECT_TRUE(SentSince(mark, pool::kMsgLightSettings).empty()) << "no colour to choose";

    CPoolLightSettingsWnd* swim = Settings(CPoolLightSettingsWnd::kModeColourSwim);
    PaintScreen();
    CPoolStageSelector* stage = swim->GetRows()[0]->GetStageSelector();
    const CQMRect strip = stage->GetStripWindow()->GetScreenRect();
    const std::uint16_t face = ToRGB565(stage->GetFaceColor());
    // The points are the first column inside the inset, the middle and the last column inside;
    // each must show the selector's own face.
    for (int x : {3, strip.width / 2, strip.width - 4}) EXPECT_EQ(ScreenPixel(strip.x + x, strip.y + 3), face) << x;
}

}  // namespace
