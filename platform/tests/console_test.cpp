#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/consolecontrol.h"
#include "platform/consolekeys.h"
#include "tests/support/childprocess.h"
#include "tests/support/waituntil.h"

namespace {

std::atomic<int> g_lastEvent{-1};

bool HandleCloseOnly(int event) {
    g_lastEvent = event;
    return event == platform::kConsoleClose || event == platform::kConsoleCtrlC;
}

// Each case runs in a process of its own, so a signal can only ever reach that process.
TEST(ConsoleControl, SignalsReachTheHandlerAsConsoleEvents) {
    struct Case {
        int signal;
        int event;
    } cases[] = {{SIGINT, platform::kConsoleCtrlC}, {SIGHUP, platform::kConsoleClose}};
    for (const Case& c : cases) {
        qmtest::ChildProcess child([&] {
            if (!platform::InstallConsoleHandler(HandleCloseOnly)) return 1;
            ::kill(::getpid(), c.signal);
            if (!qmtest::WaitUntil([] { return g_lastEvent >= 0; })) return 2;
            platform::RemoveConsoleHandler();
            return g_lastEvent == c.event ? 0 : 3;
        });
        EXPECT_EQ(child.Wait(), 0) << c.signal;
    }
}

TEST(ConsoleControl, AnEventNotHandledEndsTheProgram) {
    qmtest::ChildProcess child([] {
        platform::InstallConsoleHandler(HandleCloseOnly);
        ::kill(::getpid(), SIGTERM);  // the shut-down event, which this handler leaves alone
        qmtest::WaitUntil([] { return false; }, 5000);
        return 0;
    });
    EXPECT_EQ(child.Wait(), -1);  // ended by the signal
}

std::vector<int> Codes(const std::string& typed) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    EXPECT_EQ(::write(pipeFds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    ::close(pipeFds[1]);
    std::vector<int> codes;
    {
        platform::ConsoleKeys keys(pipeFds[0]);
        while (keys.KeyWaiting()) codes.push_back(keys.ReadKey());
        EXPECT_EQ(keys.ReadKey(), -1);
    }
    ::close(pipeFds[0]);
    return codes;
}

TEST(ConsoleKeys, TerminalSequencesBecomeTheTwoCodesOfTheSystemsConsole) {
    EXPECT_EQ(Codes("\x1b[24~"), (std::vector<int>{224, 134}));  // F12
    EXPECT_EQ(Codes("\x1b[23~\x1b[A\x1bOD"), (std::vector<int>{224, 133, 224, 72, 224, 75}));
    EXPECT_EQ(Codes("\x1b[17~@"), (std::vector<int>{0, 64, 64}));  // F6, then "@" with the same code
    EXPECT_EQ(Codes("a\x1b[15~"), (std::vector<int>{'a', 27, '[', '1', '5', '~'}));  // unknown: as typed
    EXPECT_TRUE(Codes("").empty());
}

}  // namespace
