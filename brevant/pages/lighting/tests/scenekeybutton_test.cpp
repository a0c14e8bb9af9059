/*
 * Exercises the scene and keypad buttons, and the editor that a held scene button opens, by pen
 * events and by records told to their sinks. The buttons ask the controller for their state and
 * change their light only when a record says so, so a tap is judged by what was sent, not by how
 * the button looks. The editor builds one row per device of scene 55, lists the remaining switches
 * as available, and reads the scene back after each addition or removal. The order of the sent ids
 * matters and is compared as a list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "brevant/pages/lighting/scenedevicerow.h"
#include "brevant/pages/lighting/sceneeditor.h"
#include "brevant/pages/lighting/scenekeybutton.h"
#include "brevant/pages/lighting/tests/lightingcontrolfixture.h"
#include "brevant/ui/qmradio.h"
#include "brevant/ui/spineditwnd.h"
#include "brevant/ui/textlistwnd.h"
#include "common/serversend.h"
#include "platform/windowmessage.h"

namespace {

using lightingtest::Ints;
using Ids = std::vector<std::int16_t>;
using Values = std::vector<std::int32_t>;

class SceneKeyButtonTest : public lightingtest::LightingControlTest {
protected:
    void SetUp() override {
        LightingControlTest::SetUp();
        ServeIcons();
    }
    void TearDown() override {
        // The host keeps the opened editor in popup without being its parent here, so it is
        // deleted before the host is torn down. Deleting null does nothing, so tests that open no
        // editor need no check.
        delete host->popup;
        LightingControlTest::TearDown();
    }
    CSceneKeyButton* MakeButton(int type, int id) {
        auto* button = dynamic_cast<CSceneKeyButton*>(Make(type, id, {10, 10, 120, 60}, "Evening"));
        EXPECT_NE(button, nullptr);
        return button;
    }
    static void Press(CQMWindow* w) { w->OnPenDown(X(w), Y(w), 0); }
    static void Release(CQMWindow* w) { w->OnPenUp(X(w), Y(w), 0); }
};

TEST_F(SceneKeyButtonTest, ASceneButtonAsksItsStateAndLightsAsTheControllerSays) {
    CSceneKeyButton* button = nullptr;
    // The request goes out while the button is being built, so the creation itself is wrapped.
    const Ids sent = IdsSentDuring([&] { button = MakeButton(188, 55); });
    EXPECT_EQ(sent, (Ids{3408}));
    const qmtest::WireRecord ask = Received(3408);
    EXPECT_EQ(ask.senderId, button->ID());
    EXPECT_EQ(Ints(ask), (Values{55}));
    // The rows run in order on one button, so lit is the state after that record and also the
    // start for the next. The record for scene 56 must therefore leave the light on, and any value
    // other than 0, such as 7, turns it on.
    const struct {
        std::int16_t id;
        std::vector<int> fields;
        bool lit;
    } cases[] = {
        {3409, {55, 1}, true},
        {3003, {56, 0}, true},  // another scene
        {3003, {55, 0}, false},
        {3003, {55}, false},    // cut short
        {3409, {55, 7}, true},
    };
    for (const auto& c : cases) {
        CQMMSG record(0, c.id);
        for (int f : c.fields) record.PutInt(f);
        Tell(*button, std::move(record));
        EXPECT_EQ(button->IsSelected() != 0, c.lit) << c.id << " " << c.fields[0];
    }
}

TEST_F(SceneKeyButtonTest, ATapAsksTheStateAndThenCallsTheSceneUpOnRelease) {
    CSceneKeyButton* button = MakeButton(188, 55);
    EXPECT_TRUE(IdsSentDuring([&] { Press(button); }).empty());
    // One release is watched twice: the inner call gives the order of all ids sent, the outer one
    // keeps the 3410 records for their fields.
    const std::vector<qmtest::WireRecord> activated = RecordsSentDuring(3410, [&] {
        EXPECT_EQ(IdsSentDuring([&] { Release(button); }), (Ids{3408, 3410}));
    });
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0].senderId, 0);
    EXPECT_EQ(Ints(activated[0]), (Values{55}));
    EXPECT_FALSE(button->IsSelected());  // only the controller lights it
}

TEST_F(SceneKeyButtonTest, AHeldSceneButtonBlinksThenOpensItsEditorWithoutCallingTheSceneUp) {
    CSceneKeyButton* button = MakeButton(188, 55);
    // The press flash holds until the blinking starts at one second.
    const std::uint32_t pressed = clock.TickCount();
    Press(button);
    // Stops 10 ms short of the second at which blinking starts.
    Run(990);
    EXPECT_FALSE(host->popup);
    int changes = 0;
    Ids sent = IdsSentDuring([&] {
        // Steps in 10 ms and counts the changes of highlight until the editor opens. The limit of
        // 3000 ms keeps the loop from running forever if it does not.
        for (int last = button->GetHighlightLevel(); !host->popup && clock.TickCount() - pressed < 3000;) {
            Run(10);
            changes += button->GetHighlightLevel() != last;
            last = button->GetHighlightLevel();
        }
        Release(button);
    });
    // Blinking from 1000 ms until the editor opens after 1500 ms leaves room for about five
    // changes; four are required, so the exact tick does not matter.
    EXPECT_GE(changes, 4);  // blinking every 100 ms
    EXPECT_GT(clock.TickCount() - pressed, 1500u);
    EXPECT_LT(clock.TickCount() - pressed, 1800u);
    auto* editor = dynamic_cast<CSceneEditor*>(host->popup);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetSceneId(), 55);
    EXPECT_EQ(editor->GetWidth(), CSceneKeyButton::kEditorWidth);
    // The title is made from the button's own text.
    EXPECT_EQ(editor->GetText(), CQMString("Configure: Evening"));
    // The release after the hold is part of the watched action, so this shows that it no longer
    // calls the scene.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 3410), 0);
    EXPECT_FALSE(button->IsPressed());
    // The editor's requests and the button's own state request went out.
    EXPECT_TRUE(controller.WaitForRecord(3412));
    int asks = 0;
    for (const qmtest::WireRecord& r : controller.Received()) asks += r.messageId == 3408;
    // One request dates from the button's creation, the other from this gesture.
    EXPECT_EQ(asks, 2);
}

TEST_F(SceneKeyButtonTest, AKeypadButtonFindsItsPlaceAndFollowsTheAreasStates) {
    CSceneKeyButton* button = MakeButton(189, 901);
    const qmtest::WireRecord subscribe = Received(3096);
    EXPECT_EQ(Ints(subscribe), (Values{901, button->ID()}));
    // The answer gives the area, the button's index within it and its kind. Only now does the
    // button know its area, so the request 3094 for the area's states follows.
    Tell(*button, ::IntRecord(0, 3097, {7, 2, 0}));
    EXPECT_EQ(Ints(Received(3094)), (Values{7}));
    EXPECT_EQ(button->GetAreaId(), 7);
    EXPECT_EQ(button->GetButtonIndex(), 2);
    // Each record holds a count and then one state per index; this button reads index 2. Records
    // that do not get that far leave the light as it was. The fourth row has a 0 at index 2 and
    // turns it off, whatever the 1 at index 3 says. A negative count changes nothing.
    const struct {
        std::int16_t id;
        std::vector<int> fields;
        bool lit;
    } cases[] = {
        {3095, {3, 0, 0, 1}, true},
        {3000, {2, 0, 0}, true},        // does not reach index 2
        {3000, {3, 0, 0}, true},        // ends before index 2
        {3000, {9, 0, 0, 0, 1}, false},
        {3000, {-1}, false},
    };
    for (const auto& c : cases) {
        CQMMSG record(0, c.id);
        for (int f : c.fields) record.PutInt(f);
        Tell(*button, std::move(record));
        EXPECT_EQ(button->IsSelected() != 0, c.lit) << c.id << " count " << c.fields[0];
    }
    // After a reconnection it subscribes again.
    EXPECT_EQ(IdsSentDuring([&] { button->OnConnectionChanged(1); }), (Ids{3096}));
    EXPECT_TRUE(IdsSentDuring([&] { button->OnConnectionChanged(0); }).empty());
}

// Kinds 5 and 6 send 3040 on the press and 3042 on the release; kinds 0 and 2 stay silent on the
// press and send a single 3038 on the release.
TEST_F(SceneKeyButtonTest, HoldKindsReportPressAndReleaseAndOthersOneTap) {
    const struct {
        int kind;
        Ids down, up;
    } cases[] = {
        {5, {3040}, {3042}},
        {6, {3040}, {3042}},
        {0, {}, {3038}},
        {2, {}, {3038}},
    };
    for (const auto& c : cases) {
        CSceneKeyButton* button = MakeButton(189, 901);
        Tell(*button, ::IntRecord(0, 3097, {7, 3, c.kind}));
        EXPECT_EQ(IdsSentDuring([&] { Press(button); }), c.down) << c.kind;
        std::vector<qmtest::WireRecord> reports;
        Ids up;
        // The expected release id also selects which records are kept, so their area 7 and index 3
        // can be checked.
        reports = RecordsSentDuring(c.up[0], [&] { up = IdsSentDuring([&] { Release(button); }); });
        EXPECT_EQ(up, c.up) << c.kind;
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(Ints(reports[0]), (Values{7, 3}));
        // Each round creates a new button with the same id, so the old one is removed first.
        delete button;
    }
}

class SceneEditorTest : public lightingtest::LightingControlTest {
protected:
    void SetUp() override {
        LightingControlTest::SetUp();
        UsePanelHost();
        editor = new CSceneEditor(host.get(), {50, 0, 700, 400}, CQMString("Configure: Evening"), 55);
        // From here on the host owns the editor, and the fixture's pointer must not be deleted.
        host->AddChild(editor);
        editor->Show(1, 0);
    }
    // The lookup with at() throws on a missing row, so a wrong index fails the test instead of
    // reading past the end.
    CSceneDeviceRow* Row(int index) const { return editor->GetRows().at(static_cast<std::size_t>(index)); }
    std::vector<std::string> Available() const {
        std::vector<std::string> names;
        CTextListWnd* list = editor->GetAvailableList();
        for (int i = 0; i < list->GetCount(); ++i)
            if (auto* row = static_cast<CListTextItem*>(list->GetItemAt(i))) {
                CQMString text = row->GetText();
                names.push_back(static_cast<const char*>(text));
            }
        return names;
    }
    // The 3418 records the action sent: value and final byte.
    std::vector<std::pair<int, int>> Levels(const std::function<void()>& action) {
        std::vector<std::pair<int, int>> levels;
        for (const qmtest::WireRecord& r : RecordsSentDuring(3418, action)) {
            EXPECT_EQ(r.senderId, 0);
            // Three 32-bit integers fill bytes 0 to 11: the scene comes first and the value third.
            // Byte 12 is the final mark, 1 for a finished change and 0 during a drag.
            EXPECT_EQ(r.data.size(), 13u);
            const Values ints = Ints(r);
            EXPECT_EQ(ints[0], 55);
            levels.push_back({ints[2], r.data.size() > 12 ? r.data[12] : -1});
        }
        return levels;
    }

    CSceneEditor* editor = nullptr;  // the host's child
};

TEST_F(SceneEditorTest, TheAvailableSwitchesAreThoseNotInTheScene) {
    EXPECT_EQ(Ints(Received(3232)), (Values{1}));
    const qmtest::WireRecord ask = Received(3412);
    // The request carries the editor's sink id, so the answer comes back to the editor.
    EXPECT_EQ(ask.senderId, editor->ID());
    EXPECT_EQ(Ints(ask), (Values{55}));
    Tell(*editor, lightingtest::Named(3233, {{7, "Lamp"}, {8, "Fan"}, {9, "Porch"}}));
    EXPECT_EQ(Available(), (std::vector<std::string>{"Lamp", "Fan", "Porch"}));
    // A device's number is its value and the last one tells whether it can be dimmed. A switch is
    // on at 0 and off at 1; a dimmer's level is the value less 150, so 190 puts the slider at 40.
    Tell(*editor, lightingtest::SceneDevices({{8, "Fan", 1, 0}, {7, "Lamp", 190, 1}}));
    EXPECT_EQ(Available(), (std::vector<std::string>{"Porch"}));
    ASSERT_EQ(editor->GetRows().size(), 2u);
    EXPECT_NE(Row(0)->GetOnOff(), nullptr);
    EXPECT_EQ(Row(0)->GetOnOff()->GetSelection(), 0);  // off
    ASSERT_NE(Row(1)->GetSlider(), nullptr);
    EXPECT_EQ(Row(1)->GetSlider()->GetValue(), 40);
    // A reply cut short keeps the whole rows.
    Tell(*editor, lightingtest::SceneDevices({{9, "Porch", 0, 0}}, 4));
    ASSERT_EQ(editor->GetRows().size(), 1u);
    EXPECT_EQ(Row(0)->GetDeviceId(), 9);
    // The new answer replaces the earlier rows, so Lamp and Fan, no longer in the scene, return to
    // the list in their first order.
    EXPECT_EQ(Available(), (std::vector<std::string>{"Lamp", "Fan"}));
}

TEST_F(SceneEditorTest, AddingAndRemovingADeviceReadTheSceneBack) {
    Tell(*editor, lightingtest::Named(3233, {{7, "Lamp"}, {8, "Fan"}}));
    Tell(*editor, lightingtest::SceneDevices({{8, "Fan", 0, 0}}));
    // Without a chosen switch Add sends nothing.
    EXPECT_TRUE(IdsSentDuring([&] { Tap(editor->GetAddButton()); }).empty());
    // The fan is already in the scene, so the list holds only the lamp, and index 0 is device 7.
    editor->GetAvailableList()->SelectIndex(0, 0);
    std::vector<qmtest::WireRecord> added;
    Ids sent;
    added = RecordsSentDuring(3414, [&] { sent = IdsSentDuring([&] { Tap(editor->GetAddButton()); }); });
    // The change has to go out before the request that reads the scene back, or the answer would
    // still show the old devices.
    EXPECT_EQ(sent, (Ids{3414, 3412}));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(Ints(added[0]), (Values{55, 7, 1}));

    std::vector<qmtest::WireRecord> removed;
    // Row 0 is still the fan, so its delete button names device 8.
    removed = RecordsSentDuring(3416, [&] { sent = IdsSentDuring([&] { Tap(Row(0)->GetDeleteButton()); }); });
    EXPECT_EQ(sent, (Ids{3416, 3412}));
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].senderId, 0);
    EXPECT_EQ(Ints(removed[0]), (Values{55, 8}));
}

TEST_F(SceneEditorTest, TheOffOnChoiceSetsTheDeviceOnce) {
    Tell(*editor, lightingtest::SceneDevices({{8, "Fan", 0, 0}}));
    CQMRadio* radio = Row(0)->GetOnOff();
    EXPECT_EQ(radio->GetSelection(), 1);  // on
    // The button index and the value run opposite ways: button 0 is off and sends 1, button 1 is
    // on and sends 0. Each tap gives one record, already marked final.
    EXPECT_EQ(Levels([&] { Tap(radio->GetButton(0)); }), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(Levels([&] { Tap(radio->GetButton(1)); }), (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(SceneEditorTest, ADraggedDimmerSendsEveryMoveAndTheReleaseAsFinal) {
    // The value 150 is level 0, which the slider shows as Off.
    Tell(*editor, lightingtest::SceneDevices({{7, "Lamp", 150, 1}}));
    CSpinEditWnd* slider = Row(0)->GetSlider();
    Run(300);  // the slider has moved to its level
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(slider->GetText(), CQMString("Off"));
    const int y = Y(slider);
    // The pen must land on the thumb to drag it: the slider's screen position, plus the thumb's
    // start, plus half its length.
    const int start = slider->ToScreenX(0) + slider->ThumbStart() + slider->ThumbLength() / 2;
    const int track = slider->TrackLength();
    const auto levels = Levels([&] {
        slider->OnPenDown(start, y, static_cast<int>(platform::kPenTouching));
        slider->OnPenMove(start + track / 4, y, static_cast<int>(platform::kPenTouching));
        slider->OnPenMove(start + track / 2, y, static_cast<int>(platform::kPenTouching));
        slider->OnPenUp(start + track / 2, y, 0);
    });
    // Two moves and the release give three records; the press sends nothing. The release repeats
    // the last value with the final mark set.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].second, 0);
    EXPECT_EQ(levels[1].second, 0);
    EXPECT_EQ(levels[2].second, 1);
    EXPECT_GT(levels[0].first, 150);
    EXPECT_GT(levels[1].first, levels[0].first);
    EXPECT_EQ(levels[2].first, levels[1].first);
    CQMString shown(CQMSTRING_WCHAR);
    // The text shows the level without the offset, so a sent value of 200 reads 50 %.
    shown.Format(u"%d %%", levels[2].first - 150);
    EXPECT_EQ(slider->GetText(), shown);
    // Dragged back to 0 it is off: value 1.
    const auto off = Levels([&] {
        // The first drag moved the thumb, so its middle is worked out again.
        const int at = slider->ToScreenX(0) + slider->ThumbStart() + slider->ThumbLength() / 2;
        slider->OnPenDown(at, y, static_cast<int>(platform::kPenTouching));
        // Twice the track length overshoots the left end from any position, and the level stops at
        // 0.
        slider->OnPenMove(at - 2 * track, y, static_cast<int>(platform::kPenTouching));
        slider->OnPenUp(at - 2 * track, y, 0);
    });
    ASSERT_EQ(off.size(), 2u);
    // Off is sent as 1, the same value a switch uses, and not as 150.
    EXPECT_EQ(off.back(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(slider->GetText(), CQMString("Off"));
}

}  // namespace
