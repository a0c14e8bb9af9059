#include "common/qmquery.h"

#include <gtest/gtest.h>

#include "common/queryitem.h"
#include "common/tests/serverfixture.h"

namespace servertest {
namespace {

using qmtest::WireRecord;

constexpr std::int16_t kMsgLevel = 500;

class QueryTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        LogInToController();
        // Answers the level request with the sum of its two ints.
        controller.OnRequest(kMsgLevel, [this](const WireRecord& request) {
            ++asked;
            std::vector<std::uint8_t> bytes = request.Bytes();
            CQMMSG view(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
            std::int32_t a = 0, b = 0;
            view.GetInt(&a);
            view.GetInt(&b);
            return std::vector<WireRecord>{Record(request.senderId, kMsgLevel + 1, a + b)};
        });
    }
    void TearDown() override { QueryListDestroy(); }

    int Level(CQMQuery& query, int a, int b) {
        int value = -1;
        return query.AskInt(&value, kMsgLevel, {a, b}) ? value : -1;
    }

    std::atomic<int> asked{0};
};

TEST_F(QueryTest, WaitsForTheReplyToItsOwnId) {
    CQMQuery query;
    RecordingSink other;
    server.AddSink(&other);
    controller.SendNow(qmtest::Frame({Record(other.ID(), 77)}));
    EXPECT_EQ(Level(query, 40, 2), 42);
    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(kMsgLevel, &request));
    EXPECT_EQ(request.senderId, query.ID());
    EXPECT_EQ(server.FindSink(query.ID()), nullptr);  // unregistered once answered
    ASSERT_TRUE(PumpUntil([&] { return !other.messages.empty(); }));  // queued meanwhile, not lost
    server.RemoveSink(&other);
}

TEST_F(QueryTest, OtherAnswersAndSilenceFail) {
    controller.OnRequest(600, [](const WireRecord& r) { return std::vector<WireRecord>{{r.senderId, 13, {}}}; });
    CQMQuery query;
    query.SetTimeout(10000);
    std::uint32_t start = clock.TickCount();
    EXPECT_EQ(query.Request(600, {1}), 0);
    EXPECT_EQ(clock.TickCount(), start);
    {
        ClockTicker ticker(clock, 100);
        EXPECT_EQ(query.Request(700, CQMString("nobody answers")), 0);
    }
    EXPECT_GE(clock.TickCount() - start, 10000u);
    EXPECT_EQ(server.FindSink(query.ID()), nullptr);
}

TEST_F(QueryTest, LostLinkEndsTheWait) {
    controller.OnRequest(800, [this](const WireRecord&) {
        controller.DropNow();
        return std::vector<WireRecord>{};
    });
    CQMQuery query;
    EXPECT_EQ(query.Request(800), 0);
    server.Disconnect();
    EXPECT_EQ(query.Request(800), 0);  // no link: nothing is sent
}

TEST_F(QueryTest, CacheAnswersWithoutAskingForAnHour) {
    QueryListCreate();
    CQMQuery first(1), second(1), plain;
    EXPECT_EQ(Level(first, 1, 2), 3);
    EXPECT_EQ(Level(second, 1, 2), 3);
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(Level(plain, 1, 2), 3);  // a query without the cache always asks
    EXPECT_EQ(asked.load(), 2);
    clock.Advance(kQueryCacheLifeMs + 1);
    EXPECT_EQ(Level(second, 1, 2), 3);
    EXPECT_EQ(asked.load(), 3);
    EXPECT_EQ(QueryListCount(), 1);
}

TEST_F(QueryTest, ACachedQueryWithoutTheCacheKeepsItsReply) {
    CQMQuery query(1);
    EXPECT_EQ(Level(query, 4, 5), 9);
    EXPECT_EQ(Level(query, 4, 5), 9);
    EXPECT_EQ(asked.load(), 2);
    EXPECT_EQ(QueryListCount(), 0);
}

TEST_F(QueryTest, CacheKeepsAtMostOneHundredAndOneEntries) {
    QueryListCreate();
    CQMQuery query(1);
    for (int i = 0; i < 103; ++i) ASSERT_EQ(Level(query, i, 0), i);
    EXPECT_EQ(QueryListCount(), kQueryCacheLimit + 1);
    EXPECT_EQ(Level(query, 0, 0), 0);  // the oldest went first
    EXPECT_EQ(asked.load(), 104);
}

}  // namespace
}  // namespace servertest
