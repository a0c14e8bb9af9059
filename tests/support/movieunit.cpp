/*
 * Plays a movie unit behind a fake controller. Server registers a handler for each request type,
 * and the handlers forward to a shared Core, which holds genres, play state and the cover requests
 * seen so far. Core answers with records built by the free functions above it, addressed to the
 * sender of the request. Its mutex lets a test change or read that state while requests are being
 * answered.
 */
#include "tests/support/movieunit.h"

#include "common/qmmsg.h"
#include "tests/support/photorecords.h"

namespace movieunit {

using qmtest::WireRecord;

namespace {

// Requests begin with the unit id; a request for another unit gets no answer.
bool IsForUnit(const WireRecord& request, std::int32_t unit) {
    // A request without any int has no unit id and is treated as one for another unit.
    const std::vector<std::int32_t> values = qmtest::Int32s(request);
    return !values.empty() && values[0] == unit;
}

}  // namespace

WireRecord Genres(std::int16_t sender, std::int32_t unit, const std::vector<std::string>& names) {
    CQMMSG record(sender, kMsgGenres);
    record.PutInt(unit);
    record.PutInt(static_cast<std::int32_t>(names.size()));
    for (const std::string& name : names) record.PutString(CQMString(name.c_str()));
    return WireRecord::From(record);
}

// Each title is its id, a zero int and its name, after the unit and the title count.
WireRecord Titles(std::int16_t sender, std::int32_t unit, const std::vector<Title>& titles) {
    CQMMSG record(sender, kMsgTitles);
    record.PutInt(unit);
    record.PutInt(static_cast<std::int32_t>(titles.size()));
    for (const Title& title : titles) {
        record.PutInt(title.id);
        record.PutInt(0);
        record.PutString(CQMString(title.name.c_str()));
    }
    return WireRecord::From(record);
}

WireRecord State(std::int16_t sender, std::int32_t unit, const PlayState& state) {
    CQMMSG record(sender, kMsgState);
    record.PutInt(unit);
    record.PutInt(state.state);
    // The count comes before the ids; with nothing playing it is 0 and no ids follow.
    record.PutInt(static_cast<std::int32_t>(state.playing.size()));
    for (std::int32_t id : state.playing) record.PutInt(id);
    return WireRecord::From(record);
}

WireRecord Notice(std::int32_t unit) {
    CQMMSG record(0x7fff, kMsgNotice);
    record.PutInt(unit);
    return WireRecord::From(record);
}

Core::Core(std::int32_t unit, std::vector<Genre> genres, CoverPicker pick)
    : m_nUnit(unit), m_genres(std::move(genres)), m_pick(std::move(pick)) {}

void Core::SetGenres(std::vector<Genre> genres) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_genres = std::move(genres);
}

void Core::SetState(PlayState state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = std::move(state);
}

std::vector<CoverRequest> Core::CoverRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_covers;
}

std::vector<WireRecord> Core::AnswerGenres(const WireRecord& request) const {
    if (!IsForUnit(request, m_nUnit)) return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> names;
    // Names go out in the order of m_genres, since a titles request names its genre by the index
    // in that list.
    for (const Genre& genre : m_genres) names.push_back(genre.name);
    return {Genres(request.senderId, m_nUnit, names)};
}

std::vector<WireRecord> Core::AnswerTitles(const WireRecord& request) const {
    const std::vector<std::int32_t> values = qmtest::Int32s(request);
    // Needs two ints, the unit and the genre index; a shorter request or one for another unit gets
    // no answer.
    if (values.size() < 2 || values[0] != m_nUnit) return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::int32_t genre = values[1];
    // An index outside the list is answered with an empty title list instead of silence. With 3
    // genres, 0 to 2 are valid and 3 gives no titles. The check also protects the indexing below
    // after SetGenres has shortened the list.
    if (genre < 0 || genre >= static_cast<std::int32_t>(m_genres.size())) return {Titles(request.senderId, m_nUnit, {})};
    return {Titles(request.senderId, m_nUnit, m_genres[static_cast<std::size_t>(genre)].titles)};
}

std::vector<WireRecord> Core::AnswerInfo(const WireRecord& request) const {
    if (!IsForUnit(request, m_nUnit)) return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    return {State(request.senderId, m_nUnit, m_state)};
}

std::vector<WireRecord> Core::AnswerCover(const WireRecord& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded before the picker runs, with all its ints, so CoverRequests shows every request
    // that came in. The unit is not checked here.
    m_covers.push_back({request.senderId, qmtest::Int32s(request)});
    // m_pick runs with m_mutex held, so it must not call SetGenres, SetState or CoverRequests on
    // this object: the mutex is not recursive.
    return {photolibrary::Image(request.senderId, m_pick(m_covers.back()))};
}

Server::Server(qmtest::FakeController& controller, std::int32_t unit, std::vector<Genre> genres, CoverPicker pick)
    : m_controller(controller), m_pCore(std::make_shared<Core>(unit, std::move(genres), std::move(pick))) {
    // The handlers hold the core by shared_ptr and don't capture the server, so a handler still in
    // use when the server is destroyed has a live core.
    std::shared_ptr<Core> core = m_pCore;
    controller.OnRequest(kMsgGenresRequest, [core](const WireRecord& r) { return core->AnswerGenres(r); });
    controller.OnRequest(kMsgTitlesRequest, [core](const WireRecord& r) { return core->AnswerTitles(r); });
    controller.OnRequest(kMsgInfoRequest, [core](const WireRecord& r) { return core->AnswerInfo(r); });
    controller.OnRequest(kMsgCoverRequest, [core](const WireRecord& r) { return core->AnswerCover(r); });
}

Server::~Server() {
    // Replaces the four handlers set in the constructor with empty ones. The controller is held by
    // reference, so it must outlive the server.
    for (std::int16_t id : {kMsgGenresRequest, kMsgTitlesRequest, kMsgInfoRequest, kMsgCoverRequest})
        m_controller.OnRequest(id, {});
}

}  // namespace movieunit
