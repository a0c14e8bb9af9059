// One HTTP exchange of the media drivers against a scripted web server: where the reply ends, what
// a lying, cut, silent or oversized reply gives, and the page's line readers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/clock.h"
#include "platform/socket.h"
#include "platform/tcpsocket.h"
#include "tests/support/fakehttpserver.h"
#include "varkel/links/httpexchange.h"

namespace {

using qmtest::FakeHttpServer;

constexpr char kRequest[] = "GET /shared/artists.php HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n";
constexpr char kRequestLine[] = "GET /shared/artists.php HTTP/1.1";

class HTTPExchangeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        HTTPSettings() = CHTTPSettings{};
    }
    void TearDown() override { HTTPSettings() = CHTTPSettings{}; }

    void Reply(const std::string& bytes, bool close = false, int cutAfter = -1) {
        FakeHttpServer::Reply reply;
        reply.bytes = bytes;
        reply.close = close;
        reply.cutAfter = cutAfter;
        server.On(kRequestLine, reply);
    }
    std::unique_ptr<CHTMLPage> Exchange(const char* endText = nullptr, int port = 1) {
        return std::unique_ptr<CHTMLPage>(DoHTTPExchange(CQMString(server.Address().c_str()), kRequest, endText, 3, port));
    }
    static std::string Text(const CHTMLPage& page) { return std::string(page.Data(), static_cast<std::size_t>(page.NBytes())); }
    // An exchange on its own thread that only ends on the clock: the test moves the clock in steps
    // of ms until it has.
    std::unique_ptr<CHTMLPage> ExchangeUntilTimedOut(std::uint32_t ms) {
        std::atomic<bool> done{false};
        std::unique_ptr<CHTMLPage> page;
        std::thread exchange([&] {
            page = Exchange();
            done = true;
        });
        EXPECT_TRUE(server.WaitForRequest(nullptr));
        while (!done.load()) {
            clock.Advance(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        exchange.join();
        return page;
    }

    platform::FakeClock clock;
    FakeHttpServer server;
};

TEST_F(HTTPExchangeTest, TheRequestGoesOutAsGivenAndTheReplyEndsAtTheEndTextOnAKeptOpenLink) {
    Reply("HTTP/1.1 200 OK\r\n\r\n<Tree><Item/></Tree>\r\n");
    auto page = Exchange("</Tree>", 80);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(*page).find("HTTP/1.1 200 OK"), 0u);
    EXPECT_NE(Text(*page).find("</Tree>"), std::string::npos);
    std::string request;
    ASSERT_TRUE(server.WaitForRequest(&request));
    EXPECT_EQ(request, std::string(kRequest, sizeof kRequest));  // with its NUL
}

TEST_F(HTTPExchangeTest, AReplyEndsWithItsContentLengthOnAKeptOpenLinkOrWhenTheServerCloses) {
    struct Case {
        const char* bytes;
        bool close;
        int cutAfter;
        const char* page;
    };
    for (const Case& c : {Case{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, -1, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"},
                          Case{"HTTP/1.0 200 OK\r\n\r\nall of it", true, -1, "HTTP/1.0 200 OK\r\n\r\nall of it"},
                          Case{"HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nshort", true, -1, "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nshort"},
                          Case{"HTTP/1.1 200 OK\r\nContent-", false, 12, "HTTP/1.1 200"}}) {
        SCOPED_TRACE(c.bytes);
        Reply(c.bytes, c.close, c.cutAfter);
        auto page = Exchange();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(*page), c.page);
    }
}

TEST_F(HTTPExchangeTest, ASilentServerGivesNoPageOnceTheWaitHasPassedOnTheClock) {
    FakeHttpServer::Reply silent;
    silent.silent = true;
    server.On(kRequestLine, silent);
    EXPECT_EQ(ExchangeUntilTimedOut(1000), nullptr);

    FakeHttpServer::Reply lying;
    lying.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nfew";
    server.On(kRequestLine, lying);
    auto page = ExchangeUntilTimedOut(1000);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(*page), lying.bytes);
}

