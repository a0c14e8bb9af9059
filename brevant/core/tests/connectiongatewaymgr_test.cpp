#include "brevant/core/connectiongatewaymgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "brevant/core/tests/remoteservicefixture.h"
#include "common/qmmsg.h"
#include "common/qmsocket.h"
#include "platform/clock.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/fakerelay.h"

namespace {

using remotetest::InOrder;
using remotetest::StatusLog;
using remotetest::Text;

const std::string kChallenge = "a-challenge-longer-than-16";
const std::string kPassword = "a-password-longer-than-16";

qmtest::WireRecord VersionReply(const char* version, std::int32_t number) {
    CQMMSG reply(0, 8121);
    reply.PutString(CQMString(version));
    reply.PutInt(number);
    return qmtest::WireRecord::From(reply);
}

class ConnectionGatewayMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        remotetest::UseLoopbackServiceHost(remotetest::ClosedPort(), relay.Port());
        qmtest::ServeLogin(controller, kChallenge, kPassword);
        controller.OnRequest(8120, [](const qmtest::WireRecord&) {
            return std::vector<qmtest::WireRecord>{VersionReply("5.5 Build 115.0", 55)};
        });
    }
    void TearDown() override { CConnectionGatewayMgr::DeleteInstance(1); }

    int Connect(int relayFirst, std::uint16_t port, const char* address = "127.0.0.1",
                const std::string& password = kPassword) {
        return CConnectionGatewayMgr::Connect(CQMString("Home"), CQMString(password.c_str()), CQMString(address), port,
                                              relayFirst, 3, CQMString("none"), CQMString("SDK 7"), &log);
    }

    qmtest::TempRoot root;
    qmtest::FakeController controller;
    qmtest::FakeRelay relay{controller.Address()};
    StatusLog log;
};

TEST_F(ConnectionGatewayMgrTest, DirectlyGreetsLogsInAndReadsTheVersion) {
    ASSERT_EQ(Connect(0, controller.Port()), 1) << Text(CConnectionGatewayMgr::LastError());
    std::string port = std::to_string(controller.Port());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Connecting to System at 127.0.0.1:" + port + "...",
                                                    "Connected to System, logging in...", "Connection to System OK.",
                                                    "Getting Version Information...",
                                                    "Remote System Version is: 5.5 Build 115.0."}));
    EXPECT_EQ(controller.Greeting(), std::vector<std::uint8_t>(CQMSocket::kGreeting, CQMSocket::kGreeting + 21));
    qmtest::WireRecord record;
    ASSERT_TRUE(controller.WaitForRecord(27, &record));
    std::optional<qmtest::LoginRecord> login = qmtest::ParseLogin(record);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->protocol, 369);
    EXPECT_EQ(login->clientType, 3);
    EXPECT_EQ(login->userName, "Home");
    auto expected = qmtest::ExpectedLoginResponse(kChallenge, kPassword);
    EXPECT_EQ(login->response, std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(login->platformCode, 12);
    EXPECT_EQ(login->identities, (std::vector<std::string>{"none", "SDK 7"}));
    EXPECT_EQ(Text(CConnectionGatewayMgr::VersionText()), "5.5 Build 115.0");
    EXPECT_EQ(CConnectionGatewayMgr::VersionNumber(), 55);

    // Deleted without closing, the link stays for the controller connection to take over.
    platform::SocketHandle handle = CConnectionGatewayMgr::SocketHandle();
    CConnectionGatewayMgr::DeleteInstance(0);
    EXPECT_EQ(Text(CConnectionGatewayMgr::LastError()), "No Instance created");
    CQMMSG ping(0, 8120);
    EXPECT_EQ(platform::SendOnSocket(handle, ping.Header(), ping.MessageSize()), ping.MessageSize());
    EXPECT_TRUE(controller.WaitForRecord(8120));
    EXPECT_TRUE(controller.WaitForRecord(8120));
    platform::CloseSocketHandle(handle);
}

TEST_F(ConnectionGatewayMgrTest, ThroughTheRelayWithThePortTheServiceReported) {
    ASSERT_EQ(Connect(1, 4321, "10.9.9.9"), 1) << Text(CConnectionGatewayMgr::LastError());
    std::vector<std::uint8_t> request;
    ASSERT_TRUE(relay.WaitForRequest(&request));
    ASSERT_EQ(request.size(), 38u);
    EXPECT_EQ(std::string(request.begin(), request.begin() + 5), std::string("Home\0", 5));
    EXPECT_EQ(request[32], 4321 & 0xff);
    EXPECT_EQ(request[33], 4321 >> 8);
    std::string relayAt = "Connecting to Relay Server at 127.0.0.1:" + std::to_string(relay.Port()) + "...";
    EXPECT_TRUE(InOrder(log.lines, {relayAt, "Connected to Relay Server.", "Requesting Gateway connection...",
                                    "Connected to System, logging in...", "Remote System Version is: 5.5 Build 115.0."}));
    EXPECT_TRUE(controller.WaitForRecord(27));
}

