#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/fakecontroller.h"
#include "tests/support/wirerecord.h"

// A disc changer or movie server as the fake controller serves it to the panel's movie pages:
// the genre names (4700 answered with 4701), each genre's titles (4690 with 4691), the play state
// (4692 with 4693) and one JPEG per cover request (4117, answered with 11000 to the cover's sink).
namespace movieunit {

struct Title {
    std::int32_t id = 0;
    std::string name;
};

struct Genre {
    std::string name;
    std::vector<Title> titles;
};

struct PlayState {
    std::int32_t state = 0;
    // One playing title per genre, as the record lists them.
    std::vector<std::int32_t> playing;
};

// One cover request as the panel sent it: sink, width, height, unit, title id, genre index.
struct CoverRequest {
    std::int16_t sender;
    std::vector<std::int32_t> values;
};

// The cover's JPEG for a request.
using CoverPicker = std::function<std::vector<std::uint8_t>(const CoverRequest&)>;

enum : std::int16_t {
    kMsgNotice = 4015,
    kMsgCoverRequest = 4117,
    kMsgTitlesRequest = 4690,
    kMsgTitles = 4691,
    kMsgInfoRequest = 4692,
    kMsgState = 4693,
    kMsgSelect = 4694,
    kMsgSubscribe = 4696,
    kMsgUnsubscribe = 4698,
    kMsgGenresRequest = 4700,
    kMsgGenres = 4701,
};

// The records as the unit sends them, for tests that push their own.
qmtest::WireRecord Genres(std::int16_t sender, std::int32_t unit, const std::vector<std::string>& names);
qmtest::WireRecord Titles(std::int16_t sender, std::int32_t unit, const std::vector<Title>& titles);
qmtest::WireRecord State(std::int16_t sender, std::int32_t unit, const PlayState& state);
// The 4015 notice to every sink.
qmtest::WireRecord Notice(std::int32_t unit);

// What the responders answer from; shared with them, so an answer running at the end of a test
// finds it alive.
class Core {
public:
    Core(std::int32_t unit, std::vector<Genre> genres, CoverPicker pick);

    void SetGenres(std::vector<Genre> genres);
    void SetState(PlayState state);
    std::vector<CoverRequest> CoverRequests() const;

    std::vector<qmtest::WireRecord> AnswerGenres(const qmtest::WireRecord& request) const;
    std::vector<qmtest::WireRecord> AnswerTitles(const qmtest::WireRecord& request) const;
    std::vector<qmtest::WireRecord> AnswerInfo(const qmtest::WireRecord& request) const;
    std::vector<qmtest::WireRecord> AnswerCover(const qmtest::WireRecord& request);

private:
    std::int32_t m_nUnit;
    mutable std::mutex m_mutex;
    std::vector<Genre> m_genres;
    PlayState m_state;
    CoverPicker m_pick;
    std::vector<CoverRequest> m_covers;
};

class Server {
public:
    Server(qmtest::FakeController& controller, std::int32_t unit, std::vector<Genre> genres, CoverPicker pick);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    void SetGenres(std::vector<Genre> genres) { m_pCore->SetGenres(std::move(genres)); }
    void SetState(PlayState state) { m_pCore->SetState(std::move(state)); }
    std::vector<CoverRequest> CoverRequests() const { return m_pCore->CoverRequests(); }

private:
    qmtest::FakeController& m_controller;
    std::shared_ptr<Core> m_pCore;
};

}  // namespace movieunit
