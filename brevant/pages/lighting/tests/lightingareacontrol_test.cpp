/*
 * Takes an area control through a keypad's life: it asks for its layout, builds a push button per
 * entry, applies state records and reports presses. Most tests hand records straight to OnMessage
 * through Tell, and what the control sends is read back from the fake controller with
 * IdsSentDuring and Received. Nearly all use kKeypad, so indices 0 and 1 are tap buttons and 2 is
 * the hold button.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "brevant/pages/lighting/lightingareacontrol.h"
#include "brevant/pages/lighting/tests/lightingcontrolfixture.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/queryitem.h"

namespace {

using lightingtest::Ints;
using lightingtest::KeypadButton;
using lightingtest::KeypadLayout;
using Ids = std::vector<std::int16_t>;
using Values = std::vector<std::int32_t>;

// Two tap buttons side by side and a hold button under them, 200 x 100 units.
const std::vector<KeypadButton> kKeypad = {
    {"Bed", 0, 0, 0, 100, 50, 5}, {"Ace", 1, 100, 0, 100, 50}, {"Dim", 5, 0, 50, 200, 50}};

// The layout cache lives for one test, so a layout stored for area 7 cannot answer the next test's
// control.
class AreaControlTest : public lightingtest::LightingControlTest {
protected:
    void SetUp() override {
        LightingControlTest::SetUp();
        QueryListCreate();
    }
    void TearDown() override {
        QueryListDestroy();
        LightingControlTest::TearDown();
    }
    CLightingAreaControl* MakeArea(const CQMRect& rect, std::int32_t area = 7, int fontSize = 20) {
        CControlDef def;
        def.m_type = CLightingAreaControl::kType;
        def.m_id = area;
        def.m_fontSize = static_cast<std::int8_t>(fontSize);
        return dynamic_cast<CLightingAreaControl*>(Make(def, rect));
    }
    // Hides the fixture's Tell, which goes over the wire. This one calls OnMessage directly, so
    // the effect is there on return without pumping.
    static void Tell(CLightingAreaControl* control, CQMMSG record) {
        record.SetSenderID(control->ID());
        control->OnMessage(&record);
    }
    // With -1 the true number of states is written. Another count makes the record contradict
    // itself: States(3000, {0, 1}, 3) announces three and carries two.
    static CQMMSG States(std::int16_t id, const std::vector<int>& states, int count = -1) {
        CQMMSG record(0, id);
        record.PutInt(count < 0 ? static_cast<int>(states.size()) : count);
        for (int state : states) record.PutInt(state);
        return record;
    }
    static void Press(CQMWindow* w) { w->OnPenDown(X(w), Y(w), 0); }
    static void Release(CQMWindow* w) { w->OnPenUp(X(w), Y(w), 0); }
};

TEST_F(AreaControlTest, AsksForItsLayoutSubscribesAndCachesTheReplyForTheNextControl) {
    // The handler must be set before the control is made, because creation sends the request. The
    // reply takes over the request's sender id, which leads it back to this control.
    controller.OnRequest(3018, [](const qmtest::WireRecord& request) {
        CQMMSG reply = KeypadLayout(request.senderId, kKeypad);
        return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
    });
    CLightingAreaControl* first = MakeArea({0, 0, 210, 110});
    ASSERT_NE(first, nullptr);
    const qmtest::WireRecord request = Received(3018);
    EXPECT_EQ(request.senderId, first->ID());
    EXPECT_EQ(Ints(request), (Values{7}));
    const qmtest::WireRecord subscribe = Received(3090);
    // The subscription is sent with sender 0 and names the control in its data instead, behind the
    // area.
    EXPECT_EQ(subscribe.senderId, 0);
    EXPECT_EQ(Ints(subscribe), (Values{7, first->ID()}));
    EXPECT_EQ(Ints(Received(3094)), (Values{7}));
    ASSERT_TRUE(PumpUntil([&] { return first->GetButtonCount() == 3; }));
    EXPECT_EQ(QueryListCount(), 1);
    // The controller's states reach the buttons.
    controller.OnRequest(3094, [](const qmtest::WireRecord& request) {
        CQMMSG reply = States(3095, {0, 1, 0});
        reply.SetSenderID(request.senderId);
        return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
    });
    // The tap is followed by a state request, and its answer lights button 1 although button 0 was
    // tapped: the selection follows the controller.
    Tap(first->GetButton(0));
    EXPECT_TRUE(PumpUntil([&] { return first->GetButton(1)->IsSelected() != 0; }));

    // Built from the cache at once: no second request.
    CLightingAreaControl* second = nullptr;
    const Ids sent = IdsSentDuring([&] { second = MakeArea({0, 0, 210, 110}); });
    EXPECT_EQ(sent, (Ids{3090, 3094}));
    EXPECT_EQ(second->GetButtonCount(), 3);
    EXPECT_EQ(QueryListCount(), 1);
    delete second;
    const qmtest::WireRecord unsubscribe = Received(3092);
    EXPECT_EQ(unsubscribe.senderId, 0);
    EXPECT_EQ(Ints(unsubscribe).size(), 2u);
}

// The buttons span 200 x 100 units and a margin of 5 stays free all round. In 210 x 210 the inside
// is 200 x 200, the width limits the scale to one pixel per unit, and the top lands at 5 + (200 -
// 100) / 2 = 55. In 410 x 110 the height is the limit and the left edge lands at 5 + (400 - 200) /
// 2 = 105.
TEST_F(AreaControlTest, TheLayoutIsScaledWithItsAspectKeptAndCentred) {
    const struct {
        int width, height;
        CQMRect first, second, third;
    } cases[] = {
        {210, 110, {5, 5, 100, 50}, {105, 5, 100, 50}, {5, 55, 200, 50}},       // the same aspect
        {210, 210, {5, 55, 100, 50}, {105, 55, 100, 50}, {5, 105, 200, 50}},    // letterboxed
        {410, 110, {105, 5, 100, 50}, {205, 5, 100, 50}, {105, 55, 200, 50}},   // pillarboxed
    };
    for (const auto& c : cases) {
        CLightingAreaControl* control = MakeArea({0, 0, c.width, c.height});
        // The union of the buttons counts, not the record's own bounds.
        Tell(control, KeypadLayout(0, kKeypad, {0, 1000, 0, 1000}));
        ASSERT_EQ(control->GetButtonCount(), 3);
        EXPECT_EQ(Place(control->GetButton(0)), c.first) << c.width << "x" << c.height;
        EXPECT_EQ(Place(control->GetButton(1)), c.second) << c.width << "x" << c.height;
        EXPECT_EQ(Place(control->GetButton(2)), c.third) << c.width << "x" << c.height;
        EXPECT_EQ(control->GetButton(0)->GetCornerRadius(), 5);  // 2 x 5 units at half scale
        delete control;
    }
}

// The match ignores case but needs the whole word: LOWER matches, while Lowe, one letter short,
// keeps its caption.
TEST_F(AreaControlTest, CaptionsBeginningWithRaiseOrLowerBecomeArrows) {
    CLightingAreaControl* control = MakeArea({0, 0, 210, 110});
    Tell(control, KeypadLayout(0, {{"Raise Lights", 0, 0, 0, 10, 10}, {"LOWER", 0, 10, 0, 10, 10},
                                   {"Lowe", 0, 20, 0, 10, 10}}));
    ASSERT_EQ(control->GetButtonCount(), 3);
    EXPECT_TRUE(control->GetButton(0)->GetText().IsEmpty());
    EXPECT_EQ(control->GetButton(0)->GetIconName(), CQMString("MAIN\\96PT\\TRANSPORT\\UP"));
    EXPECT_TRUE(control->GetButton(1)->GetText().IsEmpty());
    EXPECT_EQ(control->GetButton(1)->GetIconName(), CQMString("MAIN\\96PT\\TRANSPORT\\DOWN"));
    EXPECT_EQ(control->GetButton(2)->GetText(), CQMString("Lowe"));
    EXPECT_TRUE(control->GetButton(2)->GetIconName().IsEmpty());
}

// Each report carries the area and the button's index, such as 7 and 2. A hold button never sends
// the tap's 3038 here: it sends 3046, or 3040 and later 3042.
TEST_F(AreaControlTest, TapsHoldsAndReleasesGoToTheControllerEachWithAStateRequest) {
    CLightingAreaControl* control = MakeArea({0, 0, 210, 110});
    Tell(control, KeypadLayout(0, kKeypad));
    ASSERT_EQ(control->GetButtonCount(), 3);
    EXPECT_EQ(IdsSentDuring([&] { Tap(control->GetButton(1)); }), (Ids{3038, 3094}));
    EXPECT_EQ(Ints(Received(3038)), (Values{7, 1}));

    CQMPushButton* hold = control->GetButton(2);
    // Let go within 50 ms: only the quick release.
    EXPECT_EQ(IdsSentDuring([&] {
                  Press(hold);
                  Run(30);
                  Release(hold);
              }),
              (Ids{3046, 3094}));
    EXPECT_EQ(Ints(Received(3046)), (Values{7, 2}));
    // Held for 200 ms: held after 50 ms, then the release after the hold.
    EXPECT_EQ(IdsSentDuring([&] {
                  Press(hold);
                  Run(40);
              }),
              (Ids{}));
    // The press is now 200 ms old, yet the hold is reported once and not again on later passes.
    EXPECT_EQ(IdsSentDuring([&] { Run(160); }), (Ids{3040, 3094}));
    EXPECT_EQ(IdsSentDuring([&] { Release(hold); }), (Ids{3042, 3094}));
    EXPECT_EQ(Ints(Received(3040)), (Values{7, 2}));
    EXPECT_EQ(Ints(Received(3042)), (Values{7, 2}));
}

TEST_F(AreaControlTest, StatesApplyOnlyWhenTheCountMatchesAndStopWhereTheRecordEnds) {
    CLightingAreaControl* control = MakeArea({0, 0, 210, 110});
    Tell(control, KeypadLayout(0, kKeypad));
    const auto lit = [&] {
        std::vector<bool> states;
        for (int i = 0; i < control->GetButtonCount(); ++i) states.push_back(control->GetButton(i)->IsSelected() != 0);
        return states;
    };
    Tell(control, States(3095, {1, 0, 7}));
    // Any nonzero state lights a button, as the 7 does for the third.
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, true}));
    Tell(control, States(3000, {0, 1}));  // another count
    // Two states for three buttons: the record is dropped whole, not applied to the first two.
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, true}));
    Tell(control, States(3000, {0, 1}, 3));  // ends after two
    // The count matches this time, so the two values present are applied. The third button has
    // none and stays lit from the first record.
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, true}));
}

TEST_F(AreaControlTest, ABrokenLayoutBuildsNothingAndTheOldButtonsAreGone) {
    CLightingAreaControl* control = MakeArea({0, 0, 210, 110});
    Tell(control, KeypadLayout(0, kKeypad));
    ASSERT_EQ(control->GetButtonCount(), 3);
    CQMMSG cut = KeypadLayout(0, kKeypad);
    // Four bytes short, the record is refused as a whole, and the three earlier buttons do not
    // come back.
    cut.SetDataSize(cut.DataSize() - 4);
    Tell(control, cut);
    EXPECT_EQ(control->GetButtonCount(), 0);
    EXPECT_EQ(control->GetFirstChild(), nullptr);

    // Buttons without width: the layout has nothing to scale by.
    Tell(control, KeypadLayout(0, {{"Bed", 0, 10, 0, 0, 50}, {"Ace", 0, 10, 50, 0, 50}}));
    EXPECT_EQ(control->GetButtonCount(), 0);
    EXPECT_TRUE(controller.WaitForRecord(kMsgAssertReport));

    // A count beyond what the record holds.
    CQMMSG inflated = KeypadLayout(0, kKeypad);
    std::int32_t huge = 0x7fffffff;
    // The count lies at byte 16 of the data. This is the largest positive 32-bit value, so a check
    // for negative counts does not catch it, and multiplying it by an entry's size would overflow.
    std::memcpy(inflated.Data() + 16, &huge, 4);
    Tell(control, inflated);
    EXPECT_EQ(control->GetButtonCount(), 0);
}

// A size of 1 asks for fitting, while 12 is taken as given. Fitting settles on one size for the
// whole keypad, although the third button is twice as wide.
TEST_F(AreaControlTest, AGivenFontSizeIsKeptAndASmallOneIsFittedOverAllButtons) {
    CLightingAreaControl* given = MakeArea({0, 0, 210, 110}, 7, 12);
    Tell(given, KeypadLayout(0, kKeypad));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(given->GetButton(i)->GetFontSize(), 12);
    CLightingAreaControl* fitted = MakeArea({0, 0, 210, 110}, 7, 1);
    Tell(fitted, KeypadLayout(0, kKeypad));
    EXPECT_GT(fitted->GetButton(0)->GetFontSize(), 1);
    for (int i = 1; i < 3; ++i) EXPECT_EQ(fitted->GetButton(i)->GetFontSize(), fitted->GetButton(0)->GetFontSize());
}

// State 1 renews the subscription alone, without asking for layout or states again. State 0 sends
// nothing.
TEST_F(AreaControlTest, AReconnectionSubscribesAgainUnlessAPopupCoversIt) {
    CLightingAreaControl* control = MakeArea({0, 0, 210, 110});
    EXPECT_EQ(IdsSentDuring([&] { control->OnConnectionChanged(1); }), (Ids{3090}));
    EXPECT_EQ(IdsSentDuring([&] { control->OnConnectionChanged(0); }), (Ids{}));
    host->blocked = 1;
    EXPECT_EQ(IdsSentDuring([&] { control->OnConnectionChanged(1); }), (Ids{}));
}

TEST_F(AreaControlTest, AButtonThatLightsIsRedrawnOnTheScreenAtOnce) {
    UsePlainFaces(RGB(0, 0, 255), RGB(255, 0, 0));
    CLightingAreaControl* control = MakeArea({0, 0, 210, 110});
    Tell(control, KeypadLayout(0, kKeypad));
    PaintAll();
    CQMPushButton* button = control->GetButton(0);
    const int x = X(button), y = button->ToScreenY(0) + button->GetHeight() / 4;  // above the text
    // Red, within the face's shading, is the selection.
    const auto red = [&] {
        // The 16-bit pixel holds red in its top five bits and blue in its low five. Plain red
        // reads 31 and 0, plain blue 0 and 31; the limits leave room for shading.
        const std::uint16_t p = ScreenAt(x, y);
        return (p >> 11) >= 28 && (p & 0x1F) < 16;
    };
    EXPECT_FALSE(red());
    // No PaintAll follows, so a red pixel shows that the button drew itself while the record was
    // handled.
    Tell(control, States(3095, {1, 0, 0}));
    EXPECT_TRUE(red());
    // Covered by a popup, the screen stays as it was until the window is painted again.
    host->blocked = 1;
    Tell(control, States(3000, {0, 0, 0}));
    EXPECT_TRUE(red());
    // The state is taken over even while covered; the drawing alone is held back.
    EXPECT_FALSE(control->GetButton(0)->IsSelected());
}

}  // namespace
