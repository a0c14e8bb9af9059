// Waking comm threads: who hears a queued command, and that no wake-up is lost or left standing.
#include <gtest/gtest.h>

#include <thread>

#include "platform/fdwait.h"
#include "varkel/links/commwake.h"

namespace {

bool Signalled(const CCommWake& wake) { return platform::WaitReadableReal(wake.Fd(), 0); }

TEST(CommWake, ACommandQueuedElsewhereWakesEveryCommThreadAndOneQueuedOnAThreadWakesItAlone) {
    CCommWake first, second;
    CCommWake::CommandQueued();
    EXPECT_TRUE(Signalled(first));
    EXPECT_TRUE(Signalled(second));
    first.Clear();
    second.Clear();
    EXPECT_FALSE(Signalled(first));
    EXPECT_FALSE(Signalled(second));

    std::thread comm([&] {
        CCommWake::SetCurrent(&first);
        CCommWake::CommandQueued();
        CCommWake::SetCurrent(nullptr);
    });
    comm.join();
    EXPECT_TRUE(Signalled(first));
    EXPECT_FALSE(Signalled(second));
}

TEST(CommWake, ASignalAfterTheClearIsHeardAgain) {
    CCommWake wake;
    for (int round = 0; round < 3; ++round) {
        wake.Signal();
        wake.Signal();  // piles into the first
        ASSERT_TRUE(Signalled(wake)) << round;
        wake.Clear();
        EXPECT_FALSE(Signalled(wake)) << round;
    }
}

}  // namespace
