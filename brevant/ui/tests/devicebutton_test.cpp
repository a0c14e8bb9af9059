/*
 * Exercises device buttons against a test controller, from the state request at creation through
 * taps to broadcast state messages. A button's type decides which messages it sends and which it
 * obeys, and its device id filters what it accepts. Since messages arrive asynchronously, the
 * tests pump until a known later effect appears before they conclude that something did not
 * happen.
 */
#include "brevant/ui/devicebutton.h"

#include <gtest/gtest.h>

#include "brevant/ui/tests/buttonfixture.h"

namespace {

using qmtest::WireRecord;

class DeviceButtons : public buttontest::ButtonTest {
protected:
    // The owner keeps the button after AddChild, so tests use the plain pointer. The y offset
    // keeps several buttons from overlapping, which matters for taps.
    CDeviceButton* Make(int type, int deviceId, int displayOnly = 0, int y = 0) {
        auto* button = new CDeviceButton(owner, {0, y, 100, 40}, CQMString("Porch"), 0, 0, 0, deviceId, displayOnly,
                                         type);
        owner->AddChild(button);
        return button;
    }
    // A state message as the controller broadcasts it.
    void Broadcast(std::int16_t id, std::initializer_list<int> values) {
        WireRecord record = IntRecord(id, values);
        // The sender must be the broadcast id and not a button's sink id, so that every button
        // gets to see the message.
        record.senderId = kBroadcastSender;
        controller.SendNow(qmtest::Frame({record}));
    }
    // Returns false if the state never arrives; IsSelected() gives an int, hence the comparison
    // with 0.
    bool PumpUntilSelected(CDeviceButton* button, bool selected) {
        return PumpUntil([&] { return (button->IsSelected() != 0) == selected; });
    }
};

TEST_F(DeviceButtons, EachTypeAsksForItsDevicesStateWithItsSinkId) {
    LogInToController();
    struct Case {
        int type;
        std::int16_t request;
    };
    for (const Case& c : {Case{123, 9633}, Case{173, 15076}, Case{175, 15078}}) {
        CDeviceButton* button = Make(c.type, 41);
        const WireRecord request = Received(c.request);
        // The request carries the button's own id as sender, which is how a reply can find its way
        // back to it.
        EXPECT_EQ(request.senderId, button->ID()) << c.type;
        EXPECT_EQ(request.data, IntRecord(0, {41}).data) << c.type;
        EXPECT_FALSE(button->IsSelected());
    }
}

TEST_F(DeviceButtons, ReleasedOverTheButtonSwitchesTheOutput) {
    LogInToController();
    CDeviceButton* output = Make(123, 5);
    CDeviceButton* relay = Make(173, 9, 0, 50);
    Tap(output);
    // The button changes at once on release, without waiting for the controller to confirm.
    EXPECT_TRUE(output->IsSelected());
    WireRecord command = Received(118);
    EXPECT_EQ(command.senderId, output->ID());
    EXPECT_EQ(command.data, IntRecord(0, {5, 1}).data);
    Tap(output);
    EXPECT_FALSE(output->IsSelected());
    EXPECT_EQ(Received(118).data, IntRecord(0, {5, 0}).data);
    Tap(relay);
    command = Received(15074);
    // Unlike the output's command, the relay's is sent with sender 0 and not with the button's id.
    EXPECT_EQ(command.senderId, 0);
    EXPECT_EQ(command.data, IntRecord(0, {9, 1}).data);
    // Released elsewhere: no change, nothing sent.
    output->OnPenDown(X(output), Y(output), 0);
    // The release is handled, hence the 1, and ends the press, but being outside it does not
    // toggle.
    EXPECT_EQ(output->OnPenUp(X(output), 300, 0), 1);
    EXPECT_FALSE(output->IsSelected());
    EXPECT_FALSE(output->IsPressed());
    // Two state requests from creation, two switches of the output and one of the relay, in that
    // order. The release elsewhere added no further command.
    EXPECT_EQ(IdsAfterLogin({CTheme::kMsgThemeRequest}), (std::vector<std::int16_t>{9633, 15076, 118, 118, 15074}));
}

TEST_F(DeviceButtons, IndicatorsAndDisplayOnlyButtonsNeverSwitch) {
    LogInToController();
    CDeviceButton* indicator = Make(175, 5);
    CDeviceButton* shown = Make(123, 6, 1, 50);
    Tap(indicator);
    Tap(shown);
    EXPECT_FALSE(indicator->IsSelected());
    EXPECT_FALSE(shown->IsSelected());
    // The next thing the controller hears is the request of a later button.
    Make(173, 7, 0, 100);
    ASSERT_TRUE(controller.WaitForRecord(15076));
    EXPECT_EQ(IdsAfterLogin({CTheme::kMsgThemeRequest}), (std::vector<std::int16_t>{15078, 9633, 15076}));
    // They still show what the controller says.
    Broadcast(15079, {5, 1});
    Broadcast(118, {6, 1});
    EXPECT_TRUE(PumpUntilSelected(indicator, true));
    EXPECT_TRUE(PumpUntilSelected(shown, true));
}

TEST_F(DeviceButtons, EachButtonFollowsOnlyItsDeviceAndItsTypesMessages) {
    LogInToController();
    CDeviceButton* output = Make(123, 5);
    CDeviceButton* relay = Make(173, 5, 0, 50);
    // Device 8 is used by no other button, so the fence's messages leave the other two untouched.
    CDeviceButton* fence = Make(123, 8, 0, 100);  // a later message for it shows the earlier ones are in
    auto expectAfter = [&](std::int16_t id, std::initializer_list<int> values, bool outputOn, bool relayOn) {
        Broadcast(id, values);
        // The fence flips on each call, so waiting for its new state cannot be satisfied by the
        // state of an earlier round.
        const bool fenceOn = !fence->IsSelected();
        Broadcast(9634, {8, fenceOn ? 1 : 0});
        ASSERT_TRUE(PumpUntilSelected(fence, fenceOn));
        EXPECT_EQ(output->IsSelected() != 0, outputOn) << id;
        EXPECT_EQ(relay->IsSelected() != 0, relayOn) << id;
    };
    // 118 belongs to outputs: the relay has the same device id 5 and still stays off.
    expectAfter(118, {5, 1}, true, false);
    expectAfter(118, {6, 0}, true, false);     // another device
    expectAfter(15077, {5, 1}, true, true);    // the relay's own reply
    expectAfter(9634, {5, 0}, false, true);
    expectAfter(15079, {5, 0}, false, false);  // an indicator's reply counts for a relay too
    expectAfter(15002, {5, 1}, false, true);
    expectAfter(15003, {5, 0}, false, false);
    // Without a state value the message is ignored. Both buttons are already off, so this checks
    // that neither turns on.
    expectAfter(9634, {5}, false, false);      // too short
    // A surplus third value does no harm: the first two are read as usual and the relay turns on.
    expectAfter(15077, {5, 1, 99}, false, true);
}

}  // namespace
