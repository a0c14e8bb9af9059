#include "drivers/logitechdrv/sim/fakemusicservice.h"

#include <algorithm>
#include <cstdlib>

#include "tests/support/camerasim/camerasim.h"

namespace qmtest {

namespace {

constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;

std::string Head(const char* status, const char* type, std::size_t length, const std::string& more = "") {
    return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: " + type + "\r\n" + more +
           "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

std::string PathOf(const std::string& request) {
    const std::size_t space = request.find(' ');
    const std::size_t end = request.find(' ', space + 1);
    return space == std::string::npos ? std::string() : request.substr(space + 1, end - space - 1);
}

std::string Entry(const std::string& text, const std::string& type, const std::string& url, const std::string& more = "") {
    return "<outline text=\"" + text + "\" type=\"" + type + "\" URL=\"" + url + "\"" + more + " />";
}

std::string Opml(const std::string& title, const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"1.0\"><head><title>" + title +
           "</title></head>\n<body>" + entries + "</body></opml>\n";
}

}  // namespace

FakeMusicService::FakeMusicService(std::uint8_t lastByte, std::uint16_t port, std::uint16_t mediaPort, std::string mp3)
    : m_picture(CameraPicture(0, kPictureWidth, kPictureHeight, {200, 40, 40})),
      m_mp3(std::move(mp3)),
      m_service(lastByte, port),
      m_media(lastByte, mediaPort) {
    m_service.Answer([this](const std::string& request) { return Answer(request); });
    FakeHttpServer::Reply track;
    track.bytes = Head("200 OK", "audio/mpeg", m_mp3.size()) + m_mp3;
    track.close = true;
    m_media.On("GET /media/", track, true);
}

void FakeMusicService::ExpireLogin() {
    std::lock_guard lock(m_mutex);
    m_bLoggedIn = false;
}

void FakeMusicService::Refuse(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_refused.push_back(path);
}

void FakeMusicService::Delay(const std::string& pathPrefix, std::uint32_t ms) {
    std::lock_guard lock(m_mutex);
    m_delayed.emplace_back(pathPrefix, ms);
}

int FakeMusicService::NLogins() {
    std::lock_guard lock(m_mutex);
    return m_nLogins;
}

std::string FakeMusicService::Json(const std::string& body) { return Head("200 OK", "application/json", body.size()) + body; }

std::string FakeMusicService::OpmlBody(const std::string& path) const {
    const std::string web = "http://" + Address();
    const std::string image = " image=\"" + web + "/images/";
    if (path == "/api/rhapsody/v1/opml")
        return Opml("Rhapsody", Entry("Genres", "link", web + "/api/rhapsody/v1/opml/genres") +
                                    Entry("Search Rhapsody", "search", web + "/api/rhapsody/v1/opml/search?q={QUERY}") +
                                    Entry("Top Tracks", "playlist", web + "/api/rhapsody/v1/opml/toptracks", image + "top.jpg\"") +
                                    Entry("Rock &amp; Roll&quot; Radio", "audio", "rhapd://ps.5566.rdr", image + "radio.jpg\""));
    if (path == "/api/rhapsody/v1/opml/genres")
        return Opml("Genres", "<outline text=\"Rock\">" +
                                  Entry("Song One by Artist A from Album X", "audio", web + "/api/rhapsody/v1/track?trackId=Tra.100",
                                        " duration=\"200\"" + image + "one.jpg\"") +
                                  Entry("Song Two by Artist B", "audio", web + "/api/rhapsody/v1/track?trackId=Tra.200", " duration=\"180\"") +
                                  "</outline>" + Entry("", "audio", web + "/api/rhapsody/v1/track?trackId=Tra.999"));
    if (path == "/api/rhapsody/v1/opml/toptracks")
        return Opml("Top Tracks", Entry("Hit One by Band C", "audio", web + "/api/rhapsody/v1/track?trackId=Tra.300", " duration=\"150\"") +
                                      Entry("Hit Two by Band D", "audio", web + "/api/rhapsody/v1/track?trackId=Tra.400", " duration=\"160\""));
    if (path.rfind("/api/rhapsody/v1/opml/search?q=", 0) == 0)
        return Opml("Search", Entry("Found " + FormDecoded(path.substr(path.find('=') + 1)) + " by Artist E", "audio",
                                    web + "/api/rhapsody/v1/track?trackId=Tra.500", " duration=\"100\""));
    if (path == "/api/pandora/v1/opml")
        return Opml("Pandora", Entry("Jazz Station", "audio", web + "/api/pandora/v1/opml/station?stationToken=T123&amp;pandora=1"));
    if (path == "/api/mp3tunes/v1/opml") return Opml("MP3 Tunes", Entry("Locker", "link", web + "/api/mp3tunes/v1/opml/locker"));
    return {};
}

std::string FakeMusicService::Page(const std::string& path) {
    const std::string body = OpmlBody(path);
    if (body.empty()) return {};
    std::lock_guard lock(m_mutex);
    const std::string cookie = m_bLoggedIn ? std::string("Set-Cookie: ") + kCookie + "; path=/\r\n" : "";
    return Head("200 OK", "text/xml", body.size(), "Cache-Control: 30\r\n" + cookie) + body;
}

std::string FakeMusicService::Login(const std::string& request) {
    const std::size_t body = request.find("\r\n\r\n");
    std::string form = body == std::string::npos ? "" : request.substr(body + 4);
    if (!form.empty() && form.back() == '\0') form.pop_back();
    std::string email, password, next, login;
    for (std::size_t at = 0; at <= form.size();) {
        const std::size_t end = std::min(form.find('&', at), form.size());
        const std::string field = form.substr(at, end - at);
        const std::size_t equals = field.find('=');
        const std::string name = field.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : FormDecoded(field.substr(equals + 1));
        if (name == "email") email = value;
        else if (name == "password") password = value;
        else if (name == "nextPage") next = value;
        else if (name == "login") login = value;
        at = end + 1;
    }
    std::lock_guard lock(m_mutex);
    ++m_nLogins;
    if (email != kEmail || password != kPassword || next != "/userHome" || login != "Sign in") return Head("200 OK", "text/html", 0);
    m_bLoggedIn = true;
    return "HTTP/1.1 302 Found\r\nLocation: /userHome\r\nSet-Cookie: " + std::string(kCookie) +
           "; Domain=example.net; Path=/; HttpOnly\r\nContent-Length: 0\r\n\r\n";
}

std::optional<FakeHttpServer::Reply> FakeMusicService::Answer(const std::string& request) {
    FakeHttpServer::Reply reply;
    const std::string path = PathOf(request);
    const bool cookie = request.find(std::string("Cookie: ") + kCookie + "\r\n") != std::string::npos;
    const std::string media = MediaHost();
    {
        std::lock_guard lock(m_mutex);
        reply.closeWithoutReply = std::find(m_refused.begin(), m_refused.end(), path) != m_refused.end();
        for (const auto& [prefix, ms] : m_delayed)
            if (path.rfind(prefix, 0) == 0) reply.delayMs = ms;
    }
    if (reply.closeWithoutReply) return reply;
    if (request.rfind("POST /user/login ", 0) == 0) {
        reply.bytes = Login(request);
    } else if (path.rfind("/images/", 0) == 0) {
        reply.bytes = Head("200 OK", "image/jpeg", m_picture.size()) + std::string(m_picture.begin(), m_picture.end());
    } else if (path.find("&json=1") != std::string::npos) {
        reply.bytes = Json("{\"track\":{\"albumArt\":\"http://" + Address() + "/images/art.jpg\",\"size\":64}}");
    } else if (!cookie) {
        reply.bytes = Page(path);
        if (reply.bytes.empty()) return std::nullopt;
        // Without the session the pages come, but never with a cookie.
        const std::size_t at = reply.bytes.find("Set-Cookie:");
        if (at != std::string::npos) reply.bytes.erase(at, reply.bytes.find("\r\n", at) + 2 - at);
    } else if (path.rfind("/api/rhapsody/v1/playback/getMediaURL?trackId=", 0) == 0) {
        const std::string id = path.substr(path.find('=') + 1);
        const std::string url = id.rfind("Lost.", 0) == 0 ? media : media + "/media/" + id + ".mp3";
        reply.bytes = Json("{\"mediaUrl\":\"" + url + "\",\"format\":\"MP3\",\"bitrate\":128}");
    } else if (path.rfind("/api/rhapsody/v1/radio/getNextTrack?stationId=", 0) == 0) {
        reply.bytes = Json("{\"trackId\":\"Tra.900\",\"cover\":\"http://" + Address() +
                           "/images/cover.jpg\",\"displayAlbumName\":\"Radio Album\",\"displayArtistName\":\"Radio Artist\","
                           "\"name\":\"Radio Song\",\"playbackSeconds\":240}");
    } else if (path.rfind("/api/pandora/v1/opml/station?stationToken=", 0) == 0) {
        reply.bytes = Json("{\"station\":\"http://" + Address() + "/api/pandora/v1/station?stationId=ST789\"}");
    } else if (path.rfind("/api/pandora/v1/playback/getNextTrack?station", 0) == 0) {
        reply.bytes = Json("{\"audioUrl\":\"" + media + "/media/pandora.mp3\",\"albumArtUrl\":\"http://" + Address() +
                           "/images/pandora.jpg\",\"albumName\":\"Blue Album\",\"artistName\":\"Sax Player\","
                           "\"songName\":\"Night Song\",\"secs\":210}");
    } else {
        reply.bytes = Page(path);
        if (reply.bytes.empty()) return std::nullopt;
    }
    return reply;
}

}  // namespace qmtest
