#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "tests/support/waituntil.h"
#include "varkel/panels/workerpool.h"
#include "varkel/runtime/serverclient.h"

namespace {

TEST(WorkerPool, ResultsRunOnTheCallersPassAndNoneReachesAClientThatWent) {
    CServerClient stays(1), goes(2);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> started{0};
    std::vector<int> done;  // on this thread only
    const std::thread::id caller = std::this_thread::get_id();
    CWorkerPool pool;  // last, so that its workers end before what their work uses
    auto job = [&](int value) {
        return [&, value] {
            ++started;
            released.wait();
            return CWorkerPool::Done([&, value] {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                done.push_back(value);
            });
        };
    };
    pool.Post(&stays, job(1));
    pool.Post(&goes, job(2));  // runs on the second worker, and its client goes meanwhile
    pool.Post(&goes, job(3));  // still waits for a worker when its client goes
    pool.Post(nullptr, job(4));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return started == 2; }));
    pool.ClientGone(&goes);
    release.set_value();
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        pool.Tick(0);
        return pool.Idle();
    }));
    std::sort(done.begin(), done.end());  // two workers: either may finish first
    EXPECT_EQ(done, (std::vector<int>{1, 4}));
}

}  // namespace
