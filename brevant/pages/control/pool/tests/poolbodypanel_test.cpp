// A pool body on the panel: its heat modes, its circuits and its set points, with what each
// sends to the fake controller.
#include <gtest/gtest.h>

#include "brevant/pages/control/climate/setpointbox.h"
#include "brevant/pages/control/pool/poolsetpointcontrol.h"
#include "brevant/pages/control/pool/pooltwnd.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"

namespace {

using namespace pooltest;
using calendartest::Text;

// Cooling needs a second heat source beside its own bit, so the solar bit is set too.
// CPoolBodyPanel::kCooling alone gives a panel without cooling.
constexpr std::uint32_t kCooling = CPoolModel::kSolar | CPoolBodyPanel::kCooling;

class PoolBodyPanelTest : public PoolViewTest {
protected:
    void SetUp() override {
        PoolViewTest::SetUp();
        // The config reaches the model through Open or Remodel, so the circuit has to be in it
        // before a test calls Open. It lands in the pool's group, where the tests look for its
        // button.
        config.circuits.push_back({7, "Waterfall", 0, 0, 8});
    }
    // The panel of the body with the body's circuits as the body view gives them.
    CPoolBodyPanel* Panel(int body = CPoolModel::kPool) {
        // The panel gets just the circuits the model groups under the body, so a circuit button
        // exists only for those.
        PoolCircuitList circuits;
        model->CollectGroup(circuits, body);
        return Put(new CPoolBodyPanel(wnd, {0, PageRect().y, 400, PageRect().height}, model.get(), body, circuits));
    }
    // The motions of the set points run to their end.
    void Settle() {
        // The first step only starts a motion. The two after it add up to just over kMotionMs and
        // finish it, which one long step would not do.
        for (int i = 0; i < 3; ++i) Idle(CSetPointPane::kMotionMs / 2 + 1);
    }
};

// Without a second heat source the strip holds only Off and Heater, and GetModeButton gives null
// for the two modes between. With solar or a heat pump it holds four buttons, and the source
// decides the texts of the middle two.
TEST_F(PoolBodyPanelTest, HeatModeButtonsFollowTheSecondHeatSource) {
    const struct {
        std::uint32_t equipment;
        std::vector<std::string> texts;  // Off, Only, Pref, Heater; empty: no button
    } cases[] = {
        {0, {"Off", "", "", "Heater"}},
        {CPoolModel::kSolar, {"Off", "Solar Only", "Solar Pref", "Heater"}},
        {CPoolModel::kHeatPump, {"Off", "H.Pump", "H.Pump\nPref", "Heater"}},
    };
    Open();
    for (const auto& k : cases) {
        config.equipment = k.equipment;
        Remodel();
        CPoolBodyPanel* panel = Panel();
        // The loop below reads a missing button as an empty text, so the count is what tells a
        // missing button from one without a text.
        EXPECT_EQ(panel->GetModeStrip()->GetButtonCount(), k.equipment ? 4 : 2);
        for (int mode = 0; mode < CPoolBodyPanel::kModeCount; ++mode) {
            CQMPushButton* button = panel->GetModeButton(mode);
            EXPECT_EQ(button ? Text(button->GetText()) : "", k.texts[static_cast<std::size_t>(mode)]) << k.equipment;
        }
    }
}

// The message carries 0, the body and the mode, whose number is its place in the Mode enum: Pref
// on the spa goes out as 0, 1, 2. No status arrives between the tap and the checks, so the
// selection comes from the tap itself.
TEST_F(PoolBodyPanelTest, AHeatModeIsSentAndSelectedAtOnce) {
    config.equipment = CPoolModel::kSolar;
    Open();
    CPoolBodyPanel* panel = Panel(CPoolModel::kSpa);
    PaintScreen();
    const struct {
        int mode;
        std::int32_t sent;
    } cases[] = {{CPoolBodyPanel::kModePref, 2}, {CPoolBodyPanel::kModeHeater, 3}, {CPoolBodyPanel::kModeOnly, 1},
                 {CPoolBodyPanel::kModeOff, 0}};
    for (const auto& k : cases) {
        const std::size_t mark = Mark();
        Tap(panel->GetModeButton(k.mode));
        EXPECT_EQ(Last(mark, pool::kMsgSetHeatMode), (std::vector<std::int32_t>{0, CPoolModel::kSpa, k.sent}));
        // Exactly one button may be selected, so the mode tapped before has to lose its mark as
        // well.
        for (int m = 0; m < CPoolBodyPanel::kModeCount; ++m)
            EXPECT_EQ(panel->GetModeButton(m)->IsSelected() != 0, m == k.mode) << k.mode << " " << m;
    }
}

TEST_F(PoolBodyPanelTest, CircuitButtonsSwitchTheirCircuitsAndBlinkWhilePending) {
    Open();
    CPoolBodyPanel* panel = Panel();
    PaintScreen();
    CPoolCircuitEntry* pool = model->FindCircuit(6);
    CPoolCircuitEntry* waterfall = model->FindCircuit(7);
    CQMPushButton* button = panel->GetCircuitButton(waterfall);
    ASSERT_NE(button, nullptr);
    // The link is how the model's circuit reaches its button, and the panel sets it when it is
    // built.
    EXPECT_EQ(waterfall->m_pViewLink, button);
    EXPECT_EQ(Text(button->GetText()), "Waterfall");
    // Circuit 6 starts on and circuit 7 off, so the two taps below go in opposite directions.
    Apply(*model, poolrecords::StatusRecord(0, {1, {}, 70, {{}, {}}, {{6, 1}, {7, 0}}}));

    std::size_t mark = Mark();
    Tap(button);
    // A tap asks for the opposite of the circuit's state: 7 is off and is sent 1, while 6 is on
    // and is sent 0 further down.
    EXPECT_EQ(Last(mark, pool::kMsgSetCircuit), (std::vector<std::int32_t>{0, 7, 1}));
    // The model takes the new state at once, before a status confirms it.
    EXPECT_EQ(waterfall->m_nState, 1);
    mark = Mark();
    Tap(panel->GetCircuitButton(pool));
    EXPECT_EQ(Last(mark, pool::kMsgSetCircuit), (std::vector<std::int32_t>{0, 6, 0}));

    // Pending: the button blinks on the timer, and keeps blinking while a status leaves the mark.
    Apply(*model, poolrecords::StatusRecord(0, {1, {}, 70, {{}, {}}, {{7, 1, 0, 0, 0, 1}}}));
    // The status only leaves the pending mark, the last number of the circuit's entry; the button
    // picks it up on the timer. 250 ms is too early, and the next 251 ms carry the clock past 500.
    Idle(CPoolBodyPanel::kBlinkTimerMs / 2);
    EXPECT_FALSE(button->IsBlinking()) << "not before the timer";
    Idle(CPoolBodyPanel::kBlinkTimerMs / 2 + 1);
    EXPECT_TRUE(button->IsBlinking());
    Idle(CPoolBodyPanel::kBlinkTimerMs + 1);
    EXPECT_TRUE(button->IsBlinking());
    // The mark is gone and the circuit is off. The blinking ends with the next timer, so one more
    // period has to pass before the button is checked.
    Apply(*model, poolrecords::StatusRecord(0, {1, {}, 70, {{}, {}}, {{7, 0, 0, 0, 0, 0}}}));
    Idle(CPoolBodyPanel::kBlinkTimerMs + 1);
    EXPECT_FALSE(button->IsBlinking());
    EXPECT_FALSE(button->IsSelected());
}

// The circuits belong to the model and outlive the panel. A link left behind would point to a
// deleted button, so the destructor has to clear it for the circuits the panel was given.
TEST_F(PoolBodyPanelTest, ThePanelsButtonsLeaveTheCircuitsWithThePanel) {
    Open();
    PoolCircuitList circuits;
    model->CollectGroup(circuits, CPoolModel::kPool);
    auto* panel = new CPoolBodyPanel(wnd, PageRect(), model.get(), CPoolModel::kPool, circuits);
    // Shows that the link was set at all; without this the null checks after the delete would
    // prove nothing.
    EXPECT_NE(model->FindCircuit(7)->m_pViewLink, nullptr);
    delete panel;
    for (const CPoolCircuitEntry* circuit : circuits) EXPECT_EQ(circuit->m_pViewLink, nullptr);
}

// Cooling takes the side-by-side layout with boxes headed in a band; without it the boxes have
// their arrows down their whole height.
TEST_F(PoolBodyPanelTest, TheSetPointsTakeTheLayoutForCoolingOrNone) {
    const struct {
        std::uint32_t equipment;
        bool cooling;
    } cases[] = {
        {kCooling, true},
        {CPoolModel::kHeatPump | CPoolBodyPanel::kCooling, true},
        {CPoolModel::kSolar, false},
        {CPoolBodyPanel::kCooling, false},  // no second heat source: no cooling
    };
    Open();
    for (const auto& k : cases) {
        config.equipment = k.equipment;
        Remodel();
        CPoolSetPointControl* control = Panel()->GetSetPointControl();
        EXPECT_EQ(Text(control->GetTitle()->GetTitle()), "Pool Temperature");
        // With cooling the title takes the left half of the control. The comparison works both
        // ways: without cooling the width must not be half.
        EXPECT_EQ(control->GetTitle()->GetWidth() == control->GetWidth() / 2, k.cooling) << k.equipment;
        // In the cooling layout the arrows start below the heading band, whose height is theme
        // metric 4; otherwise they start at the top of the box.
        const int arrowTop = k.cooling ? CTheme::CurrentMetric(4) : 0;
        EXPECT_EQ(control->GetBoxA()->GetUpButton()->GetTop(), arrowTop) << k.equipment;
        EXPECT_EQ(control->GetBoxB()->GetUpButton()->GetTop(), arrowTop) << k.equipment;
        EXPECT_LE(control->GetHeight(), CPoolBodyPanel::kMaxControlHeight);
    }
}

// 479 is the panel's small-screen height. There the title breaks into two short lines, but the
// cooling layout keeps the long title even on such a screen.
TEST_F(PoolBodyPanelTest, OnScreensOf479LinesTheTitleIsShortWithoutCooling) {
    Open(800, 479);
    EXPECT_EQ(Text(Panel()->GetSetPointControl()->GetTitle()->GetTitle()), "Pool\nTemp");
    config.equipment = kCooling;
    Remodel();
    EXPECT_EQ(Text(Panel(CPoolModel::kSpa)->GetSetPointControl()->GetTitle()->GetTitle()), "Spa Temperature");
}

// Where SetStatus puts the title and the boxes, and which boxes it shows.
TEST_F(PoolBodyPanelTest, TheStatusPlacesTheTitleAndTheBoxes) {
    // The places are worked out from the sizes of the control and the pane. kRightUpper ends at
    // the middle line and kRightLower begins there, so two boxes placed so meet without a gap.
    enum Place { kCentred, kTop, kBottomAtTitle, kLeft, kRightUpper, kRightLower, kRightMiddle };
    // With mode and status both 0 the boxes are hidden and everything sits in the centre. A status
    // of 2 brings the heat box out even in mode 0. The cool box appears only with cooling, for the
    // pool, in mode 1 or 2; in mode 3 or on the spa the heat box stands alone. Level 0 is hidden,
    // 100 fully shown, and a hidden box rests in the centre.
    const struct {
        std::uint32_t equipment;
        int body;
        int mode;
        int status;
        Place title, cool, heat;
        int coolLevel, heatLevel;
    } cases[] = {
        {0, 0, 0, 0, kCentred, kCentred, kCentred, 0, 0},
        {0, 0, 0, 2, kTop, kCentred, kBottomAtTitle, 0, 100},
        {0, 1, 3, 0, kTop, kCentred, kBottomAtTitle, 0, 100},
        {kCooling, 0, 2, 1, kLeft, kRightUpper, kRightLower, 100, 100},
        {kCooling, 0, 1, 0, kLeft, kRightUpper, kRightLower, 100, 100},
        {kCooling, 0, 3, 2, kLeft, kCentred, kRightMiddle, 0, 100},
        {kCooling, 1, 2, 1, kLeft, kCentred, kRightMiddle, 0, 100},
        {kCooling, 0, 0, 0, kCentred, kCentred, kCentred, 0, 0},
    };
    Open();
    // Theme metric 40 is the distance kept from the control's left and right edges.
    const int m = CTheme::CurrentMetric(40);
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.equipment) + " body " + std::to_string(k.body) + " mode " + std::to_string(k.mode));
        config.equipment = k.equipment;
        Remodel();
        CPoolBodyPanel* panel = Panel(k.body);
        CPoolSetPointControl* control = panel->GetSetPointControl();
        panel->SetStatus(81, k.status, 84, 78, k.mode);
        // SetStatus moves and fades the panes over time, so positions and levels hold only once
        // the motions have ended.
        Settle();
        const int w = control->GetWidth();
        const int h = control->GetHeight();
        CSetPointTitle* title = control->GetTitle();
        // For a control 400 wide and 200 high, a margin of 10 and a pane of 100 by 60, kRightUpper
        // gives 290, 40 and kRightLower 290, 100.
        const auto at = [&](Place p, const CQMWindow* pane) -> std::pair<int, int> {
            const int pw = pane->GetWidth(), ph = pane->GetHeight();
            switch (p) {
                case kCentred: return {(w - pw) / 2, (h - ph) / 2};
                case kTop: return {(w - pw) / 2, 0};
                // The box lines up with the left edge of the title, which is itself centred in
                // these cases.
                case kBottomAtTitle: return {(w - title->GetWidth()) / 2, h - ph};
                case kLeft: return {m, (h - ph) / 2};
                case kRightUpper: return {w - pw - m, h / 2 - ph};
                case kRightLower: return {w - pw - m, h / 2};
                case kRightMiddle: return {w - pw - m, (h - ph) / 2};
            }
            return {};
        };
        const auto place = [](const CQMWindow* pane) { return std::make_pair(pane->GetLeft(), pane->GetTop()); };
        EXPECT_EQ(place(title), at(k.title, title));
        // Box A holds the cool set point and box B the heat one.
        EXPECT_EQ(place(control->GetBoxA()), at(k.cool, control->GetBoxA()));
        EXPECT_EQ(place(control->GetBoxB()), at(k.heat, control->GetBoxB()));
        EXPECT_EQ(control->GetBoxA()->GetLevel(), k.coolLevel);
        EXPECT_EQ(control->GetBoxB()->GetLevel(), k.heatLevel);
        // The values arrive in hidden boxes too: the cool box holds 78 even at level 0.
        EXPECT_EQ(title->GetValue(), 81);
        EXPECT_EQ(control->GetBoxA()->GetValue(), 78);
        EXPECT_EQ(control->GetBoxB()->GetValue(), 84);
        EXPECT_EQ(panel->GetHeatMode(), k.mode);
    }
}

