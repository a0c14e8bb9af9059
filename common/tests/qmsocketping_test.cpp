#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/connectstatus.h"
#include "common/qmsocket.h"
#include "platform/clock.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/fakepingresponder.h"

namespace {

using qmtest::FakePingResponder;

class StatusLog : public CConnectStatus {
public:
    void OnStatus(const CQMString& text) override {
        CQMString copy(text);
        lines.emplace_back(static_cast<const char*>(copy));
    }
    bool Has(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class LoginModeOwner : public CQMSocketOwner {
public:
    int IsLoginMode() const override { return 1; }
};

// The ping goes to the responder's loopback port in place of the broadcast address.
class Discovery : public ::testing::Test {
protected:
    void SetUp() override { socket.SetPingTarget(responder.Address()); }

    // The client listens 20 ms for each answer, which a loaded machine may miss. Once the
    // responder has sent its answers they wait in the client's socket, and a second call (with
    // the clock unmoved, so no second request) reads them.
    template <typename Step>
    int Answered(Step step) {
        int before = responder.Pings();
        if (step()) return 1;
        EXPECT_TRUE(responder.WaitForPings(before + 1));
        return step();
    }
    int PingAnswered(const char* name) {
        return Answered([&] { return socket.Ping(found, name, &status); });
    }
    std::vector<std::string> AnswerLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : status.lines)
            if (line != "Waiting for ping response.") lines.push_back(line);
        return lines;
    }

    platform::FakeClock clock;
    FakePingResponder responder;
    CQMSocket socket;
    StatusLog status;
    platform::SocketAddress found;
};

TEST_F(Discovery, FindsTheNamedSystemAndSkipsOthers) {
    responder.SetAnswers({FakePingResponder::Reply("Lakehouse", 2001), FakePingResponder::Reply("Townhouse", 2002, 7)});
    ASSERT_EQ(PingAnswered("Townhouse"), 1);
    EXPECT_EQ(found.address, platform::MakeSocketAddress(127, 0, 0, 1, 0).address);
    EXPECT_EQ(platform::HostPort(found), 2002);
    EXPECT_EQ(status.lines.front(), "Waiting for ping response.");
    EXPECT_EQ(AnswerLines(), (std::vector<std::string>{"Ping From 127.0.0.1 Lakehouse", "Wrong System, Looking For: Townhouse",
                                                       "Ping From 127.0.0.1 Townhouse"}));
    EXPECT_TRUE(responder.Failures().empty());
}

TEST_F(Discovery, WithoutANameTheFirstControllerAnswers) {
    responder.SetAnswers({FakePingResponder::Reply("Lakehouse", 2001, 2)});
    ASSERT_EQ(PingAnswered(""), 1);
    EXPECT_EQ(platform::HostPort(found), 2001);
}

TEST_F(Discovery, TheControllerIsWhereTheAnswerCameFrom) {
    // The answer names another address; the client goes to the datagram's source.
    responder.SetAnswers({FakePingResponder::Reply("Townhouse", 2002, 1, {127, 0, 0, 2})});
    ASSERT_EQ(PingAnswered("Townhouse"), 1);
    EXPECT_EQ(found.address, platform::MakeSocketAddress(127, 0, 0, 1, 0).address);
    EXPECT_TRUE(status.Has("Ping From 127.0.0.1 Townhouse"));
}

TEST_F(Discovery, MalformedAnswersAreIgnored) {
    std::vector<std::uint8_t> valid = FakePingResponder::Reply("Townhouse", 2002);
    std::vector<std::uint8_t> short39(valid.begin(), valid.end() - 1);
    std::vector<std::uint8_t> long41 = valid;
    long41.push_back(0);
    std::vector<std::uint8_t> wrongType = valid;
    wrongType[0] = 3;
    std::vector<std::uint8_t> longName = FakePingResponder::Reply(std::string(40, 'x'), 2003);
    longName[39] = 'x';  // no terminator on the wire
    std::vector<std::vector<std::uint8_t>> junk = {short39, long41, FakePingResponder::Reply("Townhouse", 2004, 3), wrongType};

    responder.SetAnswers(junk);
    EXPECT_EQ(PingAnswered("Townhouse"), 0);
    EXPECT_EQ(found.address, 0u);

    junk.push_back(longName);
    junk.push_back(valid);
    responder.SetAnswers(junk);
    clock.Advance(501);  // a new request goes out only 500 ms after the last one
    ASSERT_EQ(PingAnswered("Townhouse"), 1);
    EXPECT_EQ(platform::HostPort(found), 2002);
    EXPECT_TRUE(status.Has("Ping From 127.0.0.1 " + std::string(27, 'x')));
}

TEST_F(Discovery, RequestsAreSpacedByHalfASecond) {
    ASSERT_EQ(socket.Ping(found, "Townhouse", &status), 0);  // nobody answers
    ASSERT_TRUE(responder.WaitForPings(1));
    clock.Advance(500);
    EXPECT_EQ(socket.Ping(found, "Townhouse", &status), 0);  // listens again, sends nothing
    clock.Advance(1);
    EXPECT_EQ(socket.Ping(found, "Townhouse", &status), 0);
    ASSERT_TRUE(responder.WaitForPings(2));
    EXPECT_EQ(responder.Pings(), 2);
}

TEST_F(Discovery, AFailedBroadcastFallsBackToThisMachine) {
    socket.SetPingTarget(platform::MakeSocketAddress(127, 0, 0, 1, 0));  // port 0: the send is refused
    socket.SetBasePort(8080);
    ASSERT_EQ(socket.Ping(found, "Townhouse", &status), 1);
    EXPECT_EQ(found.address, platform::MakeSocketAddress(127, 0, 0, 1, 0).address);
    EXPECT_EQ(platform::HostPort(found), 8080);
    EXPECT_EQ(status.lines, (std::vector<std::string>{"Error sending ping packet"}));
}

TEST_F(Discovery, ConnectByPingLinksToTheFoundControllerWithTheAnonymousLogin) {
    qmtest::FakeController controller;
    responder.SetAnswers({FakePingResponder::Reply("Townhouse", controller.Port())});
    ASSERT_EQ(Answered([&] { return socket.ConnectByPing("Townhouse", &status); }), 1);
    EXPECT_TRUE(controller.WaitForLink());
    EXPECT_TRUE(controller.WaitForRecord(CQMSocket::kMsgLogin));
}

TEST_F(Discovery, InLoginModeConnectByPingMakesNoSearch) {
    LoginModeOwner owner;
    socket.SetOwner(&owner);
    responder.SetAnswers({FakePingResponder::Reply("Townhouse", 2002)});
    EXPECT_EQ(socket.ConnectByPing("Townhouse", &status), 0);
    EXPECT_TRUE(status.lines.empty());
    EXPECT_EQ(responder.Pings(), 0);
}

}  // namespace
