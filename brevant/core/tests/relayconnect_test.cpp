#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brevant/core/panelservicelink.h"
#include "brevant/core/tests/remoteservicefixture.h"
#include "common/networkutilities.h"
#include "common/qmserver.h"
#include "common/qmsocket.h"
#include "platform/clock.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/fakerelay.h"

namespace {

using remotetest::StatusLog;

class RelayConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        remotetest::UseLoopbackServiceHost(remotetest::ClosedPort(), relay.Port());
        server.SetServiceLink(&link);
    }

    platform::SocketHandle Connect(const char* name = "Home") {
        return server.ConnectRelay(&log, CQMString(name), challenge);
    }

    qmtest::TempRoot root;
    qmtest::FakeController controller;
    qmtest::FakeRelay relay{controller.Address()};
    CPanelServiceLink link;
    CQMServer server;
    StatusLog log;
    CQMString challenge;
};

TEST_F(RelayConnectTest, AsksForTheSystemAndGetsALinkToItsController) {
    relay.SetAnswer(qmtest::RelayChallenge("relayed-challenge"));
    platform::SocketHandle socket = Connect();
    ASSERT_NE(socket, platform::kNoSocket);
    std::vector<std::uint8_t> request;
    ASSERT_TRUE(relay.WaitForRequest(&request));
    std::vector<std::uint8_t> expected(38, 0);
    std::memcpy(expected.data(), "Home", 4);
    expected[32] = 0xBB;  // 443, the port this connection always asks for
    expected[33] = 0x01;
    EXPECT_EQ(request, expected);
    EXPECT_EQ(remotetest::Text(challenge), "relayed-challenge");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Connecting to Relay Server...", "Connected to RelayServer, Getting Challenge",
                                        "Waiting for response from relay server..."}));

    // From now on the socket leads to the controller.
    ASSERT_EQ(platform::SendOnSocket(socket, CQMSocket::kGreeting, CQMSocket::kGreetingLength),
              CQMSocket::kGreetingLength);
    EXPECT_TRUE(controller.WaitForLink());
    CloseSocket(socket);
}

TEST_F(RelayConnectTest, AShortOrMissingAnswerFailsWithin10Seconds) {
    platform::FakeClock clock;
    for (auto mode : {qmtest::FakeRelay::Mode::kSilent, qmtest::FakeRelay::Mode::kRefuse}) {
        relay.SetMode(mode);
        log.lines.clear();
        std::uint32_t start = platform::TickCount();
        EXPECT_EQ(Connect(), platform::kNoSocket);
        EXPECT_GE(platform::TickCount() - start, 10000u);
        EXPECT_EQ(log.lines.back(), "ERROR: Could not connect to system via Relay Server");
    }
}

TEST_F(RelayConnectTest, AnAnswerOfFewerThan32BytesIsNoChallenge) {
    // Holds the first pass of the wait until the short answer is on the wire; the rest of the
    // wait then runs on the fake clock.
    struct LettingTheAnswerIn : StatusLog {
        explicit LettingTheAnswerIn(qmtest::FakeRelay& relay) : relay(relay) {}
        int KeepGoing() override {
            if (!answered) answered = relay.WaitForRequest(nullptr);
            return 1;
        }
        qmtest::FakeRelay& relay;
        bool answered = false;
    } status(relay);
    relay.SetAnswer(std::vector<std::uint8_t>(31, 'c'));
    platform::FakeClock clock;
    EXPECT_EQ(server.ConnectRelay(&status, CQMString("Home"), challenge), platform::kNoSocket);
    EXPECT_TRUE(status.answered);
    EXPECT_EQ(status.lines.back(), "ERROR: Could not connect to system via Relay Server");
}

TEST_F(RelayConnectTest, NoRelayNoLink) {
    remotetest::SetPortSetting("RelayServerPort", remotetest::ClosedPort());
    EXPECT_EQ(Connect(), platform::kNoSocket);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Connecting to Relay Server...", "ERROR: Cannot connect to RelayServer"}));
}

}  // namespace
