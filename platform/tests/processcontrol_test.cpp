#include "platform/processcontrol.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

namespace fs = std::filesystem;
using qmtest::WaitUntil;

fs::path Script(const qmtest::TempRoot& root, const std::string& name, const std::string& body) {
    root.WriteFile(name, "#!/bin/sh\n" + body);
    fs::path path = root.Path() / name;
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

char ProcessState(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? '\0' : line[close + 2];
}

TEST(ProcessControl, StartsInTheWorkingFolderInItsOwnSessionWithNoInputAndKills) {
    qmtest::TempRoot root;
    fs::create_directories(root.Path() / "work");
    fs::path program = Script(root, "prog",
                              "pwd > report.tmp\n"
                              "cut -d' ' -f6 /proc/$$/stat >> report.tmp\n"
                              "read line; echo \"read $?\" >> report.tmp\n"
                              "mv report.tmp report\n"
                              "exec sleep 1000\n");
    platform::StartedProcess started;
    int error = -1;
    ASSERT_TRUE(platform::StartProgram(program, root.Path() / "work", started, error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(started.threadId, started.processId);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(root.Path() / "work" / "report"); }));
    std::string report = root.ReadFile("work/report");
    EXPECT_EQ(report, fs::canonical(root.Path() / "work").string() + "\n" + std::to_string(started.processId) +
                          "\nread 1\n");  // its own session; input at its end at once

    EXPECT_EQ(platform::KillProcess(started.processId), platform::KillResult::Killed);
    EXPECT_NE(::kill(started.processId, 0), 0);  // gone, not left behind as a zombie
    EXPECT_EQ(platform::KillProcess(started.processId), platform::KillResult::NoProcess);
}

std::string BlockedSignals(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigBlk:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 7));
    return "";
}

// The monitor blocks the console signals for its handler thread; its gateway must still stop on
// SIGTERM.
TEST(ProcessControl, AStartedProgramHasNoSignalBlocked) {
    qmtest::TempRoot root;
    fs::path program = Script(root, "prog", "exec sleep 1000\n");
    sigset_t term, previous;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &term, &previous);
    platform::StartedProcess started;
    int error = 0;
    const bool ok = platform::StartProgram(program, root.Path(), started, error);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(BlockedSignals(started.processId), "0000000000000000");
    platform::KillProcess(started.processId);
}

TEST(ProcessControl, AMissingProgramOrFolderIsAnErrorNumber) {
    qmtest::TempRoot root;
    fs::path program = Script(root, "prog", "exit 0\n");
    platform::StartedProcess started;
    int error = 0;
    EXPECT_FALSE(platform::StartProgram(root.Path() / "missing", root.Path(), started, error));
    EXPECT_EQ(error, ENOENT);
    error = 0;
    EXPECT_FALSE(platform::StartProgram(program, root.Path() / "missing", started, error));
    EXPECT_EQ(error, ENOENT);
}

TEST(ProcessControl, AProgramThatEndedIsCollectedAtTheNextStart) {
    qmtest::TempRoot root;
    fs::path quick = Script(root, "quick", "exit 3\n");
    platform::StartedProcess first;
    int error = 0;
    ASSERT_TRUE(platform::StartProgram(quick, root.Path(), first, error));
    ASSERT_TRUE(WaitUntil([&] { return ProcessState(first.processId) == 'Z'; }));
    platform::StartedProcess second;
    ASSERT_TRUE(platform::StartProgram(quick, root.Path(), second, error));
    EXPECT_EQ(ProcessState(first.processId), '\0');
    EXPECT_TRUE(WaitUntil([&] { return ProcessState(second.processId) == 'Z'; }));
    EXPECT_EQ(platform::KillProcess(second.processId), platform::KillResult::Killed);
}

// Asked while it runs, after it ended and after a later start collected it, and once killed.
TEST(ProcessControl, TheExitCodeIsStillActiveWhileItRunsThenTheProgramsOwn) {
    qmtest::TempRoot root;
    fs::path quick = Script(root, "quick", "exit 3\n");
    fs::path slow = Script(root, "slow", "exec sleep 1000\n");
    platform::StartedProcess first, second, third;
    int error = 0;
    ASSERT_TRUE(platform::StartProgram(quick, root.Path(), first, error));
    std::uint32_t code = 0;
    ASSERT_TRUE(WaitUntil([&] { return platform::GetExitCodeProcess(first.processId, code) && code != platform::kStillActive; }));
    EXPECT_EQ(code, 3u);
    ASSERT_TRUE(platform::StartProgram(quick, root.Path(), second, error));
    ASSERT_TRUE(WaitUntil([&] { return ProcessState(second.processId) == 'Z'; }));
    ASSERT_TRUE(platform::StartProgram(slow, root.Path(), third, error));  // collects the second
    EXPECT_EQ(ProcessState(second.processId), '\0');
    ASSERT_TRUE(platform::GetExitCodeProcess(second.processId, code));
    EXPECT_EQ(code, 3u);
    ASSERT_TRUE(platform::GetExitCodeProcess(third.processId, code));
    EXPECT_EQ(code, platform::kStillActive);
    EXPECT_EQ(platform::KillProcess(third.processId), platform::KillResult::Killed);
    EXPECT_FALSE(platform::GetExitCodeProcess(third.processId, code));
    EXPECT_FALSE(platform::GetExitCodeProcess(::getpid(), code));  // not started here
}

TEST(ProcessControl, AProcessRunsTheProgramItWasStartedFrom) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_TRUE(platform::ProcessRunsProgram(::getpid(), self));
    EXPECT_FALSE(platform::ProcessRunsProgram(::getpid(), "/bin/true"));
    EXPECT_FALSE(platform::ProcessRunsProgram(0, self));
}

}  // namespace
