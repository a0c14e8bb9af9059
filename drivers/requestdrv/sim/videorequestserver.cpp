#include "drivers/requestdrv/sim/videorequestserver.h"

#include <cstdlib>

#include "platform/clock.h"

namespace qmtest {

namespace {

constexpr int kFilmsPerPage = 6;
constexpr int kHeader = 9;
constexpr char kBrowserPage = 0;
constexpr char kPlayerPage = 1;

int PayloadLength(const std::string& bytes) {
    return static_cast<unsigned char>(bytes[6]) << 8 | static_cast<unsigned char>(bytes[7]);
}

int LastPage(int total) { return total > 0 ? (total - 1) / kFilmsPerPage : 0; }

std::string Page(char page) { return VideoRequestControlPort::Message(0x8B, std::string(1, page)); }

}  // namespace

void VideoRequestFilms::Set(std::vector<VideoRequestFilm> films) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_films = std::move(films);
}

std::vector<VideoRequestFilm> VideoRequestFilms::All() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_films;
}

std::string VideoRequestControlPort::Message(int code, const std::string& payload) {
    std::string frame = {'\xFC', '\xA0', '\x0F', static_cast<char>(code), '\0', '\0',
                         static_cast<char>(payload.size() >> 8), static_cast<char>(payload.size() & 0xFF), '\0'};
    return frame + payload;
}

std::optional<VideoRequestFilm> VideoRequestControlPort::FilmAt(const std::vector<VideoRequestFilm>& films, int page, int line) {
    const int total = static_cast<int>(films.size());
    int first = page * kFilmsPerPage;
    if (page == LastPage(total) && total % kFilmsPerPage != 0) first = total - kFilmsPerPage;
    const int index = first + line;
    if (index < 0 || index >= total || line < 0 || line >= kFilmsPerPage) return std::nullopt;
    return films[static_cast<std::size_t>(index)];
}

std::string VideoRequestControlPort::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string answer;
    for (;;) {
        const std::size_t mark = m_pending.find("\xFC\xA0");
        if (mark == std::string::npos) {
            // A lone 0xFC may begin the next frame.
            m_pending = !m_pending.empty() && m_pending.back() == '\xFC' ? "\xFC" : "";
            break;
        }
        m_pending.erase(0, mark);
        if (m_pending.size() < kHeader) break;
        const std::size_t length = kHeader + static_cast<std::size_t>(PayloadLength(m_pending));
        if (m_pending.size() < length) break;
        answer += Take(m_pending.substr(0, length));
        m_pending.erase(0, length);
    }
    if (answer.empty()) return answer;
    answer = strayBytes + answer;
    if (!splitAnswers) return answer;
    const std::size_t half = answer.size() / 2;
    m_splitRest += answer.substr(half);
    return answer.substr(0, half);
}

std::string VideoRequestControlPort::Take(const std::string& frame) {
    const std::uint32_t now = platform::TickCount();
    frames.push_back({frame, frames.empty() ? 0 : now - m_nLastFrameAt});
    m_nLastFrameAt = now;
    const int unit = static_cast<unsigned char>(frame[2]);
    const int kind = static_cast<unsigned char>(frame[3]);
    if (unit == 0x05 && kind == 1) {
        started = true;
        return Page(onList ? kBrowserPage : kPlayerPage) + StateMessage(state);
    }
    if (unit == 0x0A && kind == 1 && frame.size() >= 12) return Key(static_cast<unsigned char>(frame[11]));
    return {};
}

std::string VideoRequestControlPort::Key(int key) {
    const std::vector<VideoRequestFilm> films = m_films.All();
    switch (key) {
        case kStop:
            state = kStopped;
            playing.clear();
            onList = false;
            return StateMessage(state) + Page(kPlayerPage);
        case kVrqMode:
            vrqMode = true;
            return Message(0x8C, std::string("\x01\x01\x00\x00", 4)) + Page(kBrowserPage);
        case kAllMovies:
            if (!vrqMode) return {};
            onList = true;
            page = 0;
            line = 0;
            return ListReport(films);
        case kPageDown:
            if (!onList || page >= LastPage(static_cast<int>(films.size()))) return {};
            ++page;
            line = 0;
            return ListReport(films);
        case kLineDown:
            if (!onList || line >= kFilmsPerPage - 1) return {};
            ++line;
            return ListReport(films);
        case kEnter: {
            if (!onList) return {};
            const std::optional<VideoRequestFilm> film = FilmAt(films, page, line);
            if (!film) return {};
            chosen = film->title;
            onList = false;
            return Message(0xA2, chosen) + Page(kPlayerPage);
        }
        case kPlay:
            if (chosen.empty()) return {};
            state = kPlaying;
            playing = chosen;
            return Message(0xA2, playing) + StateMessage(state);
        default: return {};
    }
}

