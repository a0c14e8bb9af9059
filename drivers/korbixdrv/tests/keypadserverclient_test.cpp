// The keypad pages' server client and socket sinks against the core's client server: sinks
// registered for as long as they have the client, and records answered before the call returns.
#include <gtest/gtest.h>

#include <vector>

#include "common/qmmsg.h"
#include "drivers/korbixdrv/ukoserverclient.h"
#include "tests/support/loopbackclientserver.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/clientserver.h"
#include "varkel/runtime/serverhost.h"

namespace {

class RecordingSink : public CUKOSocketSink {
public:
    using CUKOSocketSink::CUKOSocketSink;
    void OnRecord(CQMMSG* record) override { got.push_back(record->MessageID()); }
    std::vector<int> got;
};

TEST(KeypadServerClient, SinksRegisterWhileTheyHaveTheClient) {
    CUKOServerClient client, other;
    EXPECT_TRUE(CServerHost::IsExistingClient(&client));
    EXPECT_NE(client.ID(), other.ID());
    {
        RecordingSink first(&client), second(&client);
        EXPECT_EQ(first.SinkID(), 0);
        EXPECT_EQ(second.SinkID(), 1);
        EXPECT_EQ(client.NSinks(), 2);
        client.Receive(CQMMSG(1, 4071));
        EXPECT_TRUE(first.got.empty());
        EXPECT_EQ(second.got, std::vector<int>{4071});
        // Moved, it takes an id from the other client and leaves the first.
        second.SetClient(&other);
        EXPECT_EQ(second.SinkID(), 0);
        EXPECT_EQ(client.NSinks(), 1);
        second.SetClient(&other);
        EXPECT_EQ(other.NSinks(), 1);
        second.SetClient(nullptr);
        EXPECT_EQ(other.NSinks(), 0);
    }
    EXPECT_EQ(client.NSinks(), 0);
    // Every entry of a sink goes with it.
    RecordingSink twice(&client);
    client.AddSink(&twice);
    ASSERT_EQ(client.NSinks(), 2);
    client.RemoveSink(&twice);
    EXPECT_EQ(client.NSinks(), 0);
}

TEST(KeypadServerClient, TheClientServerAnswersARecordBeforeTheDeliveryReturns) {
    CClientServer server;
    server.SetAnswerer(4070, [](CClientLink& link, CQMMSG& record) {
        CQMMSG reply(record.SenderID(), 4071);
        reply.PutInt(42);
        link.Send(reply);
    });
    ASSERT_TRUE(qmtest::StartOnLoopback(server));
    {
        CUKOServerClient client;
        EXPECT_EQ(client.IsLegacy(), 1);
        RecordingSink ignored(&client), sink(&client);
        CQMMSG record(static_cast<std::int16_t>(sink.SinkID()), 4070);
        client.DeliverRecord(&record);
        EXPECT_EQ(sink.got, std::vector<int>{4071});
        EXPECT_TRUE(ignored.got.empty());
        EXPECT_EQ(client.CurrentRecord(), nullptr);
    }
    server.Stop();
}

}  // namespace
