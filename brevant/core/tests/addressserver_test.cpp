/*
 * Runs CQMServer::LookupAddress against a fake address server on the loopback host. Most tests
 * give the fake a reply or silence it, call the lookup, and then check the return value, the
 * address and challenge it filled in, and the status lines it logged. The fixture holds these
 * results, so a test must set the reply before it calls Lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/core/panelservicelink.h"
#include "brevant/core/tests/remoteservicefixture.h"
#include "common/qmserver.h"
#include "platform/clock.h"
#include "tests/support/fakeaddressserver.h"

namespace {

using remotetest::StatusLog;

// Counted from one, field 2 is the system name, 4 and 5 are the public address and port, 6 and 7
// the alternative pair, and 8 the challenge.
constexpr char kData[] = "7|Home|x|10.1.2.3|4567|192.168.0.9|80|chal-of-day";

class AddressServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake server's port is known once the fixture's members exist, so the settings are
        // made here, before a lookup can read them.
        remotetest::UseLoopbackServiceHost(addressServer.Port(), remotetest::ClosedPort());
        server.SetServiceLink(&link);
    }

    int Lookup(int alternative = 0, const char* name = "Home") {
        return server.LookupAddress(&log, CQMString(name), alternative, address, challenge);
    }

    qmtest::TempRoot root;
    qmtest::FakeAddressServer addressServer;
    // Declared before server, so it is destroyed after the server it was handed to.
    CPanelServiceLink link;
    CQMServer server;
    StatusLog log;
    platform::SocketAddress address;
    CQMString challenge;
};

TEST_F(AddressServerTest, PostsTheSystemNameAndReadsTheEightFields) {
    addressServer.SetReply(qmtest::AddressReply(kData));
    ASSERT_EQ(Lookup(), 1);
    std::string request;
    ASSERT_TRUE(addressServer.WaitForRequest(&request));
    // The whole request is compared, so header order and line ends count too. The length 13 is
    // "USERNAME=" with 9 characters plus "Home" with 4.
    EXPECT_EQ(request,
              "POST /cgi-bin/getaddr.pl HTTP/1.0\r\nUser-Agent: Quillmont\r\nHost: 127.0.0.1\r\n"
              "Content-Length: 13\r\nCache-Control: no-cache\r\n\r\nUSERNAME=Home");
    // Port 0 is a filler here, because the address part alone is compared.
    EXPECT_EQ(address.address, platform::MakeSocketAddress(10, 1, 2, 3, 0).address);
    EXPECT_EQ(platform::HostPort(address), 4567);
    EXPECT_EQ(remotetest::Text(challenge), "chal-of-day");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Connecting to Address Server...", "Connected to Address Server OK",
                                                    "Waiting from response from Address Server...",
                                                    "Found system at: 10.1.2.3:4567 Challenge: chal-of-day",
                                                    "Found system OK"}));
}

TEST_F(AddressServerTest, TheAlternativePairIsFieldsSixAndSeven) {
    addressServer.SetReply(qmtest::AddressReply(kData));
    ASSERT_EQ(Lookup(1), 1);
    EXPECT_EQ(address.address, platform::MakeSocketAddress(192, 168, 0, 9, 0).address);
    EXPECT_EQ(platform::HostPort(address), 80);
}

TEST_F(AddressServerTest, AnotherSystemsNameMeansThePublicPortIsClosed) {
    addressServer.SetReply(qmtest::AddressReply(kData));
    EXPECT_EQ(Lookup(0, "home"), 0);  // names compare case-sensitively
    EXPECT_TRUE(log.Has("Public Port Closed"));
    EXPECT_EQ(log.lines.back(), "Done");
    EXPECT_EQ(address.address, 0u);
}

TEST_F(AddressServerTest, AReplyWithoutSuccessShowsItsFirst40Characters) {
    // The 40 characters run past the status line: 22 for it, 2 for the line end, and then 16 of
    // the next header, up to "Content-Type: te".
    std::string reply = "HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\n\r\nno such page";
    addressServer.SetReply(reply);
    EXPECT_EQ(Lookup(), 0);
    EXPECT_TRUE(remotetest::InOrder(log.lines, {"Error, Returned:", reply.substr(0, 40), "Done"}));
}

// Answers that are not what the server promises are refused before anything of them is used.
TEST_F(AddressServerTest, MalformedDataIsRefused) {
    struct Case {
        std::string reply;
        const char* status;
    };
    // Covers a reply without a body, seven fields instead of eight, ports 0, 65536 and "45x", an
    // address of three parts and a host name in place of an address. The last reply is not split
    // into fields at all and counts as a closed port, not as bad data.
    const Case cases[] = {
        {"HTTP/1.0 200 OK", "Error: Cant find data"},
        {qmtest::AddressReply("7|Home|x|10.1.2.3|4567|192.168.0.9|80"), "Error: Bad data from Address Server"},
        {qmtest::AddressReply("7|Home|x|10.1.2.3|0|192.168.0.9|80|c"), "Error: Bad data from Address Server"},
        {qmtest::AddressReply("7|Home|x|10.1.2.3|65536|192.168.0.9|80|c"), "Error: Bad data from Address Server"},
        {qmtest::AddressReply("7|Home|x|10.1.2.3|45x|192.168.0.9|80|c"), "Error: Bad data from Address Server"},
        {qmtest::AddressReply("7|Home|x|10.1.2|4567|192.168.0.9|80|c"), "Error: Bad data from Address Server"},
        {qmtest::AddressReply("7|Home|x|my.host.name|4567|192.168.0.9|80|c"), "Error: Bad data from Address Server"},
        {qmtest::AddressReply("Home-------"), "Public Port Closed"},
    };
    for (const Case& c : cases) {
        addressServer.SetReply(c.reply);
        // Several cases expect the same status, so a line left from an earlier case would let a
        // later one pass wrongly.
        log.lines.clear();
        EXPECT_EQ(Lookup(), 0) << c.reply;
        EXPECT_TRUE(log.Has(c.status)) << c.reply;
        // The test does not clear address itself, so 0 shows that the refused reply left nothing
        // in it.
        EXPECT_EQ(address.address, 0u) << c.reply;
    }
}

TEST_F(AddressServerTest, ASilentServerTimesOutAfter30Seconds) {
    platform::FakeClock clock;
    addressServer.GoSilent();
    // Taken after the fake clock is in place, so both tick readings come from the same clock.
    std::uint32_t start = platform::TickCount();
    {
        servertest::ClockTicker ticker(clock, 500);
        EXPECT_EQ(Lookup(), 0);
    }
    EXPECT_GE(platform::TickCount() - start, 30000u);
    EXPECT_TRUE(remotetest::InOrder(log.lines, {"TimeOut Got 0 Bytes", "Error, Returned:", "", "Done"}));
}

TEST_F(AddressServerTest, TheCallerMayStopTheWait) {
    struct Stopping : StatusLog {
        // Answering 0 asks the lookup to give up; it still has to close its log with "Done".
        int KeepGoing() override { return 0; }
    } stopping;
    addressServer.GoSilent();
    EXPECT_EQ(server.LookupAddress(&stopping, CQMString("Home"), 0, address, challenge), 0);
    EXPECT_EQ(stopping.lines.back(), "Done");
}

TEST_F(AddressServerTest, NoServerNoLookup) {
    // Replaces the port chosen in SetUp, so the connection itself fails and the error, not "Done",
    // is the last status.
    remotetest::SetPortSetting("AddressServerPort", remotetest::ClosedPort());
    EXPECT_EQ(Lookup(), 0);
    EXPECT_EQ(log.lines.back(), "ERROR: Cannot connect to Address Server");
}

}  // namespace
