/*
 * Drives a program window without a screen through its life: creation, presenting, messages from
 * its own and other processes, and its end. The fixture creates one window of class Probe whose
 * procedure, Note, records each message number it is called with. Messages that are posted wait
 * until PeekWindowMessage takes them, and a test that only peeks never reaches Note. Two tests run
 * a child process to act as another program. Since the record and the waiting messages outlive a
 * single test, TearDown empties both.
 */
#include "platform/programwindow.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/canvas.h"
#include "platform/headlessoutput.h"
#include "platform/surface.h"
#include "platform/windowmetrics.h"
#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace {

// Message numbers in the order Note got them. It is global because the procedure has no parameter
// that could lead back to the fixture.
std::vector<std::uint32_t> g_received;

// The result 7 lets a test tell the procedure's own answer from a default of 0.
std::int64_t Note(platform::WindowHandle, std::uint32_t message, std::uint64_t, std::int64_t) {
    g_received.push_back(message);
    return 7;
}

class ProgramWindow : public ::testing::Test {
protected:
    // The window ends first, so that anything its end sends or leaves waiting is also gone before
    // the next test. The record is cleared last for the same reason.
    void TearDown() override {
        window.reset();
        platform::WindowMessage left;
        while (platform::PeekWindowMessage(left)) {
        }
        g_received.clear();
    }

    // Members are built in this order and destroyed in reverse: the temporary root exists before
    // the window and outlasts it, and handle can read window because it comes after it.
    qmtest::TempRoot root;
    // The closing list names the messages the window accepts from outside, here 0x408 and
    // kWmCommand.
    std::unique_ptr<platform::ProgramWindow> window =
        platform::ProgramWindow::Create("Probe", u"Front Hall", 40, 30, &Note, {0x408, platform::kWmCommand});
    // Kept as a copy so that a test can still try the handle after window.reset().
    platform::WindowHandle handle = window ? window->Handle() : nullptr;
};

TEST_F(ProgramWindow, CreationSendsCreateAndGivesTheWindowItsPixels) {
    ASSERT_TRUE(platform::IsProgramWindow(handle));
    // The create message went straight to the procedure: nothing has been peeked or dispatched
    // yet.
    EXPECT_EQ(g_received, std::vector<std::uint32_t>{platform::kWmCreate});
    auto pixels = platform::GetWindowSurface(handle);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels, window->Pixels());
    EXPECT_EQ(pixels->Width(), 40);
    EXPECT_EQ(pixels->Height(), 30);
    EXPECT_EQ(platform::SendWindowMessage(handle, 0x400, 0, 0), 7);
    EXPECT_FALSE(window->IsVisible());
    window->Show(true);
    EXPECT_TRUE(window->IsVisible());
}

// What was drawn straight into the pixels reaches the screen on the next pass, and only then.
TEST_F(ProgramWindow, OnlyChangedPixelsAreShownAgain) {
    const std::filesystem::path shown = root.Path() / "shown.png";
    // With this variable set, showing the window writes a picture to the named file, so the file's
    // existence tells whether a pass showed anything.
    setenv("QM_SCREENSHOT", shown.c_str(), 1);
    window->Show(true);
    EXPECT_TRUE(std::filesystem::exists(shown));
    // The third pass draws nothing after one that did, which proves that presenting also resets
    // the changed state.
    const struct {
        bool draw;
        bool shownAgain;
    } passes[] = {{false, false}, {true, true}, {false, false}};
    for (const auto& pass : passes) {
        // Without this, a picture left by an earlier pass would count for the current one.
        std::filesystem::remove(shown);
        if (pass.draw) window->Pixels()->Fill(nullptr, 0xF800);
        window->PresentIfChanged();
        EXPECT_EQ(std::filesystem::exists(shown), pass.shownAgain) << pass.draw;
    }
    unsetenv("QM_SCREENSHOT");
}

TEST_F(ProgramWindow, ACaptionedWindowsClientLeavesOutFrameAndCaption) {
    const platform::Rect client = platform::CaptionedClientRect({0, 0, 320, 240});
    EXPECT_EQ(client.Width(), 320 - 2 * platform::kDialogFrame);
    EXPECT_EQ(client.Height(), 240 - 2 * platform::kDialogFrame - platform::kCaptionHeight);
    EXPECT_EQ(platform::CaptionedClientRect({0, 0, 3, 3}).Width(), 1);
}