// Switching the pool from preferring solar to the heater fades the cool box out.
TEST_F(PoolBodyPanelTest, LeavingTheSecondSourceFadesTheCoolBoxOut) {
    config.equipment = kCooling;
    Open();
    CPoolBodyPanel* panel = Panel();
    // Mode 2 on the pool with cooling shows both boxes, which gives the fade below a full level to
    // start from.
    panel->SetStatus(80, 0, 84, 78, 2);
    Settle();
    ASSERT_EQ(panel->GetSetPointControl()->GetBoxA()->GetLevel(), 100);
    panel->SetStatus(80, 2, 84, 78, 3);
    Idle(1);  // the fade starts
    // Half a motion after its start the level must lie strictly between the ends; a box that
    // jumped would already be at 0 or still at 100.
    Idle(CSetPointPane::kMotionMs / 2);
    const int halfway = panel->GetSetPointControl()->GetBoxA()->GetLevel();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100);
    Settle();
    EXPECT_EQ(panel->GetSetPointControl()->GetBoxA()->GetLevel(), 0);
    // SetStatus also moves the strip's selection to the mode the controller reports, with no tap
    // involved.
    EXPECT_TRUE(panel->GetModeButton(CPoolBodyPanel::kModeHeater)->IsSelected());
    EXPECT_FALSE(panel->GetModeButton(CPoolBodyPanel::kModePref)->IsSelected());
}

