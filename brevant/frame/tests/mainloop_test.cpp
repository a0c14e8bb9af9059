/*
 * Checks the main loop: what one pass does and in which order, how queued tasks share it with
 * messages and picture decoding, and what ends it. The page's idle hook counts the passes and
 * posts the quit message, so a test sets its limit before it calls RunMainLoop. Tasks, the hook
 * and the pen handlers write to one log, whose order is the result in several tests. Time-outs run
 * on the fake clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/frame/touchactivity.h"
#include "brevant/ui/idletask.h"

namespace mainwndtest {
namespace {

// A task that notes the pass it ran in and what the controller had delivered by then.
class NotingTask : public CIdleTask {
public:
    // The body is optional and runs after the name is noted, so what it logs follows the task's
    // own entry.
    NotingTask(Log& log, std::string name, std::function<void(CDecodeProgress*)> body = {})
        : m_log(log), m_name(std::move(name)), m_body(std::move(body)) {}
    void Run(CDecodeProgress* progress) override {
        m_log.push_back(m_name);
        if (m_body) m_body(progress);
    }

private:
    Log& m_log;
    std::string m_name;
    std::function<void(CDecodeProgress*)> m_body;
};

class MainLoop : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        wnd = MakeMainWnd();
        page = new Probe(wnd, {0, 0, 320, 240}, RGB(0, 0, 0), log, "page");
        wnd->SetPage(page);
        // Every pass is bounded: a test that fails to end its loop ends after 10 s of real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        page->onIdle = [this, deadline] {
            ++passes;
            log.push_back("pass " + std::to_string(passes));
            // A limit of 0 means none: the test then has to end the loop in another way. The count
            // goes on over several runs of the loop, so a later limit must be set from the passes
            // already made.
            if (stopAfter && passes >= stopAfter) platform::PostQuitMessage(0);
            // The real clock is used because the fake one stands still unless a test moves it. The
            // 9 makes such an ending differ from a result of 0.
            if (std::chrono::steady_clock::now() > deadline) platform::PostQuitMessage(9);
        };
    }

    TestMainWnd* wnd = nullptr;
    Probe* page = nullptr;
    int passes = 0;
    int stopAfter = 0;
};

// Two tasks and two messages are waiting from the start, yet each pass takes one of each. The quit
// posted in pass 3 finds both queues empty, so the log ends with that pass.
TEST_F(MainLoop, EachPassRunsTheDisplayStepTheIdlePassOneTaskAndOneMessage) {
    NotingTask first(log, "task 1"), second(log, "task 2");
    wnd->QueueTask(&first);
    wnd->QueueTask(&second);
    wnd->onStep = [this] { log.push_back("step"); };
    const auto point = platform::PackPoint(5, 5);
    platform::PostWindowMessage(wnd->GetHandle(), platform::kWmPenMove, 0, point);
    platform::PostWindowMessage(wnd->GetHandle(), platform::kWmPenMove, 0, point);
    stopAfter = 3;
    EXPECT_EQ(wnd->RunMainLoop(), 0);
    const Log expected{"step", "pass 1", "task 1", "page move", "step", "pass 2", "task 2", "page move",
                       "step", "pass 3"};
    EXPECT_EQ(log, expected);
}

TEST_F(MainLoop, QueuedTasksRunOnConsecutivePassesWithoutPumping) {
    LogInToController();
    servertest::RecordingSink sink;
    server.AddSink(&sink);
    auto noteDelivered = [&](CDecodeProgress*) { log.push_back("seen " + std::to_string(sink.messages.size())); };
    NotingTask a(log, "a", noteDelivered), b(log, "b", noteDelivered), c(log, "c", noteDelivered);
    // Both records are sent before any task is queued. Each task still sees 0 messages delivered,
    // which shows that the loop goes from task to task without handing them out between.
    controller.SendNow(qmtest::Frame({servertest::Record(sink.ID(), 500), servertest::Record(sink.ID(), 501)}));
    wnd->QueueTask(&a);
    wnd->QueueTask(&b);
    wnd->QueueTask(&c);
    // The loop ends only when both messages have come, so it also shows that they are delayed by
    // the tasks and not lost.
    sink.onMessage = [](servertest::RecordingSink* s) {
        if (s->messages.size() == 2) platform::PostQuitMessage(0);
    };
    EXPECT_EQ(wnd->RunMainLoop(), 0);
    const Log start(log.begin(), log.begin() + 9);
    const Log expected{"pass 1", "a", "seen 0", "pass 2", "b", "seen 0", "pass 3", "c", "seen 0"};
    EXPECT_EQ(start, expected);
    EXPECT_EQ(sink.messages.size(), 2u);
    server.RemoveSink(&sink);
}

TEST_F(MainLoop, TasksWaitWhileAPictureDecodeRuns) {
    NotingTask task(log, "task");
    wnd->QueueTask(&task);
    wnd->QueueTask(&task);  // refused: queued once
    // While this is set the task stays queued over two whole passes. Once it is cleared the same
    // entry runs without being queued again.
    g_nJpegDecodeBusy = 1;
    stopAfter = 2;
    wnd->RunMainLoop();
    g_nJpegDecodeBusy = 0;
    EXPECT_EQ(std::count(log.begin(), log.end(), "task"), 0);
    stopAfter = passes + 3;
    wnd->RunMainLoop();
    EXPECT_EQ(std::count(log.begin(), log.end(), "task"), 1);
}

// A pass runs its task before its message, so the pen-down is still waiting when the task calls
// Continue. Continue delivers it, the page's handler cancels the task, and the answer is false at
// the first call. Without the cancelling there would be up to five answers.
TEST_F(MainLoop, CancellingTheRunningTaskInsideContinueStopsIt) {
    std::vector<bool> answers;
    NotingTask task(log, "task", [&](CDecodeProgress* progress) {
        for (int i = 0; i < 5 && (answers.empty() || answers.back()); ++i) answers.push_back(progress->Continue(0, 1));
    });
    page->onPen = [&] { wnd->CancelTasks(&task); };
    platform::PostWindowMessage(wnd->GetHandle(), platform::kWmPenDown, 0, platform::PackPoint(1, 1));
    wnd->QueueTask(&task);
    stopAfter = 2;
    wnd->RunMainLoop();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(debug.Contains(u"ActiveDecoder Client Detach\n"));
    // The cancelling holds for that one run: a fresh progress object may go on.
    EXPECT_TRUE(CDecodeProgress().Continue(0, 1));
}

TEST_F(MainLoop, QuitParameterGivesTheResult) {
    platform::PostQuitMessage(1);
    EXPECT_EQ(wnd->RunMainLoop(), 1);
    platform::PostQuitMessage(0);
    EXPECT_EQ(wnd->RunMainLoop(), 0);
}

TEST_F(MainLoop, ClosingTheWindowEndsTheLoop) {
    platform::PostWindowMessage(wnd->GetHandle(), platform::kWmClose, 0, 0);
    EXPECT_EQ(wnd->RunMainLoop(), 0);
    EXPECT_EQ(g_pMainWnd, nullptr);
    EXPECT_EQ(g_pLiveMainWnd, nullptr);
}

// The idle hook runs before the message of its pass, so pass 1 sees 0 and the pen-down is handled
// at 100 ms. Pass 7 comes exactly 500 ms later and is still on; pass 8, at 600, is the first one
// off.
TEST_F(MainLoop, TouchActivityEnds500MsAfterTheLastPenMessage) {
    std::vector<int> states;
    // This replaces the fixture's hook and its limits, so the twelfth pass has to post the quit
    // itself.
    page->onIdle = [&] {
        ++passes;
        states.push_back(IsTouchActive());
        clock.Advance(100);
        if (passes == 12) platform::PostQuitMessage(0);
    };
    platform::PostWindowMessage(wnd->GetHandle(), platform::kWmPenDown, 0, platform::PackPoint(1, 1));
    wnd->RunMainLoop();
    // On after the pen pass, off once more than 500 ms have passed since it.
    const std::vector<int> expected{0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(states, expected);
}

// OnIdle posts the taps and the inner loop empties the queue after each pass, so the messages are
// seen here and never reach the window.
TEST_F(MainLoop, RandomTapsAlternateInsideTheWindow) {
    wnd->SetRandomTapTest(1);
    std::vector<std::uint32_t> kinds;
    // The size is looked at only between passes and 40 passes bound the whole. With holds of at
    // most 250 ms, three passes of 100 ms are enough for each message, so six need far fewer than
    // 40.
    for (int i = 0; i < 40 && kinds.size() < 6; ++i) {
        wnd->OnIdle(0);
        platform::WindowMessage m;
        while (platform::PeekWindowMessage(m)) {
            kinds.push_back(m.message);
            EXPECT_LT(platform::PointX(m.lParam), 320);
            EXPECT_LT(platform::PointY(m.lParam), 240);
        }
        clock.Advance(100);  // every hold is at most 250 ms
    }
    const std::vector<std::uint32_t> expected{platform::kWmPenDown, platform::kWmPenUp, platform::kWmPenDown,
                                              platform::kWmPenUp,   platform::kWmPenDown, platform::kWmPenUp};
    EXPECT_EQ(kinds, expected);
}

}  // namespace
}  // namespace mainwndtest
