// Pictures fetched whole from a web server: redirects up to five, the size cap, the addresses
// refused, and the query encoding of the network services.
#include <gtest/gtest.h>

#include <string>

#include "common/memoryfile.h"
#include "tests/support/fakehttpserver.h"
#include "varkel/audio/getcdart.h"

namespace {

qmtest::FakeHttpServer::Reply Answer(const std::string& head, const std::string& body = "") {
    qmtest::FakeHttpServer::Reply reply;
    reply.bytes = head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return reply;
}

std::string Moved(const std::string& to) { return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\n"; }

TEST(GetCDArtTest, RedirectsAreFollowedUpToFive) {
    qmtest::FakeHttpServer server(9);
    const std::string picture(3000, '\xD8');
    server.On("GET /art.jpg HTTP/1.0", Answer("HTTP/1.1 200 OK\r\n", picture));
    for (int i = 1; i <= 6; ++i)
        server.On("GET /hop" + std::to_string(i) + " HTTP/1.0", Answer(Moved(i == 6 ? "/art.jpg" : "/hop" + std::to_string(i + 1))));
    CMemoryFile five;
    ASSERT_EQ(CGetCDArt::GetCoverArtFile("http://" + server.Address() + "/hop2", five, nullptr, nullptr), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(five.GetData()), static_cast<std::size_t>(five.GetLength())), picture);
    CMemoryFile six;
    EXPECT_EQ(CGetCDArt::GetCoverArtFile("http://" + server.Address() + "/hop1", six, nullptr, nullptr), 0);
    EXPECT_EQ(six.GetLength(), 0);
}

TEST(GetCDArtTest, APictureTooLargeAnErrorOrABadAddressGivesNothing) {
    qmtest::FakeHttpServer server(9);
    server.On("GET /big.jpg HTTP/1.0", Answer("HTTP/1.1 200 OK\r\n", std::string(CGetCDArt::kMaxPicture + 1, 'x')));
    server.On("GET /gone.jpg HTTP/1.0", Answer("HTTP/1.1 404 Not Found\r\n", "no"));
    for (const std::string& url : {"http://" + server.Address() + "/big.jpg", "http://" + server.Address() + "/gone.jpg",
                                   "ftp://" + server.Address() + "/art.jpg", "http://" + server.Address() + "/a\r\nX: y"}) {
        CMemoryFile file;
        EXPECT_EQ(CGetCDArt::GetCoverArtFile(url, file, nullptr, nullptr), 0) << url;
    }
}

TEST(GetCDArtTest, URLEncodeKeepsTheUnreservedCharacters) {
    EXPECT_EQ(CGetCDArt::URLEncode("two words", 1), "two+words");
    EXPECT_EQ(CGetCDArt::URLEncode("two words", 0), "two%20words");
    EXPECT_EQ(CGetCDArt::URLEncode("a-b_c.d~e&f=g/h\xE9", 1), "a-b_c.d~e%26f%3Dg%2Fh%E9");
}

}  // namespace
