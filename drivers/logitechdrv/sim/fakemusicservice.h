// Simulated web service: the player vendor's network music service, as its players' music server
// reaches it, on loopback. "POST /user/login" takes the account's form (fields percent-decoded)
// and answers "302 Found" with a session cookie that carries attributes after its value; the OPML
// menu pages of each flavour carry "Set-Cookie" while that login holds and none once it has
// expired; a search page answers behind "{QUERY}"; entries' pictures are JPEGs; "&json=1" asks a
// track's artwork; the playback API gives a track's media URL (one without a path for a track
// whose id starts with "Lost.") and the radio APIs a station's next track. A second server is the
// media host, which serves the MP3 fixture below "/media/".
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fakehttpserver.h"

namespace qmtest {

class FakeMusicService {
public:
    static constexpr const char* kEmail = "owner@example.net";
    // With the characters a form must encode.
    static constexpr const char* kPassword = "p&ss=w rd+1%";
    static constexpr const char* kCookie = "sid=4F2A9C";

    // The service and the media host on 127.0.0.lastByte; port 0 picks free ones. The MP3 the
    // media host serves for every track.
    FakeMusicService(std::uint8_t lastByte, std::uint16_t port, std::uint16_t mediaPort, std::string mp3);
    FakeMusicService(const FakeMusicService&) = delete;
    FakeMusicService& operator=(const FakeMusicService&) = delete;

    bool Listening() const { return m_service.Listening() && m_media.Listening(); }
    // "127.0.0.x:port" of the service (its OPML, login, playback and radio APIs) and of the media host.
    std::string Address() const { return m_service.Address(); }
    std::string MediaAddress() const { return m_media.Address(); }
    FakeHttpServer& Http() { return m_service; }
    FakeHttpServer& Media() { return m_media; }

    // Pages answer without a cookie until the next login.
    void ExpireLogin();
    // Requests of the path are cut off without an answer from now on.
    void Refuse(const std::string& path);
    // Answers to the paths that start so go out only after ms of the process clock.
    void Delay(const std::string& pathPrefix, std::uint32_t ms);
    int NLogins();
    // The page a path serves: its whole answer (header and OPML body), "" for none.
    std::string Page(const std::string& path);
    // The JPEG every entry's picture is.
    const std::vector<std::uint8_t>& Picture() const { return m_picture; }
    // The media host's address text as the playback answers give it: without a port, as the
    // players reach it on port 80.
    std::string MediaHost() const { return m_media.Host(); }

private:
    std::optional<FakeHttpServer::Reply> Answer(const std::string& request);
    std::string Login(const std::string& request);
    std::string OpmlBody(const std::string& path) const;
    static std::string Json(const std::string& body);

    std::mutex m_mutex;
    bool m_bLoggedIn = false;
    std::vector<std::string> m_refused;
    std::vector<std::pair<std::string, std::uint32_t>> m_delayed;
    int m_nLogins = 0;
    std::vector<std::uint8_t> m_picture;
    std::string m_mp3;
    FakeHttpServer m_service;
    FakeHttpServer m_media;
};

}  // namespace qmtest
