#include "common/tsoblist.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(TSObList, ProducerAndConsumerLoseNothing) {
    constexpr int kCount = 20000;
    std::vector<int> values(kCount);
    CTSObList list;
    std::thread producer([&] {
        for (int i = 0; i < kCount; ++i) list.AddTail(&values[static_cast<std::size_t>(i)]);
    });
    std::vector<void*> taken;
    taken.reserve(kCount);
    while (static_cast<int>(taken.size()) < kCount) {
        if (void* p = list.RemoveHead()) taken.push_back(p);
    }
    producer.join();
    EXPECT_TRUE(list.IsEmpty());
    std::set<void*> unique(taken.begin(), taken.end());
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)], &values[static_cast<std::size_t>(i)]);
}

TEST(TSObList, BatchUnderTheCallersLock) {
    int a = 1, b = 2, c = 3;
    CTSObList list;
    {
        std::lock_guard<std::recursive_mutex> hold(list.Lock());
        list.AddTailWithLock(&a);
        list.AddTailWithLock(&c);
        list.InsertBeforeWithLock(list.GetTailPosition(), &b);  // recursive: locked slots work too
        EXPECT_EQ(list.LockedCount(), 3);
        CQMPos pos = list.GetHeadPositionWithLock();
        EXPECT_EQ(list.LockedGetNext(pos), &a);
        EXPECT_EQ(list.LockedGetAt(pos), &b);
        list.RemoveAtWithLock(pos);
    }
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.LockedGetAt(list.LockedFindIndex(1)), &c);
}

}  // namespace
