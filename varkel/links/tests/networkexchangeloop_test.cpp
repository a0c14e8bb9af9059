// A component that is its own network link and talks to its device's web interface one exchange
// per connection: the request bytes, which reply goes where, the link states and the counts.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fakehttpserver.h"
#include "varkel/links/networkbridge.h"
#include "varkel/links/networkexchangeloop.h"

namespace {

using qmtest::FakeHttpServer;

// sizeof counts the terminating NUL too, so the request is 25 bytes on the wire: 20 for the line,
// 4 for the two line ends and 1 for the NUL.
constexpr char kStatus[] = "GET apigetstatus.asp\r\n\r\n";
// The request's first line without its line end, which is how the fake server looks up the reply
// to give. It must stay equal to the start of kStatus.
constexpr char kStatusLine[] = "GET apigetstatus.asp";

// Stands in for a driver: it supplies the requests, and keeps replies and link notifications in
// the order they came, so a test can compare whole sequences. The prefix put before a reply shows
// which of the two response handlers got it.
class CWebDevice : public CNetworkExchangeLoop {
public:
    CWebDevice() : CNetworkExchangeLoop(128, 5000, CQMString("Web device"), 80) {}

    int HasCommand() override { return commands.empty() ? 0 : 1; }
    // Takes the front command without a check, so it may run only after HasCommand gave nonzero.
    // The command leaves the queue before the send, so a failed send does not put it back.
    int ProcessCommand(int socket) override {
        const std::string request = "GET apicmd.asp?cmd=" + commands.front() + "\r\n\r\n";
        commands.pop_front();
        // The added 1 sends the string's NUL as well, as sizeof does for the status query.
        return QMSendDevice(socket, request.c_str(), static_cast<int>(request.size()) + 1);
    }
    int ProcessStatusQuery(int socket) override { return QMSendDevice(socket, kStatus, sizeof kStatus); }
    int ProcessCommandResponse(const char* data, int n) override {
        replies.push_back("command:" + std::string(data, static_cast<std::size_t>(n)));
        return 1;
    }
    int ProcessStatusResponse(const char* data, int n) override {
        // The terminator lies just past the n counted bytes. A handler may therefore treat the
        // data as text, though n does not include it.
        EXPECT_EQ(data[n], '\0');
        replies.push_back("status:" + std::string(data, static_cast<std::size_t>(n)));
        return 1;
    }
    void Connecting() override { heard.push_back("Connecting"); }
    void ConnectionError() override { heard.push_back("ConnectionError"); }
    void Connected(int connected) override { heard.push_back("Connected(" + std::to_string(connected) + ")"); }

    std::deque<std::string> commands;
    std::vector<std::string> replies;
    std::vector<std::string> heard;
};

class NetworkExchangeLoopTest : public testing::Test {
protected:
    // The server must be listening before its host and port are read for the bridge. Device and
    // bridge then point at one another, and RunExchange needs both links set.
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        bridge = std::make_unique<CNetworkBridge>(1, 0, &device, CHouseTcp{server.Host(), server.Port()});
        device.SetBridge(bridge.get());
    }
    void Reply(const char* line, const std::string& bytes, bool close = false, bool closeWithoutReply = false) {
        FakeHttpServer::Reply reply;
        reply.bytes = bytes;
        reply.close = close;
        reply.closeWithoutReply = closeWithoutReply;
        server.On(line, reply);
    }

    // The order matters: members are destroyed from the last to the first, so the bridge goes
    // while the device and the server it was built on still exist.
    FakeHttpServer server;
    CWebDevice device;
    std::unique_ptr<CNetworkBridge> bridge;
};

// The stated length 7 is exactly that of State=1. With another number the reader would stop too
// early or wait for bytes that never come.
const char kOK[] = "HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\nState=1";

