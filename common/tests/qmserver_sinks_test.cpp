#include <gtest/gtest.h>

#include "common/tests/serverfixture.h"
#include "platform/debugoutput.h"

namespace servertest {
namespace {

using qmtest::Frame;
using qmtest::WireRecord;

TEST_F(ServerTest, SinkIdsWrapAndSkipHeldIds) {
    std::int16_t id = 0;
    for (int i = 0; i < 32765; ++i) id = server.NextSinkID();
    EXPECT_EQ(id, 0x7ffe);
    RecordingSink holder;  // takes 1 after the wrap
    EXPECT_EQ(holder.ID(), 1);
    RecordingSink second;
    second.SetID(2);
    server.AddSink(&holder);
    server.AddSink(&second);
    for (int i = 0; i < 32764; ++i) ASSERT_NE(server.NextSinkID(), 0x7fff);
    EXPECT_EQ(server.NextSinkID(), 3);  // 1 and 2 are held
    server.RemoveSink(&holder);
    server.RemoveSink(&second);
}

TEST(MessageSink, HasNoIdBeforeTheConnectionExists) {
    RecordingSink early;
    EXPECT_EQ(early.ID(), CMessageSink::kNoID);
    CQMServer server;
    EXPECT_EQ(early.NewID(), 2);
}

TEST_F(ServerTest, RecordsReachTheSinkTheyName) {
    LogInToController();
    RecordingSink a, b;
    server.AddSink(&a);
    server.AddSink(&b);
    a.ExchangeID(&b);  // each now receives the other's replies
    controller.SendNow(Frame({Record(a.ID(), 100), Record(b.ID(), 200), Record(kBroadcastSender, 300), Record(777, 400)}));
    ASSERT_TRUE(PumpUntil([&] { return b.messages.size() == 2 && a.messages.size() == 2; }));
    EXPECT_EQ(a.messages, (std::vector<std::int16_t>{100, 300}));
    EXPECT_EQ(b.messages, (std::vector<std::int16_t>{200, 300}));
    server.RemoveSink(&a);
    server.RemoveSink(&b);
}

TEST_F(ServerTest, NegativeSenderIsReportedAndDropped) {
    platform::DebugCapture capture;
    CQMMSG record(-5, 100);
    server.Dispatch(&record);
    EXPECT_TRUE(capture.Contains(u"A: qmserver.cpp(line"));
}

// Which of three sinks hear a broadcast when the first changes the list in its handler.
TEST_F(ServerTest, BroadcastWalkSurvivesChangesToTheList) {
    struct Case {
        const char* name;
        int removeIndex;  // removed by the first sink
        std::vector<size_t> heard;
    };
    for (const Case& c : {Case{"removes the next", 1, {1, 0, 1}}, Case{"removes itself", 0, {1, 0, 1}}}) {
        RecordingSink sinks[3];
        for (auto& s : sinks) server.AddSink(&s);
        sinks[0].onMessage = [&](RecordingSink*) { server.RemoveSink(&sinks[c.removeIndex]); };
        CQMMSG record(kBroadcastSender, 1);
        server.Broadcast(&record);
        std::vector<size_t> heard;
        for (auto& s : sinks) heard.push_back(s.messages.size());
        EXPECT_EQ(heard, c.heard) << c.name;
        for (auto& s : sinks) server.RemoveSink(&s);
    }
}

TEST_F(ServerTest, NestedBroadcastIsReportedAndStillRuns) {
    RecordingSink outer, inner;
    server.AddSink(&outer);
    server.AddSink(&inner);
    bool nested = false;
    outer.onMessage = [&](RecordingSink*) {
        if (nested) return;
        nested = true;
        CQMMSG again(kBroadcastSender, 2);
        server.Broadcast(&again);
    };
    platform::DebugCapture capture;
    CQMMSG record(kBroadcastSender, 1);
    server.Broadcast(&record);
    EXPECT_TRUE(capture.Contains(u"A: qmserver.cpp(line"));
    EXPECT_EQ(inner.messages, (std::vector<std::int16_t>{2, 1}));
    server.RemoveSink(&outer);
    server.RemoveSink(&inner);
}

TEST_F(ServerTest, RecordsForOtherSinksWaitInTheQueue) {
    LogInToController();
    RecordingSink seven, nine;
    seven.SetID(7);
    nine.SetID(9);
    server.AddSink(&seven);
    server.AddSink(&nine);
    controller.SendNow(Frame({Record(9, 1), Record(9, 2), Record(7, 3)}));
    ASSERT_TRUE(PumpUntil([&] { return !seven.messages.empty(); }, 7));
    EXPECT_TRUE(nine.messages.empty());
    EXPECT_EQ(server.PendingCount(), 2);
    ASSERT_TRUE(PumpUntil([&] { return nine.messages.size() == 2; }));
    EXPECT_EQ(nine.messages, (std::vector<std::int16_t>{1, 2}));
    server.RemoveSink(&seven);
    server.RemoveSink(&nine);
}

TEST_F(ServerTest, QueueOverflowEmptiesItAndDropsTheRecord) {
    LogInToController();
    std::vector<WireRecord> records;
    for (int i = 0; i < CQMServer::kPendingLimit + 1; ++i) records.push_back(Record(9, static_cast<std::int16_t>(i)));
    controller.SendNow(Frame(records));
    platform::DebugCapture capture;
    ASSERT_TRUE(PumpUntil([&] { return server.PendingCount() == CQMServer::kPendingLimit; }, 7));
    EXPECT_FALSE(capture.Contains(u"A: qmserver.cpp(line"));
    ASSERT_TRUE(PumpUntil([&] { return server.PendingCount() == 0; }, 7));
    EXPECT_TRUE(capture.Contains(u"A: qmserver.cpp(line"));
}

TEST_F(ServerTest, PumpReconnectsAfterTheLinkDrops) {
    LogInToController();
    ASSERT_TRUE(controller.WaitForLink());
    RecordingSink listener;
    server.AddSink(&listener);
    ASSERT_TRUE(PumpUntil([&] { return listener.states == std::vector<int>{1}; }));
    controller.DropNow();
    ASSERT_TRUE(PumpUntil([&] { return listener.states.size() == 3; }));
    EXPECT_EQ(listener.states, (std::vector<int>{1, 0, 1}));
    ASSERT_TRUE(controller.WaitForLink());
    WireRecord login;
    ASSERT_TRUE(controller.WaitForRecord(27, &login));  // not in login mode: the anonymous login
    auto parsed = qmtest::ParseLogin(login);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->userName, "5.5 Build 115.0 Rel");
    EXPECT_TRUE(server.IsConnected());
    server.RemoveSink(&listener);
}

TEST_F(ServerTest, LoginModeReconnectLogsInAgain) {
    server.SetLoginMode(1);
    LogInToController();
    controller.DropNow();
    ASSERT_TRUE(PumpUntil([&] { return !server.IsConnected(); }));
    ASSERT_TRUE(PumpUntil([&] { return server.IsConnected(); }));
    WireRecord login;
    ASSERT_TRUE(controller.WaitForRecord(27, &login));
    auto parsed = qmtest::ParseLogin(login);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->userName, "Local Config");
    EXPECT_EQ(server.LoginFailed(), 0);
}

TEST_F(ServerTest, ExplicitDisconnectStopsReconnecting) {
    server.SetLoginMode(1);
    LogInToController();
    server.Disconnect();
    EXPECT_EQ(server.Pump(0), 0);
    EXPECT_FALSE(server.IsConnected());
}

TEST_F(ServerTest, HandlerThatDisconnectsEndsTheStepSafely) {
    LogInToController();
    RecordingSink sink;
    server.AddSink(&sink);
    sink.onMessage = [&](RecordingSink*) { server.Disconnect(); };
    controller.SendNow(Frame({Record(sink.ID(), 1), Record(sink.ID(), 2)}));
    ASSERT_TRUE(PumpUntil([&] { return !sink.messages.empty(); }));
    EXPECT_FALSE(server.IsConnected());
    sink.onMessage = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return server.IsConnected(); }));  // the known address is opened again
    EXPECT_EQ(sink.messages, (std::vector<std::int16_t>{1}));  // the rest went with the old link
    server.RemoveSink(&sink);
}

}  // namespace
}  // namespace servertest
