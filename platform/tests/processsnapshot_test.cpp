/*
 * Snapshots the running processes and then the threads, and looks for the test program itself in
 * both lists. A second case points both calls at a directory that does not exist and expects them
 * to report failure.
 */
#include "platform/processsnapshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

TEST(ProcessSnapshot, ListsThisProcessAndItsThreads) {
    std::vector<platform::ProcessEntry> processes;
    ASSERT_TRUE(platform::SnapshotProcesses(processes));
    int self = static_cast<int>(::getpid());
    auto found = std::find_if(processes.begin(), processes.end(), [&](const auto& p) { return p.processId == self; });
    ASSERT_NE(found, processes.end());
    EXPECT_EQ(found->exeFile, u"PLATFORM_TESTS.EXE");

    std::atomic<int> workerId{0};
    std::atomic<bool> done{false};
    // The worker publishes its thread id and then spins until told to stop, so it is still alive
    // while the thread snapshot is taken.
    std::thread worker([&] {
        workerId = static_cast<int>(::gettid());
        while (!done) std::this_thread::yield();
    });
    while (workerId == 0) std::this_thread::yield();
    std::vector<platform::ThreadEntry> threads;
    ASSERT_TRUE(platform::SnapshotThreads(threads));
    done = true;
    worker.join();
    auto owns = [&](int tid) {
        return std::any_of(threads.begin(), threads.end(),
                           [&](const auto& t) { return t.threadId == tid && t.ownerProcessId == self; });
    };
    // On Linux the main thread's id equals the process id, so self serves as a thread id here.
    EXPECT_TRUE(owns(self));
    EXPECT_TRUE(owns(workerId));
}

TEST(ProcessSnapshot, FailsWithoutAProcessTable) {
    // The list starts with an entry so that the last check shows a failed snapshot clearing it.
    std::vector<platform::ProcessEntry> processes{{1, u"X"}};
    std::vector<platform::ThreadEntry> threads{{1, 1}};
    EXPECT_FALSE(platform::SnapshotProcesses(processes, "/nonexistent/proc"));
    EXPECT_FALSE(platform::SnapshotThreads(threads, "/nonexistent/proc"));
    EXPECT_TRUE(processes.empty());
}

}  // namespace