TEST_F(ConnectionGatewayMgrTest, RelayFirstFallsBackToTheDirectLink) {
    std::uint16_t closed = remotetest::ClosedPort();
    remotetest::SetPortSetting("RelayServerPort", closed);
    ASSERT_EQ(Connect(1, controller.Port()), 1);
    std::string direct = "Connecting to System at 127.0.0.1:" + std::to_string(controller.Port()) + "...";
    EXPECT_TRUE(InOrder(log.lines, {"Connecting to Relay Server at 127.0.0.1:" + std::to_string(closed) + "...",
                                    "Relay connection failed.", direct, "Connected to System, logging in..."}));
}

TEST_F(ConnectionGatewayMgrTest, BothWaysFailingReportsTheLastSocketError) {
    remotetest::SetPortSetting("RelayServerPort", remotetest::ClosedPort());
    EXPECT_EQ(Connect(0, remotetest::ClosedPort()), 0);
    EXPECT_TRUE(log.Has("Direct connection failed."));
    std::string error = "Cannot connect. Error #10061 in connect(): Connection refused.";
    EXPECT_EQ(Text(CConnectionGatewayMgr::LastError()), error);
    EXPECT_EQ(log.lines.back(), "ERROR: " + error);
    EXPECT_EQ(CConnectionGatewayMgr::SocketHandle(), platform::kNoSocket);

    // Not a dotted address: the wrapper refuses it before any connect.
    CConnectionGatewayMgr::DeleteInstance(1);
    EXPECT_EQ(Connect(0, controller.Port(), "controller.local"), 0);
    EXPECT_TRUE(log.Has("ERROR: Cannot connect. Error #10061 in connect(): Connection refused."));
}

TEST_F(ConnectionGatewayMgrTest, OneInstanceAtATime) {
    EXPECT_EQ(Text(CConnectionGatewayMgr::LastError()), "No Instance created");
    ASSERT_EQ(Connect(0, controller.Port()), 1);
    log.lines.clear();
    EXPECT_EQ(Connect(0, controller.Port()), 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Text(CConnectionGatewayMgr::LastError()), "Previous instance of CConnectionGatewayMgr is not disposed");
}

TEST_F(ConnectionGatewayMgrTest, AWrongPasswordIsRejected) {
    EXPECT_EQ(Connect(0, controller.Port(), "127.0.0.1", "not it"), 0);
    EXPECT_EQ(log.lines.back(), "ERROR: Login rejected by Gateway");
}

TEST_F(ConnectionGatewayMgrTest, OtherRecordsDuringAWaitAreIgnored) {
    qmtest::FakeController chatty;
    chatty.OnRequest(14, [](const qmtest::WireRecord&) {
        return std::vector<qmtest::WireRecord>{{0, 28, {}}, {0, 8121, {}}, qmtest::ChallengeReply(0, kChallenge)};
    });
    chatty.OnRequest(27, [](const qmtest::WireRecord&) {
        return std::vector<qmtest::WireRecord>{{0, 15, {}}, {0, 28, {}}};
    });
    chatty.OnRequest(8120, [](const qmtest::WireRecord&) {
        return std::vector<qmtest::WireRecord>{{0, 28, {}}, VersionReply("6.0", 60)};
    });
    ASSERT_EQ(Connect(0, chatty.Port()), 1) << Text(CConnectionGatewayMgr::LastError());
    EXPECT_EQ(Text(CConnectionGatewayMgr::VersionText()), "6.0");
}

TEST_F(ConnectionGatewayMgrTest, RepliesWithoutTheirTextFail) {
    struct Case {
        std::int16_t request;
        std::int16_t reply;
        const char* error;
    };
    for (const Case& c : {Case{14, 15, "Can't get Challenge String"}, Case{8120, 8121, "Can't get Version Info"}}) {
        qmtest::FakeController peer;
        qmtest::ServeLogin(peer, kChallenge, kPassword);
        peer.OnRequest(8120, [](const qmtest::WireRecord&) {
            return std::vector<qmtest::WireRecord>{VersionReply("5.5", 55)};
        });
        peer.OnRequest(c.request, [reply = c.reply](const qmtest::WireRecord&) {
            return std::vector<qmtest::WireRecord>{{0, reply, {}}};
        });
        log.lines.clear();
        EXPECT_EQ(Connect(0, peer.Port()), 0);
        EXPECT_EQ(log.lines.back(), std::string("ERROR: ") + c.error);
        CConnectionGatewayMgr::DeleteInstance(1);
    }
}

TEST_F(ConnectionGatewayMgrTest, AControllerThatFallsSilentEndsTheLinkAfter60Seconds) {
    qmtest::FakeController silent;
    silent.GoSilent();
    platform::FakeClock clock;
    servertest::ClockTicker ticker(clock, 200);
    EXPECT_EQ(Connect(0, silent.Port()), 0);
    EXPECT_EQ(log.lines.back(), "ERROR: Communication to Gateway failed");
}

TEST_F(ConnectionGatewayMgrTest, ARelayThatNeverAnswersRejectsTheRequest) {
    relay.SetMode(qmtest::FakeRelay::Mode::kSilent);
    platform::FakeClock clock;
    servertest::ClockTicker ticker(clock, 200);
    EXPECT_EQ(Connect(1, 4321, "not.an.address"), 0);
    EXPECT_TRUE(log.Has("Relay connection failed."));
    EXPECT_EQ(log.lines.back(), "ERROR: Cannot connect. Address invalid");
}

}  // namespace
