#include <atomic>
#include <memory>
#include <thread>

#include "common/qmsocket.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/panels/panelservice.h"
#include "varkel/panels/tests/clientserverfixture.h"

namespace clientservertest {
namespace {

CQMString Text(const char* text) { return CQMString(text); }

TEST_F(ClientServerTest, APanelConnectionLogsInAndAWrongPasswordIsRefused) {
    CQMServer panel;
    panel.SetKeepAlive(0);
    panel.SetCommandLineLogin(Text(""), Text(kPassword.c_str()));
    ASSERT_EQ(panel.ConnectLocal(Address(), 0), 1);
    EXPECT_EQ(panel.LoginFailed(), 0);

    CQMServer intruder;
    intruder.SetKeepAlive(0);
    intruder.SetCommandLineLogin(Text(""), Text("guess"));
    EXPECT_EQ(intruder.ConnectLocal(Address(), 0), 0);
    EXPECT_EQ(intruder.LoginFailed(), 1);
    EXPECT_TRUE(panel.IsConnected());
}

TEST_F(ClientServerTest, TheServicePasswordIsTheServiceClientsOwn) {
    CQMServer service;
    service.SetKeepAlive(0);
    EXPECT_EQ(service.ServiceConnectAt(Address(), platform::kNoSocket, nullptr), 1);  // the default service password

    RawClient wrongKind(server.Port());
    EXPECT_FALSE(wrongKind.LogIn(kPassword, "Quillmont Service", CLoginAccounts::kServiceClientType));
}

TEST_F(ClientServerTest, AnAccountOfItsOwnHasItsOwnPassword) {
    ASSERT_TRUE(CQMRegistry(Text("Accounts")).WriteString(Text("Remote Brevant 800x600"), Text("attic")));
    RawClient own(server.Port()), shared(server.Port()), other(server.Port());
    EXPECT_TRUE(own.LogIn("attic", "Remote Brevant 800x600"));
    EXPECT_FALSE(shared.LogIn(kPassword, "Remote Brevant 800x600"));
    EXPECT_TRUE(other.LogIn(kPassword, "Remote Brevant 800x480"));  // no account: the controller's password
}

TEST_F(ClientServerTest, ThreeWrongAnswersCloseTheLink) {
    RawClient client(server.Port());
    client.Greet();
    for (int attempt = 0; attempt < 3; ++attempt) {
        client.SendRecord({3, 14, {}});
        ASSERT_TRUE(client.Next({15}));
        client.SendRecord(RawClient::Login("not the challenge", kPassword, "Local Config", 0));
        auto answer = client.Next({13});
        ASSERT_TRUE(answer) << attempt;
        EXPECT_EQ(answer->senderId, 4);
    }
    EXPECT_TRUE(client.Closed());
}

TEST_F(ClientServerTest, AResponseAnswersOnlyItsOwnChallenge) {
    RawClient client(server.Port());
    client.Greet();
    client.SendRecord(RawClient::Login("", kPassword, "Local Config", 0));  // no challenge asked for
    EXPECT_TRUE(client.Next({13}));
}

TEST_F(ClientServerTest, AnAnonymousLoginIsAcceptedUnlessTurnedOff) {
    CQMSocket tablet;
    ASSERT_EQ(tablet.Connect(Address(), 1), 1);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return server.ClientCount() == 1; }));
    CQMMSG request(2, 14);
    ASSERT_EQ(tablet.Send(request), 1);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return tablet.Receive(20) == 3; }));  // served: logged in

    ASSERT_TRUE(CQMRegistry(Text("Connection")).WriteDWORD(Text("AnonymousLogin"), 0));
    RawClient anonymous(server.Port());
    anonymous.Greet();
    CQMMSG login(0, 27);
    const std::uint8_t none[16] = {};
    login.PutInt(369);
    login.PutInt(5);
    login.PutString(Text(CClientLink::kAnonymousName));
    login.PutInt(16);
    login.PutData(none, 16);
    login.PutInt(6);
    anonymous.SendRecord(qmtest::WireRecord::From(login));
    EXPECT_TRUE(anonymous.Closed());
}

