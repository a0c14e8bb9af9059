#include "brevant/core/discoveryservicemgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brevant/core/tests/remoteservicefixture.h"
#include "platform/clock.h"
#include "tests/support/fakediscoveryservice.h"

namespace {

using remotetest::kLoopback;
using remotetest::StatusLog;
using remotetest::Text;

class DiscoveryServiceMgrTest : public ::testing::Test {
protected:
    void TearDown() override { CDiscoveryServiceMgr::DeleteInstance(); }

    void Answer(qmtest::WireRecord answer) {
        service.Expect(18003, [answer](const qmtest::WireRecord&) { return std::vector<qmtest::WireRecord>{answer}; });
    }
    int Request(std::uint16_t port = 0) {
        return CDiscoveryServiceMgr::RequestRemoteConnection(CQMString("Home"), CQMString("Home"), kLoopback,
                                                             port ? port : service.Port(), &log);
    }
    std::string Error() { return Text(CDiscoveryServiceMgr::LastError()); }

    qmtest::TempRoot root;
    qmtest::FakeDiscoveryService service;
    StatusLog log;
};

TEST_F(DiscoveryServiceMgrTest, AsksForTheSystemAndKeepsTheAnswer) {
    Answer(qmtest::DiscoveryAnswer(true, "203.0.113.7", 4567, true, false));
    ASSERT_EQ(Request(), 1) << Error();
    qmtest::WireRecord request;
    ASSERT_TRUE(service.WaitForRecord(18003, &request));
    EXPECT_EQ(request.senderId, 0);
    EXPECT_EQ(qmtest::ParseDiscoveryRequest(request), std::make_optional(std::make_pair(std::string("Home"), std::string("Home"))));
    CDiscoveryServiceMgr* answer = CDiscoveryServiceMgr::Instance();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Text(answer->Address()), "203.0.113.7");
    EXPECT_EQ(answer->Port(), 4567);
    EXPECT_EQ(answer->PublicPortOpen(), 1);
    EXPECT_EQ(answer->RelayMode(), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Connecting to Discovery Service...", "Connected.",
                                                    "Sending GATEWAY remote connection request...",
                                                    "Remote connection authorized.", "Found system at 203.0.113.7:4567."}));
}

TEST_F(DiscoveryServiceMgrTest, AClosedPublicPortAndRelayModeAreShown) {
    Answer(qmtest::DiscoveryAnswer(true, "203.0.113.7", -2, false, true));
    ASSERT_EQ(Request(), 1) << Error();
    EXPECT_EQ(CDiscoveryServiceMgr::Instance()->Port(), 65534);  // the port travels as 16 bits
    std::vector<std::string> tail(log.lines.end() - 3, log.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Found system at 203.0.113.7:65534.", "Public port closed.",
                                               "Relay mode is ON."}));
}

TEST_F(DiscoveryServiceMgrTest, RefusalsAndStrangeAnswersBecomeTheErrorText) {
    struct Case {
        qmtest::WireRecord answer;
        std::string error;
    };
    qmtest::WireRecord truncated = qmtest::DiscoveryAnswer(true, "203.0.113.7", 4567, true, false);
    truncated.data.pop_back();
    const Case cases[] = {
        {qmtest::DiscoveryAnswer(false, "", 0, false, false), "Gateway not found"},
        {qmtest::DiscoveryError("System Home is not registered"), "System Home is not registered"},
        {{0, 18001, {}}, "Unrecognized response (18001)"},
        {{0, 18000, {}}, "Unrecognized response (18000)"},
        {{0, 18004, {}}, "Bad response from Discovery Service"},
        {truncated, "Bad response from Discovery Service"},
        {qmtest::DiscoveryAnswer(true, "203.0.113.7", 0, true, false), "Bad response from Discovery Service"},
        {qmtest::DiscoveryAnswer(true, "gateway.example", 4567, true, false), "Bad response from Discovery Service"},
    };
    for (const Case& c : cases) {
        Answer(c.answer);
        log.lines.clear();
        EXPECT_EQ(Request(), 0) << c.error;
        EXPECT_EQ(Error(), c.error);
        EXPECT_EQ(log.lines.back(), "ERROR: " + c.error);
        CDiscoveryServiceMgr::DeleteInstance();
        EXPECT_TRUE(service.WaitForClientClose());
    }
}

// An instance whose connect failed is no link: asking again must not answer "Connected.".
TEST_F(DiscoveryServiceMgrTest, AFailedInstanceIsNotConnected) {
    std::uint16_t closed = remotetest::ClosedPort();
    EXPECT_EQ(CDiscoveryServiceMgr::Connect(kLoopback, closed, &log), 0);
    std::string error = "Cannot connect to Discovery Service. Error #10061 in connect(): Connection refused.";
    EXPECT_EQ(Error(), error);
    EXPECT_EQ(log.lines.back(), "ERROR: " + error);
    log.lines.clear();
    EXPECT_EQ(CDiscoveryServiceMgr::Connect(kLoopback, closed, &log), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ERROR: " + error}));
    EXPECT_EQ(Request(closed), 0);
    CDiscoveryServiceMgr::DeleteInstance();
    EXPECT_EQ(Error(), "No Instance created");
}

TEST_F(DiscoveryServiceMgrTest, AServiceThatNeverAnswersFailsAfter60Seconds) {
    service.GoSilent();
    platform::FakeClock clock;
    servertest::ClockTicker ticker(clock, 200);
    EXPECT_EQ(Request(), 0);
    EXPECT_EQ(Error(), "Communication to Discovery Service failed");
}

}  // namespace
