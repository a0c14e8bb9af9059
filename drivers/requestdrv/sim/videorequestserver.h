// Simulated device: a VideoReQuest movie server. Its control port (a loopback TCP port) takes the
// controller's frames (0xFC 0xA0, unit, kind, 0, 0, payload length, 0, payload) and runs an
// on-screen film list of six films a page on them: the start frame, Stop, VRQ mode, All Movies,
// Page Down, Line Down, Enter and Play, answered with the server's own messages (list, page,
// view, line texts, the chosen title and the play state). Every frame is logged with the time
// since the one before on the process clock. Its catalogue service, on a loopback web server,
// answers "command=GetAllMedia" with its films and "command=GetCoverArt&mediaid=<n>" with their
// pictures, whole, cut short or not at all.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/devicewire.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

struct VideoRequestFilm {
    int id = 0;
    std::string title;
    std::string genre;
    // The JPEG bytes of its cover (empty: the service has none).
    std::string cover;
};

// The films of the server: the catalogue's order is the order of its "All Movies" list.
class VideoRequestFilms {
public:
    void Set(std::vector<VideoRequestFilm> films);
    std::vector<VideoRequestFilm> All();

private:
    std::mutex m_mutex;
    std::vector<VideoRequestFilm> m_films;
};

// The control port's side and its screen.
class VideoRequestControlPort : public WireDevice {
public:
    // Player states as message 0xA3 gives them.
    static constexpr int kStopped = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kPaused = 2;
    // Key codes the screen reacts to.
    static constexpr int kLineDown = 0x00;
    static constexpr int kPageDown = 0x06;
    static constexpr int kAllMovies = 0x07;
    static constexpr int kEnter = 0x0B;
    static constexpr int kVrqMode = 0x0D;
    static constexpr int kPlay = 0x15;
    static constexpr int kStop = 0x19;

    struct Frame {
        std::string bytes;
        // Process-clock milliseconds since the frame before (0 for the first).
        std::uint32_t gapMs = 0;
    };

    explicit VideoRequestControlPort(VideoRequestFilms& films) : m_films(films) {}

    std::string Receive(const std::string& bytes) override;
    // The second half of a split answer, on the wire's next turn.
    std::string Due() override { return std::exchange(m_splitRest, std::string()); }
    void Disconnected() override {
        m_pending.clear();
        m_splitRest.clear();
    }

    // A message of the server: unit 0x0F, the code and its payload.
    static std::string Message(int code, const std::string& payload);
    // The server's 0xAB text message.
    static std::string TextMessage(const std::string& text) { return Message(0xAB, text); }
    static std::string StateMessage(int state) { return Message(0xA3, std::string(1, static_cast<char>(state))); }

    // Under the wire's lock: every frame taken, in order; the screen's state.
    std::vector<Frame> frames;
    bool started = false;
    bool vrqMode = false;
    bool onList = false;
    int page = 0;
    int line = 0;
    int state = kStopped;
    std::string chosen;
    std::string playing;
    // Bytes put before every answer (stray bytes the controller must skip), and answers sent in
    // two pieces, cut in the middle of a frame.
    std::string strayBytes;
    bool splitAnswers = false;

    // The film on a line of a page of the list, as the screen shows it: six a page, the last
    // page filled up to six lines and ending with the last film; null for an empty line.
    static std::optional<VideoRequestFilm> FilmAt(const std::vector<VideoRequestFilm>& films, int page, int line);

private:
    std::string Take(const std::string& frame);
    std::string Key(int key);
    std::string ListReport(const std::vector<VideoRequestFilm>& films);

    VideoRequestFilms& m_films;
    std::string m_pending;
    std::string m_splitRest;
    std::uint32_t m_nLastFrameAt = 0;
};

// The catalogue service on its own loopback web server.
class VideoRequestCatalogue {
public:
    enum class Answer { kWhole, kPartly, kNone };

    // On a loopback port (0: a free one).
    explicit VideoRequestCatalogue(VideoRequestFilms& films, std::uint16_t port = 0);

    bool Listening() const { return http.Listening(); }
    int Port() const { return http.Port(); }
    // The requests taken, byte for byte, in order.
    std::vector<std::string> Requests();

    // How the catalogue is answered: whole, cut after partlyNodes films without its end, or the
    // connection closed without a reply.
    std::atomic<Answer> catalogue{Answer::kWhole};
    std::atomic<int> partlyNodes{1};
    // Covers go out with this many bytes fewer than their "Content-length:" announces (0: whole).
    std::atomic<int> coverShortBy{0};
    // The cover of the film with this media id goes out after this many milliseconds of the
    // process clock (0: none waits).
    std::atomic<int> slowCoverId{0};
    std::atomic<std::uint32_t> slowCoverMs{0};

    // The catalogue's body and a cover's reply as the service writes them.
    static std::string CatalogueReply(const std::vector<VideoRequestFilm>& films, int nodes);
    static std::string CoverReply(const std::string& picture, int shortBy);

    FakeHttpServer http;

private:
    std::optional<FakeHttpServer::Reply> Reply(const std::string& request);

    VideoRequestFilms& m_films;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

}  // namespace qmtest
