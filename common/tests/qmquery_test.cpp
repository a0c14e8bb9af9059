#include "common/qmquery.h"

#include <gtest/gtest.h>

#include <mutex>

#include "common/qmsocket.h"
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

// A wait on a slow controller keeps the link alive as every pump does: 16 after 5000 ms without
// input (and 2000 ms without output). The clock runs some ten times faster than real time, so a
// pump step's real 50 ms is up to a second of it, the slack of the checks below.
class QueryKeepAliveTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        server.SetKeepAlive(1);
    }
    static constexpr std::uint32_t kSlackMs = 1500;
    static constexpr std::int16_t kMsgSlow = 900;
};

TEST_F(QueryKeepAliveTest, AQueryLeftUnansweredFor25SecondsKeepsTheLinkAlive) {
    const std::uint32_t start = clock.TickCount();
    std::vector<std::uint32_t> keepAlives;  // when each reached the controller
    std::mutex mutex;
    std::int16_t asker = 0;
    // The controller answers each keep-alive, and the query once it has waited 25 s.
    controller.OnRequest(CQMSocket::kMsgKeepAlive, [&](const WireRecord&) {
        std::lock_guard<std::mutex> lock(mutex);
        keepAlives.push_back(clock.TickCount());
        std::vector<WireRecord> answers{{0, CQMSocket::kMsgKeepAlive, {}}};
        if (clock.TickCount() - start >= 25000) answers.push_back(Record(asker, kMsgSlow + 1, 7));
        return answers;
    });
    const int disconnects = server.Socket()->DisconnectCount();
    CQMQuery query;
    query.SetTimeout(40000);
    asker = query.ID();
    int value = 0;
    {
        ClockTicker ticker(clock, 10);
        EXPECT_EQ(query.AskInt(&value, kMsgSlow, {}), 1);
    }
    EXPECT_EQ(value, 7);
    EXPECT_EQ(server.Socket()->DisconnectCount(), disconnects);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_GE(keepAlives.size(), 5u);
    EXPECT_GE(keepAlives[0] - start, 5000u);
    EXPECT_LT(keepAlives[0] - start, 5000u + kSlackMs);
    for (std::size_t i = 1; i < keepAlives.size(); ++i) {
        EXPECT_GE(keepAlives[i] - keepAlives[i - 1], 5000u) << i;  // each answer restarts the silence
        EXPECT_LT(keepAlives[i] - keepAlives[i - 1], 5000u + kSlackMs) << i;
    }
}

TEST_F(QueryKeepAliveTest, AControllerGoneSilentEndsTheLinkAndTheWaitAfterTenSeconds) {
    controller.GoSilent();
    const std::uint32_t start = clock.TickCount();
    CQMQuery query;
    {
        ClockTicker ticker(clock, 10);
        EXPECT_EQ(query.Request(kMsgSlow), 0);
    }
    EXPECT_FALSE(server.IsConnected());
    EXPECT_GT(clock.TickCount() - start, 10000u);
    EXPECT_LT(clock.TickCount() - start, 10000u + kSlackMs);
    // Keep-alives at 5, 7 and 9 s, each 2000 ms after the one before, the last maybe too late.
    int keepAlives = 0;
    for (const WireRecord& r : controller.Received()) keepAlives += r.messageId == CQMSocket::kMsgKeepAlive;
    EXPECT_GE(keepAlives, 2);
    EXPECT_LE(keepAlives, 3);
}

}  // namespace
}  // namespace servertest
