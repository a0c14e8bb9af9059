/*
 * Runs the schedule window against a served controller and follows it from the list of schedules
 * down to single commands. The window asks for the schedules and then for the events of the shown
 * one; each event fetches its own commands, and the strip puts an editor under the tab of the
 * current event. The editor changes the event, which sends the change, or opens a picker that adds
 * commands. The first two replies are in by the time the window is built, but commands arrive
 * later, so tests wait for them before they touch the list. Schedules, events and rows are
 * addressed by position from 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "brevant/pages/lighting/lightingcommandlist.h"
#include "brevant/pages/lighting/lightingcommandpicker.h"
#include "brevant/pages/lighting/lightingeventeditor.h"
#include "brevant/pages/lighting/lightingeventstrip.h"
#include "brevant/pages/lighting/lightingscheduleevent.h"
#include "brevant/pages/lighting/lightingscheduleview.h"
#include "brevant/pages/lighting/lightingschedulewindow.h"
#include "brevant/pages/lighting/tests/lightingcontrolfixture.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/qmradio.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/sidebar.h"
#include "brevant/ui/textlabel.h"
#include "common/serversend.h"

namespace {

using lightingtest::Ints;
using Values = std::vector<std::int32_t>;
using Ids = std::vector<std::int16_t>;

// Serves two schedules with the same two events, so that a test needs to replace only the reply it
// is about. The helpers cover the steps that depend on layout or on late replies.
class ScheduleTest : public lightingtest::LightingControlTest {
protected:
    void SetUp() override {
        LightingControlTest::SetUp();
        // The editor's bands leave its command list room for rows.
        UsePanelHost();
        // The first integer is the count and the rest are one mask per schedule, so this gives two
        // schedules.
        Serve(3210, ::IntRecord(0, 3211, {2, 3, 4}));
        Serve(3214, lightingtest::Events({{"Dusk", 1, -30}, {"Morning", 2, 420}}));
        // Each event's commands name its schedule and position.
        controller.OnRequest(3222, [](const qmtest::WireRecord& request) {
            // The request holds the schedule and the event position, so the second event of the
            // first schedule gets "On 0.1" and "Off 0.1". A request of another length gets "?" as
            // its tag, which makes the text checks fail.
            const Values at = qmtest::Int32s(request);
            const std::string tag = at.size() == 2 ? std::to_string(at[0]) + "." + std::to_string(at[1]) : "?";
            CQMMSG reply = lightingtest::Commands({{"On " + tag, "Porch"}, {"Off " + tag, "Hall"}});
            // Every event asks under its own sink id, and the reply must carry that id back to
            // reach the event that asked.
            reply.SetSenderID(request.senderId);
            return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
        });
    }
    CLightingScheduleWindow* MakeWindow() {
        auto* window = new CLightingScheduleWindow(owner, owner->GetClientRect());
        owner->AddChild(window);
        return window;
    }
    // The editor of the window's shown event, once its commands are in.
    CLightingEventEditor* Editor(CLightingScheduleWindow* window) {
        CLightingEventEditor* editor = window->GetView()->GetStrip()->GetEditor();
        // Waits for exactly two commands, the number SetUp serves, so a test that serves another
        // number cannot use this helper.
        EXPECT_TRUE(PumpUntil([&] { return editor->GetCommandList()->GetCount() == 2; }));
        return editor;
    }
    // The picker the editor opened, in the tree as the main window puts it.
    CLightingCommandPicker* Opened() {
        // Gives null when no popup is open or when it is of another class. The caller then holds
        // the picker and deletes it to close it.
        auto* picker = dynamic_cast<CLightingCommandPicker*>(host->popup);
        if (!picker) return nullptr;
        host->AddChild(picker);
        picker->Show(1, 0);
        return picker;
    }
    // The strip shows its texts in capitals, while TabText returns them as the event has them.
    static CQMString UpperTab(const CLightingScheduleEvent& event) {
        CQMString text = CLightingEventStrip::TabText(event);
        text.MakeUpper();
        return text;
    }
    // A tap on row index of the list, and the idle passes that report the choice.
    void TapRow(CListWnd* list, int index) {
        // The row's rectangle is only current after a layout, and the list may just have been
        // filled. The pen calls take screen coordinates, hence the conversion of the row's middle.
        list->Layout();
        const CQMRect row = list->GetItemRectAt(index);
        const int x = list->ToScreenX(0) + row.x + row.width / 2, y = list->ToScreenY(0) + row.y + row.height / 2;
        list->OnPenDown(x, y, 0);
        list->OnPenUp(x, y, 0);
        // The choice is reported from idle passes and not from the release itself, so a check made
        // straight after OnPenUp would come too early.
        Run(100);
    }
};

TEST_F(ScheduleTest, TwoOrMoreSchedulesGetASideBarOfEightyPixelsEachAndOneGetsNone) {
    const struct {
        CQMMSG reply;
        int count;
        int barWidth;
    } cases[] = {
        {::IntRecord(0, 3211, {3, 1, 2, 4}), 3, 240},
        {::IntRecord(0, 3211, {1, 1}), 1, 0},
        {CQMMSG(0, 3211), 1, 0},                      // no count: one schedule
        {::IntRecord(0, 3211, {5, 1, 2}), 2, 160},       // the masks there are
    };
    // Three schedules take 3 * 80 = 240 of the 800 pixels. A count larger than the masks that
    // follow is cut to those present, so 5 with two masks gives two schedules and 160 pixels. An
    // empty reply still leaves one schedule, and the window has a view in every case.
    for (const auto& c : cases) {
        Serve(3210, c.reply);
        CLightingScheduleWindow* window = MakeWindow();
        EXPECT_EQ(window->GetScheduleCount(), c.count);
        EXPECT_TRUE(window->HasView());
        CQMWindow bar(nullptr, {0, 0, 800, 60}, CQMWindow::kKindPlain);
        const CQMRect rest = window->PlaceSideBar(&bar, bar.GetClientRect());
        EXPECT_EQ(rest.width, 800 - c.barWidth) << c.count;
        ASSERT_EQ(window->GetSideBar() != nullptr, c.barWidth > 0);
        if (window->GetSideBar()) {
            EXPECT_EQ(window->GetSideBar()->GetButtonCount(), c.count);
        }
        window->ForgetSideBar();
        delete window;
    }
}

TEST_F(ScheduleTest, TheSideBarChoosesTheScheduleWhoseEventsAreShown) {
    CLightingScheduleWindow* window = MakeWindow();
    // Building the window asks for the first schedule's events. Reading that request here keeps it
    // apart from the one the tap causes.
    EXPECT_EQ(Ints(Received(3214)), (Values{0}));
    CQMWindow bar(nullptr, {0, 0, 800, 60}, CQMWindow::kKindPlain);
    window->PlaceSideBar(&bar, bar.GetClientRect());
    CSideBar* side = window->GetSideBar();
    const CQMRect second = side->GetButtonRect(1);
    const int x = side->ToScreenX(0) + second.x + second.width / 2, y = side->ToScreenY(0) + second.y + second.height / 2;
    const std::vector<qmtest::WireRecord> asked = RecordsSentDuring(3214, [&] {
        side->OnPenDown(x, y, 0);
        side->OnPenUp(x, y, 0);
    });
    // One tap must cause one request, and both the window and its new view must agree on the
    // position.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Ints(asked[0]), (Values{1}));
    EXPECT_EQ(window->GetShownIndex(), 1);
    EXPECT_EQ(window->GetView()->GetScheduleIndex(), 1);
    // The bar is a local and is destroyed before the window, which stays with the owner, so the
    // window has to let go of the side bar first.
    window->ForgetSideBar();
}

TEST_F(ScheduleTest, EveryEventAsksForItsCommandsAndTheStripShowsNameOverTime) {
    CLightingScheduleWindow* window = MakeWindow();
    CLightingScheduleView* view = window->GetView();
    ASSERT_EQ(view->GetEventCount(), 2);
    for (int i = 0; i < 2; ++i) {
        CLightingScheduleEvent* event = view->GetEvent(i);
        // The second event is not the one in the editor, yet it has to fetch its commands as well.
        // The position in the text proves that each event got its own reply.
        EXPECT_TRUE(PumpUntil([&] { return event->GetCommands().size() == 2; }));
        EXPECT_EQ(event->GetCommands()[0].command, CQMString(("On 0." + std::to_string(i)).c_str()));
    }
    CScrollStrip* strip = view->GetStrip()->GetStrip();
    ASSERT_EQ(strip->GetButtonCount(), 2);
    // Tab commands are 2000 plus the event's position, which is why 2001 brings up the second
    // event below.
    EXPECT_EQ(strip->GetButton(0)->GetCommandId(), 2000);
    EXPECT_EQ(strip->GetButton(1)->GetText(), UpperTab(*view->GetEvent(1)));
    // Seven letters and the line break make the nine characters compared; the time follows on the
    // second line.
    EXPECT_EQ(CLightingEventStrip::TabText(*view->GetEvent(1)).Left(9), CQMString(u"Morning\r\n"));
    // The other tab brings its event's editor (covered: the slide runs in real time).
    host->blocked = 1;
    strip->SendCommand(2001);
    host->blocked = 0;
    EXPECT_EQ(view->GetStrip()->GetCurrentIndex(), 1);
    EXPECT_EQ(view->GetStrip()->GetEditor()->GetEvent(), view->GetEvent(1));
}

TEST_F(ScheduleTest, RepliesThatEndEarlyKeepWhatWasWhole) {
    // The count says three but only one event follows. The reader must stop at the end of the
    // record and keep the event it read whole. The commands below do the same with a count of
    // four.
    Serve(3214, lightingtest::Events({{"Dusk", 1, -30}}, 3));
    controller.OnRequest(3222, [](const qmtest::WireRecord& request) {
        CQMMSG reply = lightingtest::Commands({{"On", "Porch"}}, 4);
        reply.SetSenderID(request.senderId);
        return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
    });
    CLightingScheduleWindow* window = MakeWindow();
    ASSERT_EQ(window->GetView()->GetEventCount(), 1);
    CLightingScheduleEvent* event = window->GetView()->GetEvent(0);
    EXPECT_TRUE(PumpUntil([&] { return event->GetCommands().size() == 1; }));
    Serve(3214, lightingtest::Events({}, 0));
    // This view is never added to the owner, so the test deletes it itself. Without events there
    // is no editor, and callers of GetEditor must expect null.
    auto* empty = new CLightingScheduleView(owner, owner->GetClientRect(), 0);
    EXPECT_EQ(empty->GetEventCount(), 0);
    EXPECT_EQ(empty->GetStrip()->GetEditor(), nullptr);
    delete empty;
}

TEST_F(ScheduleTest, HoldingAnArrowStepsByQuarterHoursFasterAndStoresOnceOnRelease) {
    // Starting at 0 makes the value equal to the minutes gained, so the two halves of the hold can
    // be compared directly.
    Serve(3214, lightingtest::Events({{"Midnight", 2, 0}}));
    CLightingScheduleWindow* window = MakeWindow();
    CLightingEventEditor* editor = Editor(window);
    CLightingScheduleEvent* event = editor->GetEvent();
    CQM3DButton* later = editor->GetLaterButton();
    int early = 0, late = 0;
    const std::vector<qmtest::WireRecord> held = RecordsSentDuring(3220, [&] {
        later->OnPenDown(X(later), Y(later), 0);
        Run(500);
        early = event->GetValue();
        Run(500);
        late = event->GetValue() - early;
    });
    // While the arrow is held the event changes only locally, and the label and the tab follow it.
    // The release then sends one record however many steps were made.
    EXPECT_TRUE(held.empty());
    EXPECT_GT(early, 0);
    EXPECT_EQ(early % 15, 0);
    EXPECT_EQ(late % 15, 0);
    EXPECT_GT(late, early);  // the steps came faster
    EXPECT_EQ(editor->GetTimeLabel()->GetText(), event->TimeText());
    EXPECT_EQ(window->GetView()->GetStrip()->GetStrip()->GetButton(0)->GetText(), UpperTab(*event));
    const std::vector<qmtest::WireRecord> stored =
        RecordsSentDuring(3220, [&] { later->OnPenUp(X(later), Y(later), 0); });
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].senderId, 0);
    // The record holds schedule, event position, kind and minutes. Once it is sent the event no
    // longer counts as changed.
    EXPECT_EQ(Ints(stored[0]), (Values{0, 0, 2, event->GetValue()}));
    EXPECT_FALSE(event->IsChanged());
}

TEST_F(ScheduleTest, AKindChangeStoresAtOnceAndTheTabShowsTheNewTime) {
    CLightingScheduleWindow* window = MakeWindow();
    host->blocked = 1;
    window->GetView()->GetStrip()->GetStrip()->SendCommand(2001);
    host->blocked = 0;
    CLightingEventEditor* editor = Editor(window);
    // Morning was served with kind 2, and the button at index 1 gives it kind 1. Unlike the
    // arrows, this needs no hold and the one tap stores it.
    CQMPushButton* sunset = editor->GetKindRadio()->GetButton(1);
    const std::vector<qmtest::WireRecord> stored = RecordsSentDuring(3220, [&] { Tap(sunset); });
    ASSERT_EQ(stored.size(), 1u);
    // 7:00 as a clock time is beyond an offset's reach: it is kept within it.
    EXPECT_EQ(Ints(stored[0]), (Values{0, 1, 1, 420}));
    EXPECT_EQ(editor->GetTimeLabel()->GetText(), editor->GetEvent()->TimeText());
    EXPECT_EQ(window->GetView()->GetStrip()->GetStrip()->GetButton(1)->GetText(), UpperTab(*editor->GetEvent()));
}

TEST_F(ScheduleTest, TestRemoveAndTheCommandListFollowTheController) {
    CLightingScheduleWindow* window = MakeWindow();
    CLightingEventEditor* editor = Editor(window);
    EXPECT_EQ(Ints(RecordsSentDuring(3240, [&] { Tap(editor->GetTestButton()); }).at(0)), (Values{0, 0}));
    // No row is chosen yet. The command is also sent directly below, because the handler itself
    // must refuse to act without a row and not rely on the disabled button.
    EXPECT_FALSE(editor->GetRemoveButton()->IsEnabled());
    // Remove without a row sends nothing; a chosen row enables it.
    EXPECT_TRUE(IdsSentDuring([&] { editor->SendCommand(CLightingEventEditor::kCmdRemove); }).empty());
    TapRow(editor->GetCommandList(), 1);
    ASSERT_EQ(editor->GetCommandList()->GetSelectedIndex(), 1);
    EXPECT_TRUE(editor->GetRemoveButton()->IsEnabled());
    Ids sent;
    // The two recorders are nested to see one tap in two ways: the inner one gives the order of
    // all ids, the outer one the contents of the 3224.
    const std::vector<qmtest::WireRecord> removed =
        RecordsSentDuring(3224, [&] { sent = IdsSentDuring([&] { Tap(editor->GetRemoveButton()); }); });
    // The removal has to go out before the commands are asked for again, or the answer could still
    // contain the removed one.
    EXPECT_EQ(sent, (Ids{3224, 3222}));
    ASSERT_EQ(removed.size(), 1u);
    // Schedule 0, event 0, row 1: the command is named by its row, so the list must match the
    // controller's order.
    EXPECT_EQ(Ints(removed[0]), (Values{0, 0, 1}));
    // The list as the controller has it now: Remove waits for a row again.
    Tell(*editor->GetEvent(), lightingtest::Commands({{"Dim", "Den"}}));
    EXPECT_EQ(editor->GetCommandList()->GetCount(), 1);
    EXPECT_EQ(editor->GetCommandList()->GetDeviceText(0), CQMString("Den"));
    EXPECT_FALSE(editor->GetRemoveButton()->IsEnabled());
}

TEST_F(ScheduleTest, ThePickerAddsKeypadAndSwitchCommandsAndTheEventAsksAgainWhenItCloses) {
    CLightingScheduleWindow* window = MakeWindow();
    host->blocked = 1;
    window->GetView()->GetStrip()->GetStrip()->SendCommand(2001);
    host->blocked = 0;
    CLightingEventEditor* editor = Editor(window);
    std::int16_t pickerSink = 0;
    // The picker asks for the keypads as soon as it is opened. The request is kept because the id
    // to compare with its sender is known only once Opened has returned the picker.
    const qmtest::WireRecord keypads = [&] {
        Tap(editor->GetAddButton());
        return Received(3228);
    }();
    auto* picker = Opened();
    ASSERT_NE(picker, nullptr);
    pickerSink = picker->ID();
    EXPECT_EQ(keypads.senderId, pickerSink);
    EXPECT_EQ(picker->GetWidth(), 600);
    EXPECT_EQ(picker->GetHeight(), 420);
    EXPECT_TRUE(picker->GetKeypadsButton()->IsSelected());

    // The lists are handed to the picker directly, which lets the test choose the order in which
    // they arrive.
    Tell(*picker, lightingtest::Named(3229, {{41, "Front Door"}, {42, "Garage"}}));
    ASSERT_EQ(picker->GetDeviceList()->GetCount(), 2);
    TapRow(picker->GetDeviceList(), 1);
    const qmtest::WireRecord buttons = Received(3230);
    // Choosing a device asks for its buttons by the id from the list, 42, and not by the row.
    EXPECT_EQ(Ints(buttons), (Values{42}));
    Tell(*picker, lightingtest::Named(3231, {{7, "Top"}, {8, "Bottom"}}));
    ASSERT_EQ(picker->GetCommandList()->GetCount(), 2);
    TapRow(picker->GetCommandList(), 0);
    std::vector<qmtest::WireRecord> added = RecordsSentDuring(3236, [&] { Tap(picker->GetAddButton()); });
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].senderId, 0);
    // A keypad command is stored as schedule, event position and button id. The keypad's own id,
    // 42, is not part of it.
    EXPECT_EQ(Ints(added[0]), (Values{0, 1, 7}));
    EXPECT_EQ(picker->GetCommandList()->GetItemAt(0)->state, 255);  // flashed

    // Switches: the device goes with the command.
    Tap(picker->GetSwitchesButton());
    EXPECT_EQ(Ints(Received(3232)), (Values{1}));
    EXPECT_TRUE(picker->GetSwitchesButton()->IsSelected());
    // The commands of the keypad must go when the kind of device changes, or one of them could be
    // added as a switch command.
    EXPECT_EQ(picker->GetCommandList()->GetCount(), 0);
    // A keypad list arriving late is not shown as switches.
    Tell(*picker, lightingtest::Named(3229, {{43, "Late"}}));
    Tell(*picker, lightingtest::Named(3233, {{51, "Lamp"}}));
    // Only Lamp is listed, so the late 3229 neither filled the list nor added to it.
    ASSERT_EQ(picker->GetDeviceList()->GetCount(), 1);
    TapRow(picker->GetDeviceList(), 0);
    EXPECT_EQ(Ints(Received(3234)), (Values{51}));
    Tell(*picker, lightingtest::Named(3235, {{9, "Full"}}, 3));  // ends early: the whole entry stays
    ASSERT_EQ(picker->GetCommandList()->GetCount(), 1);
    TapRow(picker->GetCommandList(), 0);
    added = RecordsSentDuring(3238, [&] { Tap(picker->GetAddButton()); });
    ASSERT_EQ(added.size(), 1u);
    // Schedule 0, event 1, switch 51, command 9: one field more than the 3236 of a keypad.
    EXPECT_EQ(Ints(added[0]), (Values{0, 1, 51, 9}));

    // Two commands were added, but the event asks once, when the picker is deleted. The request
    // comes from the event's sink id, so the new list goes to the event and not to the closed
    // picker.
    const std::vector<qmtest::WireRecord> again = RecordsSentDuring(3222, [&] { delete picker; });
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].senderId, editor->GetEvent()->ID());
    EXPECT_EQ(Ints(again[0]), (Values{0, 1}));
}

TEST_F(ScheduleTest, APickerClosedWithoutAnAddAsksNothing) {
    CLightingScheduleWindow* window = MakeWindow();
    CLightingEventEditor* editor = Editor(window);
    Tap(editor->GetAddButton());
    auto* picker = Opened();
    ASSERT_NE(picker, nullptr);
    // Add without a chosen command does nothing.
    EXPECT_EQ(IdsSentDuring([&] { Tap(picker->GetAddButton()); }), (Ids{}));
    // Nothing was added, so the event's commands are still current and closing must not fetch them
    // again.
    EXPECT_TRUE(RecordsSentDuring(3222, [&] { delete picker; }).empty());
}

}  // namespace