TEST_F(HTTPExchangeTest, ACloseWithoutReplyGivesNoPageAndALongReplyIsCutAtTheCap) {
    FakeHttpServer::Reply none;
    none.closeWithoutReply = true;
    server.On(kRequestLine, none);
    EXPECT_EQ(Exchange(), nullptr);

    HTTPSettings().maxPageBytes = 100;
    Reply("HTTP/1.1 200 OK\r\n\r\n" + std::string(1000, 'x'), true);
    auto page = Exchange();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->NBytes(), 100);
}

// A chunked body ends at its last chunk and trailer on a link kept open, and comes joined after
// the header; sent in pieces it is waited for; a size line that is no number is read to the close.
TEST_F(HTTPExchangeTest, AChunkedReplyEndsAtItsLastChunkAndComesJoined) {
    const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case {
        std::string body;
        const char* data;
    };
    for (const Case& c : {Case{"5\r\nhello\r\n7;ext=1\r\n, world\r\n0\r\n\r\n", "hello, world"},
                          Case{"A\r\n0123456789\r\n0\r\nExpires: 0\r\n\r\n", "0123456789"},
                          Case{"0\r\n\r\n", ""}}) {
        SCOPED_TRACE(c.body);
        Reply(head + c.body);
        auto page = Exchange();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(*page), head + c.data);
    }
    // The last chunk comes in a later piece: the reply does not end before it.
    FakeHttpServer::Reply first;
    first.bytes = head + "3\r\nabc\r\n";
    first.stream = [sent = false](std::string* part) mutable {
        if (sent) return false;
        *part = "0\r\n\r\n";
        sent = true;
        return true;
    };
    server.On(kRequestLine, first);
    auto page = Exchange();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(*page), head + "abc");

    Reply(head + "zz\r\nabc\r\n0\r\n\r\n", true);
    page = Exchange();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(*page), head + "zz\r\nabc\r\n0\r\n\r\n") << "a damaged body stays as it came";
}

// The connection attempt of a thread that may be asked to end: to a listening host, to a closed
// port, and with the stop already asked.
TEST_F(HTTPExchangeTest, AsyncConnectReachesAListenerAndGivesUpWhenRefusedOrStopped) {
    platform::SocketAddress address;
    ASSERT_TRUE(platform::ResolveHostName(server.Host().c_str(), address));
    address.port = platform::NetworkOrder16(server.Port());
    std::atomic<bool> stop{false};
    int socket = platform::OpenStreamSocket();
    EXPECT_TRUE(AsyncConnect(socket, address, &stop, 2000));
    const std::string ping = "GET /shared/artists.php HTTP/1.1\r\n\r\n";
    EXPECT_EQ(platform::SocketSend(socket, ping.data(), static_cast<int>(ping.size())), static_cast<int>(ping.size()));
    EXPECT_TRUE(server.WaitForRequest(nullptr));
    platform::SocketClose(socket);

    stop = true;
    socket = platform::OpenStreamSocket();
    EXPECT_FALSE(AsyncConnect(socket, address, &stop, 2000));
    platform::SocketClose(socket);

    platform::TcpListener closed;
    ASSERT_TRUE(closed.Listen());
    platform::SocketAddress refused = platform::MakeSocketAddress(127, 0, 0, 1, static_cast<std::uint16_t>(closed.Port()));
    closed.Close();
    socket = platform::OpenStreamSocket();
    EXPECT_FALSE(AsyncConnect(socket, refused, nullptr, 2000));
    platform::SocketClose(socket);
    EXPECT_FALSE(AsyncConnect(-1, address, nullptr, 10));
}

TEST_F(HTTPExchangeTest, ThePortOfTheAddressTextWinsOverTheOneGiven) {
    FakeHttpServer other(3);
    ASSERT_TRUE(other.Listening());
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK";
    other.On("GET /", reply, true);
    std::unique_ptr<CHTMLPage> page(DoHTTPExchange(CQMString(other.Address().c_str()), kRequest, nullptr, 3, server.Port()));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(Text(*page).find("OK"), std::string::npos);
    EXPECT_EQ(DoHTTPExchange(CQMString("127.0.0.3"), kRequest, nullptr, 3, 0), nullptr);
    EXPECT_EQ(DoHTTPExchange(CQMString("127.0.0.3:x"), kRequest, nullptr, 3, other.Port()), nullptr);
}

