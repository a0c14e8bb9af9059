// The readers of the network music service's answers and the login form's encoding.
#include <gtest/gtest.h>

#include "common/safeurl.h"
#include "drivers/logitechdrv/squeezereplies.h"

namespace {

using namespace squeezereplies;

TEST(SqueezeRepliesTest, LoginCookieIsTheValueUpToItsAttributes) {
    struct Case {
        std::string reply;
        bool found;
        std::string cookie;
    };
    for (const Case& c : {Case{"HTTP/1.1 302 Found\r\nSet-Cookie:   sid=A1; Path=/\r\n\r\n", true, "sid=A1"},
                          Case{"HTTP/1.1 302 Found\r\nSet-Cookie: sid=B2\r\nX: y\r\n\r\n", true, "sid=B2"},
                          Case{"HTTP/1.1 302 Found\r\nSet-Cookie: sid=C3", true, "sid=C3"},
                          Case{"HTTP/1.1 200 OK\r\nSet-Cookie: sid=D4\r\n\r\n", false, ""},
                          Case{"HTTP/1.1 302 Found\r\nLocation: /\r\n\r\n", false, ""}}) {
        std::string cookie;
        EXPECT_EQ(LoginCookie(c.reply, cookie), c.found) << c.reply;
        if (c.found) {
            EXPECT_EQ(cookie, c.cookie);
        }
    }
}

TEST(SqueezeRepliesTest, FormValuesCannotAddFields) {
    EXPECT_EQ(FormValue("a b&c=d+e#f%g"), "a+b%26c%3Dd%2Be%23f%25g");
    EXPECT_EQ(FormValue("owner@example.net"), "owner@example.net");
    EXPECT_EQ(FormValue(std::string("\r\n\xE9", 3)), "%0D%0A%E9");
}

TEST(SqueezeRepliesTest, FieldsOfTheJSONAnswers) {
    const std::string reply = R"({"mediaUrl":"10.0.0.9/media/t.mp3","format":"MP3","track":{"trackId":"Tra.9"}})";
    std::string value;
    ASSERT_TRUE(PlaybackField(reply, "mediaUrl", value));
    EXPECT_EQ(value, "10.0.0.9/media/t.mp3");
    ASSERT_TRUE(PlaybackField(reply, "trackId", value));
    EXPECT_EQ(value, "Tra.9");
    EXPECT_FALSE(PlaybackField(reply, "bitrate", value));
    EXPECT_FALSE(PlaybackField(R"("format")", "format", value)) << "no colon after the name";
    ASSERT_TRUE(JSONField(reply, "format", value));
    EXPECT_EQ(CleanField(value), "MP3");
    ASSERT_TRUE(JSONField(R"({"secs":["210"]})", "secs", value));
    EXPECT_EQ(CleanField(value), "210");
    ASSERT_TRUE(JSONField(R"({"name":"cut)", "name", value)) << "a value up to the end";
    EXPECT_EQ(value, "\"cut");
    EXPECT_FALSE(JSONField(reply, "name", value));
    ASSERT_TRUE(AlbumArtURL(R"({"albumArt":"http://a/b.jpg"})", value));
    EXPECT_EQ(value, "http://a/b.jpg");
    EXPECT_FALSE(AlbumArtURL(R"({"albumArt":"http://a/b.jpg)", value));
}

TEST(SqueezeRepliesTest, AddressesWithBreaksOrSpacesAreRefused) {
    EXPECT_TRUE(IsSafeURL("/api/t?trackId=1&x=2"));
    for (const char* bad : {"/api/t\r\nX: y", "/api/a b", "/api/\t", "/api/\x7F"}) EXPECT_FALSE(IsSafeURL(bad)) << bad;
}

}  // namespace