// Each kind of bad input ends its own link; a logged-in client goes on being served.
TEST_F(ClientServerTest, BadInputEndsOnlyThatLink) {
    RawClient good(server.Port());
    ASSERT_TRUE(good.LogIn(kPassword));
    std::vector<std::uint8_t> overLong = qmtest::WireRecord{3, 14, {}}.Bytes();
    overLong[4] = 0x18, overLong[5] = 0xa1, overLong[6] = 0x07;  // 499992 bytes announced
    const std::vector<std::vector<std::uint8_t>> cases{
        {'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P'},
        overLong,
        qmtest::WireRecord{3, 17504, {}}.Bytes(),  // before login
    };
    for (const auto& bytes : cases) {
        RawClient bad(server.Port());
        if (bytes[0] != 'G') bad.Greet();
        bad.SendBytes(bytes);
        EXPECT_TRUE(bad.Closed());
    }
    good.SendRecord({7, 14, {}});
    EXPECT_TRUE(good.Next({15}));
}

TEST_F(ClientServerTest, TheLongestRecordIsTaken) {
    RawClient client(server.Port());
    ASSERT_TRUE(client.LogIn(kPassword));
    qmtest::WireRecord longest{3, 30000, std::vector<std::uint8_t>(499991)};
    client.SendRecord(longest);
    client.SendRecord({7, 14, {}});
    EXPECT_TRUE(client.Next({15}));
}

TEST_F(ClientServerTest, SixtyFourClientsAndOneMoreIsRefused) {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < CClientServer::kMaxClients; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.Port()));
        clients.back()->Greet();
    }
    ASSERT_TRUE(qmtest::WaitUntil([&] { return server.ClientCount() == CClientServer::kMaxClients; }));
    RawClient extra(server.Port());
    EXPECT_TRUE(extra.Closed());
    clients.back()->SendRecord({3, 14, {}});
    EXPECT_TRUE(clients.back()->Next({15}));
}

TEST_F(ClientServerTest, ThePingFindsTheControllerByName) {
    CQMSocket socket;
    socket.SetPingTarget(platform::MakeSocketAddress(127, 0, 0, 1, server.PingPort()));
    platform::SocketAddress found;
    ASSERT_TRUE(qmtest::WaitUntil([&] { return socket.Ping(found, "Lakeside", nullptr) == 1; }));
    EXPECT_EQ(platform::HostPort(found), server.Port());
    EXPECT_EQ(found.address, platform::MakeSocketAddress(127, 0, 0, 1, 0).address);
}

// The machine name a panel logs in with is what the controller names it by.
TEST_F(ClientServerTest, ALoginKeepsTheMachineNameOfItsFirstIdentityText) {
    ASSERT_TRUE(CTraceServer::Instance().Open((root.Path() / CSystem::kTraceFile).string()));
    CQMServer panel(ClientBuild{kPanelPlatformCode, 0});
    panel.SetKeepAlive(0);
    panel.SetCommandLineLogin(Text(""), Text(kPassword.c_str()));
    panel.SetIdentityText(0, Text("Hall"));
    ASSERT_EQ(panel.ConnectLocal(Address(), 0), 1);
    RawClient kitchen(server.Port()), unnamed(server.Port());
    ASSERT_TRUE(kitchen.LogIn(kPassword, "Local Config", 0, "Kitchen"));
    ASSERT_TRUE(unnamed.LogIn(kPassword));
    const auto traced = [&](const std::string& text) { return root.ReadFile(CSystem::kTraceFile).find(text) != std::string::npos; };
    EXPECT_TRUE(qmtest::WaitUntil([&] { return traced("logged in (client type 0, machine \"Hall\")") && traced("machine \"Kitchen\"") &&
                                               traced("machine \"\")"); }, 5000));
    CTraceServer::Instance().Close();
}