// On a link already open: the reply is read through its end text and what follows stays on the
// socket for the link's own reader; no NUL follows the request.
TEST_F(HTTPExchangeTest, OnAnOpenLinkTheReplyEndsAtItsEndTextAndTheRestStaysOnTheSocket) {
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: x\r\n\r\n";
    reply.stream = [sent = false](std::string* part) mutable {
        if (!sent) *part = "stream bytes";
        sent = true;
        return true;
    };
    server.On(kRequestLine, reply);
    const int socket = platform::TcpConnect(server.Host(), server.Port(), 5000);
    ASSERT_GE(socket, 0);
    std::unique_ptr<CHTMLPage> page(DoHTTPExchangeSocket(socket, kRequest, "\r\n\r\n", 3));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(*page), reply.bytes);
    std::string request;
    ASSERT_TRUE(server.WaitForRequest(&request));
    EXPECT_EQ(request, kRequest);
    std::string rest;
    char bytes[64];
    for (int i = 0; i < 5000 && rest.size() < 12; ++i) {
        const int n = platform::SocketRecv(socket, bytes, sizeof bytes);
        if (n > 0) rest.append(bytes, static_cast<std::size_t>(n));
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(rest, "stream bytes");
    platform::SocketClose(socket);
}

TEST(HTMLPageTest, TheLineReadersWalkAPageFromTheirCursor) {
    const CHTMLPage page("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n<column name=\"Artist\">\r\nA\r\nlast");
    int position = 0;
    CQMString line;
    ASSERT_TRUE(page.FindNextLineContaining("Content-Length:", line, position));
    EXPECT_EQ(line, CQMString("Content-Length: 12"));
    ASSERT_TRUE(page.GetNextLine(line, position));
    EXPECT_EQ(line, CQMString(""));
    ASSERT_TRUE(page.FindNextLineContaining("name=", line, position));
    EXPECT_EQ(line, CQMString("<column name=\"Artist\">"));
    const int after = position;
    EXPECT_FALSE(page.FindNextLineContaining("Content-Length:", line, position));
    EXPECT_EQ(position, after);
    ASSERT_TRUE(page.GetNextLine(line, position));
    EXPECT_EQ(line, CQMString("A"));
    ASSERT_TRUE(page.GetNextLine(line, position));
    EXPECT_EQ(line, CQMString("last"));
    EXPECT_FALSE(page.GetNextLine(line, position));
    int outside = 1000;
    EXPECT_FALSE(page.GetNextLine(line, outside));
    EXPECT_FALSE(page.FindNextLineContaining("A", line, outside));
}

TEST(HTMLPageTest, TheReplyEndIsFoundByEndTextOrContentLength) {
    EXPECT_TRUE(HTTPFindEOF("HTTP/1.1 200 OK\r\n\r\n</Tree>", "</Tree>"));
    EXPECT_FALSE(HTTPFindEOF("HTTP/1.1 200 OK\r\n\r\n<Tree>", "</Tree>"));
    EXPECT_TRUE(HTTPFindEOF("HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\nOK", nullptr));
    EXPECT_FALSE(HTTPFindEOF("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nOK", nullptr));
    EXPECT_FALSE(HTTPFindEOF("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n", nullptr));
    EXPECT_FALSE(HTTPFindEOF("HTTP/1.1 200 OK\r\nContent-Length: -4\r\n\r\n", nullptr));
    // A chunked body: its own end, never its Content-Length.
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\nContent-Length: 2\r\n\r\n";
    EXPECT_FALSE(HTTPFindEOF(chunked + "2\r\nOK", nullptr));
    EXPECT_FALSE(HTTPFindEOF(chunked + "2\r\nOK\r\n0\r\n", nullptr));
    EXPECT_TRUE(HTTPFindEOF(chunked + "2\r\nOK\r\n0\r\n\r\n", nullptr));
    EXPECT_FALSE(HTTPFindEOF(chunked + "2\r\nOKX\r\n0\r\n\r\n", nullptr)) << "a chunk longer than its size";
    EXPECT_FALSE(HTTPFindEOF(chunked + "FFFFFFFFF\r\n", nullptr));
}

}  // namespace
