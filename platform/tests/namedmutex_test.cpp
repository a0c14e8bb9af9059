#include "platform/namedmutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/temproot.h"

namespace {

// The watchdog lets go of its shutdown mutex and asks for it again at once, every pass; another
// program that waits for it must get it all the same.
TEST(NamedMutex, AWaiterGetsItFromAHolderThatLetsGoAndAsksAgainAtOnce) {
    qmtest::TempRoot root;
    platform::NamedMutex holder("ShutdownMonitorMutex");
    ASSERT_TRUE(holder.Lock(0));
    std::atomic<bool> taken{false};
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        platform::NamedMutex other("ShutdownMonitorMutex");
        taken = other.Lock(10000);
        while (!done) std::this_thread::yield();  // keeps it
    });
    int passes = 0;
    while (holder.IsHeld() && passes < 1000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        holder.Unlock();
        holder.Lock(100);
        ++passes;
    }
    EXPECT_FALSE(holder.IsHeld());
    done = true;
    waiter.join();
    EXPECT_TRUE(taken);
}

}  // namespace