TEST_F(ClientServerTest, UnknownRecordsAreTracedOnceAndIgnored) {
    ASSERT_TRUE(CTraceServer::Instance().Open((root.Path() / CSystem::kTraceFile).string()));
    RawClient client(server.Port());
    ASSERT_TRUE(client.LogIn(kPassword));
    for (int i = 0; i < 3; ++i) client.SendRecord({3, 31111, {}});
    client.SendRecord({7, 14, {}});
    ASSERT_TRUE(client.Next({15}));
    CTraceServer::Instance().Close();
    const std::string trace = root.ReadFile(CSystem::kTraceFile);
    std::size_t count = 0;
    for (std::size_t at = trace.find("record 31111"); at != std::string::npos; at = trace.find("record 31111", at + 1)) ++count;
    EXPECT_EQ(count, 1u);
}

TEST_F(ClientServerTest, TheCoresSendsReachOnlyLoggedInLinksAndArriveOnTheWire) {
    RawClient client(server.Port()), stranger(server.Port());
    ASSERT_TRUE(client.LogIn(kPassword));
    stranger.Greet();  // connected, never logged in
    CQMMSG notice(0, 4001);
    notice.PutInt(5);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return CServerHost::Broadcast(notice) == 1; }));
    auto record = client.Next({4001});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->senderId, CServerHost::kBroadcastSink);
}

TEST_F(ClientServerTest, AFloodOfKeepAlivesIsAnsweredAndTheLinkGoesOn) {
    RawClient client(server.Port());
    ASSERT_TRUE(client.LogIn(kPassword));
    std::vector<std::uint8_t> flood;
    for (int i = 0; i < 5000; ++i) {
        const std::vector<std::uint8_t> one = qmtest::WireRecord{0, 16, {}}.Bytes();
        flood.insert(flood.end(), one.begin(), one.end());
    }
    client.SendBytes(flood);
    client.SendRecord({7, 14, {}});
    EXPECT_TRUE(client.Next({15}));  // after every answer to the flood
}

// A flood that never ends while the other client waits: the server reads each client in turns
// of one chunk, so the other is answered all the same.
TEST_F(ClientServerTest, AFloodingClientDoesNotHoldUpAnother) {
    RawClient flooder(server.Port()), other(server.Port());
    ASSERT_TRUE(flooder.LogIn(kPassword));
    ASSERT_TRUE(other.LogIn(kPassword));
    std::vector<std::uint8_t> chunk;
    for (int i = 0; i < 4096; ++i) {
        const std::vector<std::uint8_t> one = qmtest::WireRecord{0, 16, {}}.Bytes();
        chunk.insert(chunk.end(), one.begin(), one.end());
    }
    std::atomic<bool> answered{false};
    std::atomic<int> chunks{0};
    std::thread flood([&] {
        while (!answered) flooder.SendBytes(chunk), ++chunks;
    });
    ASSERT_TRUE(qmtest::WaitUntil([&] { return chunks > 10; }));
    other.SendRecord({7, 14, {}});
    const bool got = other.Next({15}, 20000).has_value();
    answered = true;
    flood.join();
    EXPECT_TRUE(got);
}

// Every answer is a record of 400 000 bytes.
class BigAnswers : public CPanelService {
public:
    static constexpr std::int16_t kRecord = 7101;
    std::vector<std::int16_t> Records() const override { return {kRecord}; }
    void Answer(CClientLink& link, CQMMSG& record) override {
        CQMMSG answer(record.SenderID(), kRecord + 1);
        const std::vector<std::uint8_t> bytes(400000, 0x5A);
        answer.PutData(bytes.data(), static_cast<int>(bytes.size()));
        link.Send(answer);
    }
};

class UnreadOutputTest : public ClientServerTest {
protected:
    void AddServices() override { server.AddService(big); }
    BigAnswers big;
};

