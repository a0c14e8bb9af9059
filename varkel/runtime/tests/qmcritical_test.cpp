// The drivers' critical section: its attempts that never wait.
#include <gtest/gtest.h>

#include <thread>

#include "varkel/runtime/qmcritical.h"

namespace {

int TryFromOtherThread(CQMCritical& critical, bool silent) {
    int got = -1;
    std::thread([&] {
        got = silent ? critical.QMLockSilent("test", 1) : critical.QMLockFast("test", 1);
        if (got) critical.QMUnlock();
    }).join();
    return got;
}

TEST(QMCritical, AttemptsFailWithNothingHeldWhileAnotherThreadHoldsIt) {
    CQMCritical critical;
    critical.QMLock("test", 1);
    EXPECT_EQ(TryFromOtherThread(critical, false), 0);
    EXPECT_EQ(TryFromOtherThread(critical, true), 0);
    // The holder itself gets it again, and must let go as often.
    ASSERT_EQ(critical.QMLockFast("test", 2), 1);
    critical.QMUnlock();
    EXPECT_TRUE(critical.HeldByCurrentThread());
    critical.QMUnlock();
    EXPECT_FALSE(critical.HeldByCurrentThread());
    EXPECT_EQ(TryFromOtherThread(critical, true), 1);
    // A failed attempt left nothing held: the lock is still free here.
    ASSERT_EQ(critical.QMLockSilent("test", 3), 1);
    EXPECT_TRUE(critical.HeldByCurrentThread());
    critical.QMUnlock();
}

}  // namespace
