/*
 * Taps lighting switches and a scene button through pen events and compares the records that reach
 * the controller with the expected codes. Each control comes from the fixture's Make with a type
 * number and a device id, and the pen calls run synchronously on the button found at a given
 * point. State travels the other way in 3005 records handed straight to OnMessage.
 */
#include <gtest/gtest.h>

#include "brevant/pages/lighting/lightingswitchcontrol.h"
#include "brevant/pages/lighting/scenebutton.h"
#include "brevant/pages/lighting/tests/lightingcontrolfixture.h"
#include "brevant/ui/qmpushbutton.h"

namespace {

using lightingtest::Ints;
using lightingtest::LightingControlTest;
using Values = std::vector<std::int32_t>;

TEST_F(LightingControlTest, SwitchesSendTheirPressAndReleaseCodesFromSenderZero) {
    const struct {
        int type;
        int lowerPress, lowerRelease, raisePress, raiseRelease;  // -1: nothing sent
    } cases[] = {
        {144, 135, 136, 134, 136},
        {201, 135, 136, 134, 136},
        {202, 138, -1, 139, -1},
    };
    for (const auto& c : cases) {
        CQMWindow* control = Make(c.type, 77, {0, 0, 200, 40});
        ASSERT_NE(dynamic_cast<CLightingSwitchControl*>(control), nullptr) << c.type;
        // Creating the control sends 3344 with the device id and the control's own sink id.
        EXPECT_EQ(Ints(Received(3344)), (Values{77, static_cast<CLightingSwitchControl*>(control)->ID()}));
        int n = 0;
        // The control is 200 wide, so x = 10 hits the lower button and x = 190 the raise button.
        for (int x : {10, 190}) {
            CQMWindow* button = At(control, x, 20);
            button->OnPenDown(ButtonTest::X(button), ButtonTest::Y(button), 0);
            button->OnPenUp(ButtonTest::X(button), ButtonTest::Y(button), 0);
            const int press = x < 100 ? c.lowerPress : c.raisePress;
            const int release = x < 100 ? c.lowerRelease : c.raiseRelease;
            for (int code : {press, release}) {
                // Type 202 acts on the press alone: its releases are -1, and waiting for a record
                // there would time out.
                if (code < 0) continue;
                const qmtest::WireRecord sent = Received(3350);
                EXPECT_EQ(sent.senderId, 0);
                EXPECT_EQ(Ints(sent), (Values{77, code})) << c.type << " #" << n;
                ++n;
            }
        }
        delete control;
        EXPECT_EQ(Received(3346).data.size(), 4u);
    }
}

TEST_F(LightingControlTest, TheLatchingSwitchLetsGoOnTheNextPressAndFollowsTheSwitchState) {
    auto* control = static_cast<CLightingSwitchControl*>(Make(178, 5, {0, 0, 200, 40}));
    auto* lower = static_cast<CQMPushButton*>(At(control, 10, 20));
    auto* raise = static_cast<CQMPushButton*>(At(control, 190, 20));
    Tap(lower);
    EXPECT_EQ(Ints(Received(3350)), (Values{5, 135}));
    EXPECT_TRUE(lower->IsSelected());
    EXPECT_EQ(control->GetLatch(), -1);
    Tap(raise);  // lets go rather than raising
    EXPECT_EQ(Ints(Received(3350)), (Values{5, 136}));
    EXPECT_FALSE(lower->IsSelected());
    EXPECT_FALSE(raise->IsSelected());

    // Builds a switch state: the device id, then 1 for raise or -1 for lower.
    auto state = [](int device, int value) {
        CQMMSG record(0, 3005);
        record.PutInt(device);
        record.PutInt(value);
        return record;
    };
    CQMMSG up = state(5, 1);
    control->OnMessage(&up);
    EXPECT_TRUE(raise->IsSelected());
    // The value -1 would select the lower button if the device id were not compared, so raise
    // staying selected proves the check.
    CQMMSG other = state(6, -1);  // another device's
    control->OnMessage(&other);
    EXPECT_TRUE(raise->IsSelected());
    CQMMSG down = state(5, -1);
    control->OnMessage(&down);
    EXPECT_TRUE(lower->IsSelected());
    EXPECT_FALSE(raise->IsSelected());
}

TEST_F(LightingControlTest, ASceneButtonCallsTheSceneOnATapAndSavesItAfterACompletedHold) {
    CQMWindow* button = Make(200, 900, {100, 100, 80, 40});
    ASSERT_NE(dynamic_cast<CSceneButton*>(button), nullptr);
    button->OnPenDown(X(button), Y(button), 0);
    Run(100);
    button->OnPenUp(X(button), Y(button), 0);
    qmtest::WireRecord sent = Received(3350);
    EXPECT_EQ(sent.senderId, 0);
    EXPECT_EQ(Ints(sent), (Values{900, 0}));

    button->OnPenDown(X(button), Y(button), 0);
    // A hold of 2000 ms gives code 137, where the 100 ms tap above gave 0.
    Run(2000);
    button->OnPenUp(X(button), Y(button), 0);
    EXPECT_EQ(Ints(Received(3350)), (Values{900, 137}));
    // One operation a gesture.
    CQMMSG probe(0, 1);
    // The probe leaves behind everything sent earlier, so once it has arrived the count of 3350
    // records is complete: one for the tap, one for the hold.
    server.Send(&probe);
    ASSERT_TRUE(controller.WaitForRecord(1));
    int operations = 0;
    for (const auto& r : controller.Received()) operations += r.messageId == 3350;
    EXPECT_EQ(operations, 2);
}

}  // namespace