TEST_F(NetworkExchangeLoopTest, WithoutACommandTheStatusQueryGoesAndItsReplyIsHandedOn) {
    Reply(kStatusLine, kOK);  // the link stays open: the reply ends by its length
    EXPECT_EQ(device.Port(), server.Port());  // the house's port holds over the device's own
    ASSERT_EQ(device.RunExchange(), 1);
    std::string request;
    ASSERT_TRUE(server.WaitForRequest(&request));
    EXPECT_EQ(request, std::string(kStatus, sizeof kStatus));  // with its NUL
    EXPECT_EQ(device.replies, std::vector<std::string>{std::string("status:") + kOK});
    // The whole life of one exchange: the attempt, the open link, and the close that the loop
    // reports by itself once the reply is handled.
    EXPECT_EQ(device.heard, (std::vector<std::string>{"Connecting", "Connected(1)", "Connected(0)"}));
    EXPECT_EQ(device.LinkState(), CGeneralCommThread::kClosed);
    const CGeneralCommThread::Statistics counts = bridge->GetStatistics();
    EXPECT_EQ(counts.nConnectionAttempts, 1);
    EXPECT_EQ(counts.nSends, 1);
    EXPECT_EQ(counts.nBytesSent, static_cast<int>(sizeof kStatus));
    EXPECT_EQ(counts.nReceives, 1);
    // The reply was stored from a C string, so its NUL is not sent and strlen is the right count
    // here, unlike sizeof for the request.
    EXPECT_EQ(counts.nBytesReceived, static_cast<int>(std::strlen(kOK)));
}

TEST_F(NetworkExchangeLoopTest, APendingCommandGoesInsteadAndItsReplyIsTheCommands) {
    Reply("GET apicmd.asp?cmd=Play", "HTTP/1.0 200 OK\r\n\r\n", true);  // no length: the close ends it
    device.commands.push_back("Play");
    ASSERT_EQ(device.RunExchange(), 1);
    EXPECT_EQ(device.replies, std::vector<std::string>{"command:HTTP/1.0 200 OK\r\n\r\n"});
    EXPECT_TRUE(device.commands.empty());
}

TEST_F(NetworkExchangeLoopTest, ARefusedConnectionAndAClosedExchangeFailWithTheirLinkStates) {
    // The server takes the request and closes without a byte. The connection itself succeeded, so
    // this counts as a receive error and not as a connection failure.
    Reply(kStatusLine, "", false, true);
    EXPECT_EQ(device.RunExchange(), 0);
    EXPECT_EQ(device.LinkState(), CGeneralCommThread::kLinkError);
    EXPECT_EQ(bridge->GetStatistics().nReceiveErrors, 1);
    EXPECT_TRUE(device.replies.empty());

    device.SetHouseAddress(server.Host(), 1);  // nothing listens there
    // Forgets the notifications of the first exchange, so the comparison below sees the refused
    // attempt alone.
    device.heard.clear();
    EXPECT_EQ(device.RunExchange(), 0);
    EXPECT_EQ(device.LinkState(), CGeneralCommThread::kConnectFailed);
    EXPECT_EQ(device.heard, (std::vector<std::string>{"Connecting", "ConnectionError"}));
    // One and not two, because the first exchange did connect.
    EXPECT_EQ(bridge->GetStatistics().nConnectionFailures, 1);
    EXPECT_EQ(device.Connect(), -1);
}

TEST(ReadyToSend, AConnectedSocketTakesBytesAndNoSocketDoesNot) {
    FakeHttpServer server;
    CWebDevice device;
    CNetworkBridge bridge(1, 0, &device, CHouseTcp{server.Host(), server.Port()});
    device.SetBridge(&bridge);
    const int socket = device.Connect();
    ASSERT_GE(socket, 0);
    EXPECT_EQ(ReadyToSend(socket), 1);
    EXPECT_EQ(ReadyToSend(-1), 0);
    // Connect was called directly, outside RunExchange, so the test has to close the socket
    // itself.
    device.EndConnection(socket);
}

}  // namespace
