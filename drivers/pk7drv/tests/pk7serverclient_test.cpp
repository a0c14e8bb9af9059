// The remote pages' server client and socket sinks: sink ids, records dispatched by sender id,
// records handed to the core at once or on the idle pass, and the answers the core's client
// server gives them as it gives a panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "drivers/pk7drv/tests/pk7devicefixture.h"
#include "tests/support/loopbackclientserver.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/clientserver.h"
#include "varkel/runtime/serverhost.h"

namespace {

// A window's sink that keeps the ids of the records it got.
class RecordingSink : public CPK7SocketSink {
public:
    using CPK7SocketSink::CPK7SocketSink;
    void OnRecord(CQMMSG* record) override { got.push_back(record->MessageID()); }
    std::vector<int> got;
};

// The core's answerers, scripted: each record is answered with its id plus one, to its sender.
class ScriptedHost : public CServerHost::CInnerHost {
public:
    ScriptedHost() { CServerHost::SetInnerHost(this); }
    ~ScriptedHost() override { CServerHost::SetInnerHost(nullptr); }
    bool AnswerInner(CServerClient& client, CQMMSG& record) override {
        if (record.MessageID() == 999) return false;
        CQMMSG reply(0, static_cast<std::int16_t>(record.MessageID() + 1));
        CServerHost::SendToClient(&client, record.SenderID(), reply);
        return true;
    }
    void InnerClientGone(CServerClient*) override { ++gone; }
    int gone = 0;
};

std::unique_ptr<CQMMSG> Record(std::int16_t sender, std::int16_t id) { return std::make_unique<CQMMSG>(sender, id); }

TEST(PK7ServerClient, SinksTakeIdsFromZeroAndGetTheRecordsOfTheirId) {
    CPK7ServerClient client, other;
    EXPECT_TRUE(CServerHost::IsExistingClient(&client));
    RecordingSink first(&client), second(&client);
    EXPECT_EQ(first.SinkID(), 0);
    EXPECT_EQ(second.SinkID(), 1);
    client.Receive(*Record(1, 4071));
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, std::vector<int>{4071});
    // Moved to another client, the sink has an id from it and hears no more from the first.
    second.SetClient(&other);
    EXPECT_EQ(second.SinkID(), 0);
    client.Receive(*Record(1, 4072));
    other.Receive(*Record(0, 4073));
    EXPECT_EQ(second.got, (std::vector<int>{4071, 4073}));
    // Ids are not given again.
    RecordingSink third(&client);
    EXPECT_EQ(third.SinkID(), 2);
    second.SetClient(nullptr);
    EXPECT_FALSE(second.IsRegistered());
    EXPECT_FALSE(client.ProcessNext());
}

TEST(PK7ServerClient, ARecordDeliveredIsAnsweredBeforeTheCallReturnsAndOneNobodyServesIsDropped) {
    ScriptedHost host;
    {
        CPK7ServerClient client;
        RecordingSink sink(&client);
        auto record = Record(static_cast<std::int16_t>(sink.SinkID()), 4070);
        client.DeliverRecord(record.get());
        EXPECT_EQ(sink.got, std::vector<int>{4071});
        EXPECT_EQ(client.CurrentRecord(), nullptr);
        auto unserved = Record(0, 999);
        client.DeliverRecord(unserved.get());
        EXPECT_EQ(sink.got, std::vector<int>{4071});
    }
    EXPECT_EQ(host.gone, 1);
}

class PK7ServerClientOnRemote : public pk7test::RemoteFixture {};

TEST_F(PK7ServerClientOnRemote, QueuedRecordsAreDeliveredOnTheRemotesIdlePass) {
    ASSERT_TRUE(Load());
    ScriptedHost host;
    CPK7ServerClient client;
    RecordingSink sink(&client);
    client.QueueRecord(Record(0, 4078), *device);
    client.QueueRecord(Record(0, 4070), *device);
    EXPECT_TRUE(sink.got.empty());
    system->IdlePass();
    EXPECT_EQ(sink.got, (std::vector<int>{4079, 4071}));
    EXPECT_FALSE(client.ProcessNext());
}

TEST(PK7ServerClientOnCore, TheClientServersAnswerersServeTheInnerClientAsAPanel) {
    CClientServer server;
    server.SetAnswerer(4070, [](CClientLink& link, CQMMSG& record) {
        CQMMSG reply(record.SenderID(), 4071);
        reply.PutInt(42);
        link.Send(reply);
    });
    ASSERT_TRUE(qmtest::StartOnLoopback(server));
    {
        CPK7ServerClient client;
        RecordingSink ignored(&client), sink(&client);
        auto record = Record(static_cast<std::int16_t>(sink.SinkID()), 4070);
        client.DeliverRecord(record.get());
        EXPECT_EQ(sink.got, std::vector<int>{4071});
        EXPECT_TRUE(ignored.got.empty());
    }
    server.Stop();
}

}  // namespace
