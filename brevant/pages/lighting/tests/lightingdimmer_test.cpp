/*
 * Feeds controller records and pen events to one dimmer control for device 31 and checks its
 * level, its switch and the records it sends back. SetUp builds the control and reads its two
 * start-up records, and Tell then plays the controller while pen calls on the child windows play
 * the user. Levels show up gradually, so the tests let time run before they read one.
 */
#include <gtest/gtest.h>

#include "brevant/pages/lighting/lightingdimmercontrol.h"
#include "brevant/pages/lighting/tests/lightingcontrolfixture.h"
#include "brevant/ui/qmpushbutton.h"

namespace {

using lightingtest::Ints;
using Values = std::vector<std::int32_t>;

class DimmerTest : public lightingtest::LightingControlTest {
protected:
    void SetUp() override {
        LightingControlTest::SetUp();
        dimmer = dynamic_cast<CLightingDimmerControl*>(Make(143, 31, {0, 0, 300, 50}));
        ASSERT_NE(dimmer, nullptr);
        EXPECT_EQ(Ints(Received(3344)), (Values{31, dimmer->ID()}));
        EXPECT_EQ(Ints(Received(3348)), (Values{31}));
    }
    void Tell(int id, int device, int value) {
        CQMMSG record(dimmer->ID(), static_cast<std::int16_t>(id));
        record.PutInt(device);
        record.PutInt(value);
        dimmer->OnMessage(&record);
    }
    CQMWindow* Minus() { return At(dimmer, 10, 25); }
    CQMWindow* Plus() { return At(dimmer, 290, 25); }

    CLightingDimmerControl* dimmer = nullptr;
};

TEST_F(DimmerTest, StateMessagesMoveTheBarAndTheSwitch) {
    const struct {
        int id, value, level;
        bool on;
    } cases[] = {
        {3349, 190, 40, true}, {3002, 0, 100, true}, {3002, 1, 0, false}, {3002, 150, 0, true}, {3002, 999, 0, true},
    };
    // A level is the value less 150, so 190 gives 40. 0 is on at full and 1 is off, while 150 and
    // 999 both give level 0 with the switch still on.
    for (const auto& c : cases) {
        Tell(c.id, 31, c.value);
        Run(300);
        EXPECT_EQ(dimmer->GetLevel(), c.level) << c.value;
        EXPECT_EQ(dimmer->GetSwitch()->IsSelected() != 0, c.on) << c.value;
    }
    Tell(3002, 32, 0);  // another device
    EXPECT_EQ(dimmer->GetLevel(), 0);
}

TEST_F(DimmerTest, HoldingMinusRampsDownAPercentEvery20MsAndTheReleaseSendsTheLevel) {
    Tell(3002, 31, 180);
    Run(300);
    Minus()->OnPenDown(X(Minus()), Y(Minus()), 0);
    // 180 is 30 percent, and 30 steps of 20 ms use up these 600 ms. The 400 ms after that show
    // that the ramp stops at 0.
    Run(600);
    EXPECT_EQ(dimmer->GetLevel(), 0);
    Run(400);
    Minus()->OnPenUp(X(Minus()), Y(Minus()), 0);
    const qmtest::WireRecord sent = Received(3350);
    EXPECT_EQ(sent.senderId, dimmer->ID());
    // Ramping down to 0 does not switch the device off: the release sends 150, not the off value
    // 1.
    EXPECT_EQ(Ints(sent), (Values{31, 150}));
}

TEST_F(DimmerTest, HoldingPlusAtFullStaysAtFullAndSends250) {
    Tell(3002, 31, 0);
    Run(300);
    Plus()->OnPenDown(X(Plus()), Y(Plus()), 0);
    Run(200);
    EXPECT_EQ(dimmer->GetLevel(), 100);
    Plus()->OnPenUp(X(Plus()), Y(Plus()), 0);
    EXPECT_EQ(Ints(Received(3350)), (Values{31, 250}));
}

TEST_F(DimmerTest, TheMiddleButtonTogglesOnAndOff) {
    CQMWindow* middle = At(dimmer, 150, 40);
    // No value has arrived yet, so the first tap switches on.
    Tap(middle);
    EXPECT_EQ(Ints(Received(3350)), (Values{31, 0}));
    Tap(middle);
    EXPECT_EQ(Ints(Received(3350)), (Values{31, 1}));
    delete dimmer;
    EXPECT_EQ(Ints(Received(3346)).size(), 1u);
}

}  // namespace