// The quit is posted first yet taken last, and its exit code 3 arrives in wParam. The negative x
// checks that packing a point keeps the sign.
TEST_F(ProgramWindow, QuitComesAfterWhatWasPostedBeforeIt) {
    platform::PostQuitMessage(3);
    ASSERT_TRUE(platform::PostWindowMessage(handle, platform::kWmPenDown, 1, platform::PackPoint(-2, 300)));
    EXPECT_TRUE(platform::HasWaitingMessages());
    platform::WindowMessage m;
    ASSERT_TRUE(platform::PeekWindowMessage(m));
    EXPECT_EQ(m.message, platform::kWmPenDown);
    EXPECT_EQ(platform::PointX(m.lParam), -2);
    EXPECT_EQ(platform::PointY(m.lParam), 300);
    ASSERT_TRUE(platform::PeekWindowMessage(m));
    EXPECT_EQ(m.message, platform::kWmQuit);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(platform::PeekWindowMessage(m));
    EXPECT_FALSE(platform::HasWaitingMessages());
}

// Each message carries its posting number as its point, so the x values left over name the
// survivors. Numbers 1 and 4 are this window's pen-downs and go; 3 is also a pen-down but belongs
// to the other window, and 2 and 5 are other messages, which leaves 2, 3, 5.
TEST_F(ProgramWindow, RemovingAMessageNumberTakesOnlyThatWindowsAndKeepsTheOrder) {
    auto other = platform::ProgramWindow::Create("Other", u"", 10, 10, &Note, {});
    platform::PostWindowMessage(handle, platform::kWmPenDown, 1, platform::PackPoint(1, 1));
    platform::PostWindowMessage(handle, platform::kWmPenUp, 0, platform::PackPoint(2, 2));
    platform::PostWindowMessage(other->Handle(), platform::kWmPenDown, 1, platform::PackPoint(3, 3));
    platform::PostWindowMessage(handle, platform::kWmPenDown, 1, platform::PackPoint(4, 4));
    platform::PostWindowMessage(handle, platform::kWmPenMove, 1, platform::PackPoint(5, 5));
    EXPECT_EQ(platform::RemoveWindowMessages(handle, platform::kWmPenDown), 2);
    std::vector<int> left;
    platform::WindowMessage m;
    while (platform::PeekWindowMessage(m)) left.push_back(platform::PointX(m.lParam));
    EXPECT_EQ(left, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(platform::RemoveWindowMessages(nullptr, platform::kWmPenDown), 0);
}

TEST_F(ProgramWindow, OnlyTheMessagesItTakesFromOutsideGetThrough) {
    // True here does not mean the window accepts the message: kWmDestroy is not in the fixture's
    // list, so the first message to come out is 0x408.
    ASSERT_TRUE(platform::PostToWindowClass("Probe", platform::kWmDestroy, 0, 0));
    ASSERT_TRUE(platform::PostToWindowClass("Probe", 0x408, 5, 6));
    platform::WindowMessage m;
    ASSERT_TRUE(platform::PeekWindowMessage(m));
    EXPECT_EQ(m.window, handle);
    EXPECT_EQ(m.message, 0x408u);
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_EQ(m.lParam, 6);
    EXPECT_FALSE(platform::PeekWindowMessage(m));
}

TEST_F(ProgramWindow, OtherProgramsFindItByClassAndTitleAndPostToIt) {
    // Renaming before the child starts makes it prove that the old title no longer matches and the
    // new one does.
    window->SetTitle(u"Back Hall");
    // The function's return value becomes the child's exit status: 1 for a wrong lookup, 2 for a
    // failed post, 0 when both went well.
    qmtest::ChildProcess other([] {
        if (platform::FindProgramWindow("Probe", u"Front Hall") || !platform::FindProgramWindow("Probe", u"Back Hall"))
            return 1;
        return platform::PostToWindowClass("Probe", platform::kWmCommand, 1132, 7) ? 0 : 2;
    });
    const int otherPid = other.Pid();
    ASSERT_EQ(other.Wait(), 0);
    platform::WindowMessage m;
    ASSERT_TRUE(platform::PeekWindowMessage(m));
    EXPECT_EQ(m.window, handle);
    EXPECT_EQ(m.message, platform::kWmCommand);
    EXPECT_EQ(m.wParam, 1132u);
    EXPECT_EQ(m.lParam, 7);
    // The kernel names the sender: the receiver sees which process posted, for as long as it dispatches.
    EXPECT_EQ(m.senderProcessId, otherPid);
    EXPECT_EQ(platform::FindWindowProcess("Probe"), static_cast<int>(::getpid()));
}

// Another program shows, hides, raises and focuses the window; its procedure never sees it.
TEST_F(ProgramWindow, WindowControlsFromOutsideApplyToTheWindowItself) {
    window->Show(true);
    qmtest::ChildProcess other([] {
        using platform::WindowControl;
        for (WindowControl control : {WindowControl::Hide, WindowControl::TopMost, WindowControl::Focus})
            if (!platform::ControlWindowOfClass("Probe", control)) return 1;
        return 0;
    });
    ASSERT_EQ(other.Wait(), 0);
    platform::WindowMessage m;
    // The controls are not handed out as messages, so the peek finds none although the window's
    // state has changed.
    EXPECT_FALSE(platform::PeekWindowMessage(m));
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(window->Placement().topMost);
    EXPECT_TRUE(window->IsFocused());
    EXPECT_EQ(g_received, std::vector<std::uint32_t>{platform::kWmCreate});
}

TEST_F(ProgramWindow, DispatchNamesTheSenderAndTheInputsTimeOnlyDuringTheCall) {
    // Static variables can be written by a lambda without captures. Starting at -1 keeps an unset
    // sender apart from 0, the answer outside a dispatch.
    static int seen = -1;
    static std::uint32_t time = 0;
    auto sender = platform::ProgramWindow::Create("Sender", u"", 4, 4, [](platform::WindowHandle, std::uint32_t, std::uint64_t, std::int64_t) -> std::int64_t {
        seen = platform::CurrentMessageSender();
        time = platform::CurrentMessageTime();
        return 0;
    }, {});
    // The last two fields are the sender, 4321, and the time, 777; the message is built by hand,
    // so no such process has to exist.
    platform::DispatchWindowMessage({sender->Handle(), 0x400, 0, 0, 4321, 777});
    EXPECT_EQ(seen, 4321);
    EXPECT_EQ(time, 777u);
    EXPECT_EQ(platform::CurrentMessageSender(), 0);
    EXPECT_NE(platform::CurrentMessageTime(), 777u) << "outside a dispatch the time is now";
}

// A tap posted from another program keeps the finger's times however late the loop takes it:
// its press and release, taken in one pass, are still the hold apart.
TEST_F(ProgramWindow, ATapsPressAndReleaseCarryTheFingersTimes) {
    setenv("QM_TOUCH", "hall", 1);  // the name the program's touch queue keeps once opened
    std::vector<platform::WindowMessage> taken;
    platform::WindowMessage message;
    // Emptying the queue first means that the two messages counted below can only be the tap's.
    while (platform::PeekWindowMessage(message)) {
    }
    ASSERT_TRUE(platform::PostTap("hall", -12, 34));
    while (platform::PeekWindowMessage(message)) taken.push_back(message);
    unsetenv("QM_TOUCH");
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, platform::kWmPenDown);
    EXPECT_EQ(taken[1].message, platform::kWmPenUp);
    EXPECT_EQ(taken[1].lParam, taken[0].lParam) << "the same point";
    // Times stamped on receipt would be almost equal here, since one loop took both messages.
    EXPECT_EQ(taken[1].time - taken[0].time, platform::kTapHoldMs);
}

TEST_F(ProgramWindow, AnEndedWindowTakesNothingMore) {
    // Posted while the window still lives, this message must vanish with it: the peek after the
    // reset finds nothing.
    platform::PostWindowMessage(handle, 0x400, 0, 0);
    window.reset();
    platform::WindowMessage m;
    EXPECT_FALSE(platform::PeekWindowMessage(m));
    EXPECT_FALSE(platform::PostWindowMessage(handle, 0x400, 0, 0));
    EXPECT_FALSE(platform::PostToWindowClass("Probe", 0x408, 0, 0));
    EXPECT_FALSE(platform::GetWindowSurface(handle));
    EXPECT_FALSE(platform::FindProgramWindow("Probe", u"Front Hall"));
}

}  // namespace