TEST_F(PoolBodyPanelTest, ALetGoArrowSendsItsSetPoint) {
    config.equipment = kCooling;
    // The limits are the pool's minimum and maximum, then the spa's. They are in the config before
    // Open so that the boxes are built with them.
    config.limits = {45, 95, 50, 104};
    Open();
    const struct {
        int body;
        bool cool;
        std::int16_t sent;  // 0: none
        std::vector<std::int32_t> data;
    } cases[] = {
        {CPoolModel::kPool, false, pool::kMsgSetHeatSetPoint, {0, 0, 85}},
        {CPoolModel::kSpa, false, pool::kMsgSetHeatSetPoint, {0, 1, 85}},
        {CPoolModel::kPool, true, pool::kMsgSetCoolSetPoint, {0, 0, 85}},
        {CPoolModel::kSpa, true, 0, {}},
    };
    for (const auto& k : cases) {
        CPoolSetPointControl* control = Panel(k.body)->GetSetPointControl();
        CSetPointBox* box = k.cool ? control->GetBoxA() : control->GetBoxB();
        EXPECT_EQ(box->GetMinimum(), k.body ? 50 : 45);
        EXPECT_EQ(box->GetMaximum(), k.body ? 104 : 95);
        box->SetValue(84, 0);
        const std::size_t mark = Mark();
        // The press steps 84 to 85 and the release sends it. The message holds 0, the body and the
        // new value.
        box->OnCommand(CSetPointBox::kCmdUp, 1);
        box->OnCommand(CSetPointBox::kCmdRelease, 1);
        EXPECT_EQ(Text(control->FormatValue(box->GetValue())), "85\xB0");
        const bool cool = SentSince(mark, pool::kMsgSetCoolSetPoint).size() > 0;
        const bool heat = SentSince(mark, pool::kMsgSetHeatSetPoint).size() > 0;
        // Both messages are looked for, so an arrow that sent the other box's set point would be
        // caught.
        EXPECT_EQ(cool, k.sent == pool::kMsgSetCoolSetPoint) << k.body << k.cool;
        EXPECT_EQ(heat, k.sent == pool::kMsgSetHeatSetPoint) << k.body << k.cool;
        if (k.sent) {
            EXPECT_EQ(Last(mark, k.sent), k.data);
        } else {
            // A cool set point exists for the pool only: on the spa the release sends neither
            // message and reports one line instead.
            EXPECT_EQ(Reports(mark, "pooltwnd", CPoolSetPointControl::kCoolOnPoolOnlyLine), 1);
            EXPECT_EQ(box->GetValue(), 85) << "the box keeps the value chosen";
        }
    }
}

}  // namespace