// A client that asks on and never reads is dropped once its unread answers pass the bound; the
// server and its other clients go on.
TEST_F(UnreadOutputTest, AClientThatReadsTooLittleIsDroppedAndTheOthersGoOn) {
    RawClient hog(server.Port()), other(server.Port());
    ASSERT_TRUE(hog.LogIn(kPassword));
    ASSERT_TRUE(other.LogIn(kPassword));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return server.ClientCount() == 2; }));
    const std::size_t asks = CClientServer::kMaxPendingBytes / 400000 + 10;
    std::vector<std::uint8_t> requests;
    for (std::size_t i = 0; i < asks; ++i) {
        const std::vector<std::uint8_t> one = qmtest::WireRecord{3, BigAnswers::kRecord, {}}.Bytes();
        requests.insert(requests.end(), one.begin(), one.end());
    }
    hog.SendBytes(requests);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return server.ClientCount() == 1; }, 60000));
    other.SendRecord({7, 14, {}});
    EXPECT_TRUE(other.Next({15}));
}

// The server's clock is the process clock: a fake one lets the silence pass at once.
class KeepAliveTest : public ::testing::Test {
protected:
    platform::FakeClock clock;
    qmtest::TempRoot root;
    CClientServer server;
};

// Silence ends a link only before its login or inside a record: a logged-in client may wait on
// an answer, or run without keep-alive, and hears the controller's own now and then.
TEST_F(KeepAliveTest, ASilentClientHearsKeepAlivesAndIsDroppedOnlyBeforeItsLoginOrInARecord) {
    ASSERT_TRUE(CQMRegistry(CQMString("Connection")).WriteString(CQMString("Password"), CQMString(kPassword.c_str())));
    CClientServer::Settings settings;
    settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
    settings.pingPort = 0;
    ASSERT_TRUE(server.Start(settings));
    RawClient silent(server.Port()), talking(server.Port()), stranger(server.Port()), mute(server.Port()),
        halting(server.Port());
    ASSERT_TRUE(halting.LogIn(kPassword));
    std::vector<std::uint8_t> half = qmtest::WireRecord{7, 14, {1, 2, 3, 4}}.Bytes();
    half.resize(10);
    halting.SendBytes(half);  // taken in, as the greeting below, while the others log in
    stranger.Greet();         // and no login
    ASSERT_TRUE(silent.LogIn(kPassword));
    ASSERT_TRUE(talking.LogIn(kPassword));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return server.ClientCount() == 5; }));
    clock.Advance(8000);
    EXPECT_TRUE(silent.Next({16}));
    talking.SendRecord({0, 16, {}});
    ASSERT_TRUE(talking.Next({16}));
    clock.Advance(3000);
    for (RawClient* client : {&stranger, &mute, &halting}) EXPECT_TRUE(client->Closed());
    clock.Advance(50000);
    EXPECT_TRUE(silent.Next({16}));
    for (RawClient* client : {&silent, &talking}) {
        client->SendRecord({7, 14, {}});
        EXPECT_TRUE(client->Next({15}));
    }
}

// The panel's own connection keeps an idle link up: its keep-alives are answered, and the
// controller's never stand in for them.
TEST_F(KeepAliveTest, AnIdlePanelConnectionStaysUp) {
    ASSERT_TRUE(CQMRegistry(CQMString("Connection")).WriteString(CQMString("Password"), CQMString(kPassword.c_str())));
    CClientServer::Settings settings;
    settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
    settings.pingPort = 0;
    ASSERT_TRUE(server.Start(settings));
    CQMServer panel;
    panel.SetCommandLineLogin(CQMString(""), CQMString(kPassword.c_str()));
    ASSERT_EQ(panel.ConnectLocal(platform::MakeSocketAddress(127, 0, 0, 1, server.Port()), 0), 1);
    const int disconnects = panel.Socket()->DisconnectCount();
    for (int second = 0; second < 30; ++second) {
        clock.Advance(1000);
        for (int pass = 0; pass < 4; ++pass) panel.Pump(50);
        ASSERT_EQ(panel.Socket()->DisconnectCount(), disconnects) << "dropped after " << second + 1 << " s";
    }
    EXPECT_EQ(server.ClientCount(), 1);
}

}  // namespace
}  // namespace clientservertest