std::string VideoRequestControlPort::ListReport(const std::vector<VideoRequestFilm>& films) {
    const int total = static_cast<int>(films.size());
    const int cursor = page * kFilmsPerPage + line;
    const char flags = static_cast<char>((page < LastPage(total) ? 1 : 0) | (page > 0 ? 2 : 0));
    std::string report = Message(0x86, std::string{static_cast<char>(total >> 24), static_cast<char>(total >> 16),
                                                   static_cast<char>(total >> 8), static_cast<char>(total), flags,
                                                   static_cast<char>(cursor >> 8), static_cast<char>(cursor)});
    for (int i = 0; i < kFilmsPerPage; ++i) {
        const std::optional<VideoRequestFilm> film = FilmAt(films, page, i);
        report += Message(0x90 + i, film ? film->title : "");
    }
    return report;
}

VideoRequestCatalogue::VideoRequestCatalogue(VideoRequestFilms& films, std::uint16_t port) : http(1, port), m_films(films) {
    http.Answer([this](const std::string& request) { return Reply(request); });
}

std::vector<std::string> VideoRequestCatalogue::Requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::string VideoRequestCatalogue::CatalogueReply(const std::vector<VideoRequestFilm>& films, int nodes) {
    std::string body = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version=\"1.0\"?>\r\n<Tree>\r\n";
    for (int i = 0; i < nodes && i < static_cast<int>(films.size()); ++i) {
        const VideoRequestFilm& film = films[static_cast<std::size_t>(i)];
        body += "<Node id=\"" + std::to_string(film.id) + "\" title=\"" + film.title + "\" genre=\"" + film.genre + "\"/>\r\n";
    }
    return body;
}

std::string VideoRequestCatalogue::CoverReply(const std::string& picture, int shortBy) {
    const std::size_t cut = shortBy > 0 ? static_cast<std::size_t>(shortBy) : 0;
    const std::size_t sent = cut < picture.size() ? picture.size() - cut : picture.size();
    return "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-length: " + std::to_string(picture.size()) + "\r\n\r\n" +
           picture.substr(0, sent);
}

std::optional<FakeHttpServer::Reply> VideoRequestCatalogue::Reply(const std::string& request) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }
    FakeHttpServer::Reply reply;
    reply.close = true;
    if (request.rfind("POST /java/com.request.net.web.UploadCoverArt HTTP/1.1\r\n", 0) != 0) {
        reply.bytes = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        return reply;
    }
    std::string body = request.substr(std::min(request.size(), request.find("\r\n\r\n") + 4));
    if (!body.empty() && body.back() == '\0') body.pop_back();
    const std::vector<VideoRequestFilm> films = m_films.All();
    if (body == "command=GetAllMedia") {
        switch (catalogue.load()) {
            case Answer::kWhole: reply.bytes = CatalogueReply(films, static_cast<int>(films.size())) + "</Tree>\r\n"; break;
            case Answer::kPartly: reply.bytes = CatalogueReply(films, partlyNodes); break;
            case Answer::kNone: reply.closeWithoutReply = true; break;
        }
        return reply;
    }
    const std::string coverAsk = "command=GetCoverArt&mediaid=";
    if (body.rfind(coverAsk, 0) == 0) {
        const int id = std::atoi(body.c_str() + coverAsk.size());
        for (const VideoRequestFilm& film : films)
            if (film.id == id && !film.cover.empty()) {
                reply.bytes = CoverReply(film.cover, coverShortBy);
                if (id == slowCoverId) reply.delayMs = slowCoverMs;
                return reply;
            }
        reply.bytes = "HTTP/1.1 200 OK\r\nContent-length: 0\r\n\r\n";
        return reply;
    }
    reply.bytes = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
    return reply;
}

}  // namespace qmtest
