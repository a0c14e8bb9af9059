/*
 * Answers a panel's list and row requests from an in-memory library, with a switch for holding row
 * answers back. Server registers two handlers that share a Core; AnswerList replies with totals,
 * and AnswerRow with one row or nothing while rows are held. Both rest on ViewEntries, which picks
 * and orders table indexes for a view, so totals and rows agree. One mutex guards the request
 * logs, the held rows and the answer settings. The view and record builders take no lock
 * themselves, because the answering methods call them with that non-recursive mutex already held.
 */
#include "tests/support/musiclibrary.h"

#include <algorithm>
#include <numeric>

#include "common/qmmsg.h"

namespace musiclibrary {

using qmtest::WireRecord;

namespace {
// These values arrive as the first int of a request. A value without a name here, such as 8,
// selects no entries, so its list counts zero rows.
enum View {
    kAllTracks = 0, kAllArtists = 1, kAllAlbums = 2, kArtistTracks = 3, kArtistAlbums = 4, kAlbumTracks = 5,
    kPlaylists = 6, kPlaylistTracks = 7, kAlbumKeyTracks = 12, kGenres = 13, kGenreAlbums = 14, kAllAlbumsArt = 15, kArtistAlbumsArt = 16, kGenreAlbumsArt = 17
};

// The range test relies on the three art kinds staying adjacent, 15 to 17.
bool WithArt(int kind) { return kind >= kAllAlbumsArt && kind <= kGenreAlbumsArt; }

// Folds an art kind onto the view with the same entries, so 16 becomes 4 and selection, order and
// text need no art cases. Callers that care about art must test the raw kind first.
int PlainView(int kind) {
    switch (kind) {
        case kAllAlbumsArt: return kAllAlbums;
        case kArtistAlbumsArt: return kArtistAlbums;
        case kGenreAlbumsArt: return kGenreAlbums;
        default: return kind;
    }
}
}  // namespace

std::vector<std::int32_t> Ints(const WireRecord& record) { return qmtest::Int32s(record); }

Core::Core(qmtest::FakeController& controller, Library library)
    : m_controller(controller), m_library(std::move(library)) {}

Server::Server(qmtest::FakeController& controller, Library library)
    : m_controller(controller), m_pCore(std::make_shared<Core>(controller, std::move(library))) {
    // The handlers capture this local copy rather than the member, which would capture the
    // Server's this pointer instead of a share in the core.
    std::shared_ptr<Core> core = m_pCore;
    controller.OnRequest(4064, [core](const WireRecord& request) { return core->AnswerList(request); });
    controller.OnRequest(4066, [core](const WireRecord& request) { return core->AnswerRow(request); });
}

// Answers still running keep the core alive; none start after this.
Server::~Server() {
    m_controller.OnRequest(4064, {});
    m_controller.OnRequest(4066, {});
}

// Maps the first character to a letter group: "abba" gives 1, "Zappa" 26, and "10cc" or an empty
// text 0.
int Core::Group(const std::string& text) {
    // Passing a negative char to toupper is undefined, hence the cast to unsigned char for bytes
    // above 127.
    const char c = text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0;
}

// The meaning of a depends on the view: an index into the artists, genres or playlists, an album's
// id for kAlbumTracks, or its secondId for kAlbumKeyTracks. The views of whole tables ignore it.
std::vector<int> Core::ViewEntries(int kind, int a) const {
    std::vector<int> entries;
    const auto keep = [&](int count, auto wanted) {
        for (int i = 0; i < count; ++i)
            if (wanted(i)) entries.push_back(i);
    };
    const int albums = static_cast<int>(m_library.albums.size());
    const int tracks = static_cast<int>(m_library.tracks.size());
    switch (PlainView(kind)) {
        case kAllTracks: keep(tracks, [](int) { return true; }); break;
        case kAllArtists: keep(static_cast<int>(m_library.artists.size()), [](int) { return true; }); break;
        case kAllAlbums: keep(albums, [](int) { return true; }); break;
        case kArtistAlbums: keep(albums, [&](int i) { return m_library.albums[i].artist == a; }); break;
        case kGenreAlbums: keep(albums, [&](int i) { return m_library.albums[i].genre == a; }); break;
        case kGenres: keep(static_cast<int>(m_library.genres.size()), [](int) { return true; }); break;
        case kArtistTracks:
            // A track has no artist of its own, so it is matched through its album; every track's
            // album index must therefore be valid.
            keep(tracks, [&](int i) { return m_library.albums[m_library.tracks[i].album].artist == a; });
            break;
        case kAlbumTracks:
            keep(tracks, [&](int i) { return m_library.albums[m_library.tracks[i].album].id == a; });
            break;
        case kAlbumKeyTracks:
            keep(tracks, [&](int i) { return m_library.albums[m_library.tracks[i].album].secondId == a; });
            break;
        case kPlaylists: keep(static_cast<int>(m_library.playlists.size()), [](int) { return true; }); break;
        case kPlaylistTracks:
            // A playlist keeps its own order.
            if (a >= 0 && a < static_cast<int>(m_library.playlists.size())) return m_library.playlists[a].tracks;
            break;
        default: break;
    }
    const auto text = [&](int i) -> const std::string& {
        switch (PlainView(kind)) {
            case kAllArtists: return m_library.artists[i];
            case kGenres: return m_library.genres[i];
            case kPlaylists: return m_library.playlists[i].name;
            case kAllTracks:
            case kArtistTracks:
            case kAlbumTracks:
            case kAlbumKeyTracks: return m_library.tracks[i].title;
            default: return m_library.albums[i].title;
        }
    };
    // The group is compared before the bytes, since bytes alone would put "Zebra" (Z is 90) ahead
    // of "apple" (a is 97). Within a group bytes decide, so "Abba" precedes "abba". Stability
    // keeps equal texts in table order.
    std::stable_sort(entries.begin(), entries.end(), [&](int x, int y) {
        const int gx = Group(text(x));
        const int gy = Group(text(y));
        return gx != gy ? gx < gy : text(x) < text(y);
    });
    return entries;
}

std::vector<std::string> Core::ViewTexts(int kind, int a) const {
    std::vector<std::string> texts;
    for (int i : ViewEntries(kind, a)) {
        switch (PlainView(kind)) {
            case kAllArtists: texts.push_back(m_library.artists[i]); break;
            case kGenres: texts.push_back(m_library.genres[i]); break;
            case kPlaylists: texts.push_back(m_library.playlists[i].name); break;
            case kAllTracks:
            case kArtistTracks:
            case kAlbumTracks:
            case kAlbumKeyTracks:
            case kPlaylistTracks: {
                const Track& track = m_library.tracks[i];
                const Album& album = m_library.albums[track.album];
                // The title comes first, so the text falls in the same letter group that its track
                // was sorted by.
                texts.push_back(track.title + "\t" + m_library.artists[album.artist] + "\t" + album.title);
                break;
            }
            default: texts.push_back(m_library.albums[i].title); break;
        }
    }
    return texts;
}

WireRecord Core::LetterCounts(std::int16_t sender, const std::vector<std::string>& texts) {
    // Group yields 0 to 26, so the last of the 28 counts stays zero. For "10cc", "Abba" and "ABC"
    // the record starts 1, 2.
    std::int32_t counts[28] = {};
    for (const std::string& text : texts) ++counts[Group(text)];
    WireRecord record{sender, 4065, {}};
    for (std::int32_t count : counts) qmtest::AppendInt32(record.data, count);
    return record;
}

// Uses the same message id as LetterCounts, but the data is a single int.
WireRecord Core::Count(std::int16_t sender, std::int32_t count) {
    WireRecord record{sender, 4065, {}};
    qmtest::AppendInt32(record.data, count);
    return record;
}

WireRecord Core::TextOnly(std::int16_t sender, const std::string& text) {
    CQMMSG record(sender, 4068);
    record.PutString(CQMString(text.c_str()));
    return WireRecord::From(record);
}

// Index is a row of the sorted view, not a table index. Entries and texts are built from the same
// arguments and so line up row by row.
WireRecord Core::Entry(std::int16_t sender, int kind, int a, int index, bool withArt) const {
    const std::vector<int> entries = ViewEntries(kind, a);
    const std::vector<std::string> texts = ViewTexts(kind, a);
    CQMMSG record(sender, 4067);
    // A row outside the view still gets a record, with three zeros and "?" as its text.
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        record.PutInt(0);
        record.PutInt(0);
        record.PutInt(0);
        record.PutString(CQMString("?"));
        return WireRecord::From(record);
    }
    const int entry = entries[static_cast<std::size_t>(index)];
    const int view = PlainView(kind);
    const bool album = view == kAllAlbums || view == kArtistAlbums || view == kGenreAlbums;
    // Albums send their own ids; other entries send their table index plus one, so table index 4
    // goes out as 5 whatever row it is on.
    record.PutInt(album ? m_library.albums[entry].id : entry + 1);
    record.PutInt(album ? m_library.albums[entry].secondId : 0);
    record.PutInt(index);
    record.PutString(CQMString(texts[static_cast<std::size_t>(index)].c_str()));
    // Without art the record ends after the text, with no zero length in its place.
    if (withArt && album && !m_library.albums[entry].art.empty()) {
        const std::vector<std::uint8_t>& art = m_library.albums[entry].art;
        record.PutInt(static_cast<std::int32_t>(art.size()));
        record.PutData(art.data(), static_cast<int>(art.size()));
    }
    return WireRecord::From(record);
}

std::vector<WireRecord> Core::AnswerList(const WireRecord& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::vector<std::int32_t> v = Ints(request);
    // Logged before any decision, so requests that get no answer show up in ListRequests too.
    m_listRequests.push_back(v);
    if (m_bNextListSet) {
        // The preset serves one request, and does so even when list answers are switched off.
        m_bNextListSet = false;
        std::vector<WireRecord> records = m_nextList;
        // Presets are made before the request is known, so its sender id is filled in here.
        for (WireRecord& record : records) record.senderId = request.senderId;
        return records;
    }
    if (!m_bListAnswers || v.size() < 2) return {};
    const int kind = v[0];
    // The raw kind is compared, so kAllAlbumsArt gets the plain count although it lists the same
    // albums as kAllAlbums.
    if (kind == kAllTracks || kind == kAllArtists || kind == kAllAlbums)
        return {LetterCounts(request.senderId, ViewTexts(kind, v[1]))};
    return {Count(request.senderId, static_cast<std::int32_t>(ViewEntries(kind, v[1]).size()))};
}

std::vector<WireRecord> Core::RowRecords(const WireRecord& request) const {
    const std::vector<std::int32_t> v = Ints(request);
    // The view, its argument and the row are ints 0, 1 and 3, so a shorter request yields no
    // records.
    if (v.size() < 4) return {};
    const bool art = WithArt(v[0]);
    const WireRecord entry = Entry(request.senderId, v[0], v[1], v[3], art);
    switch (m_answer) {
        case RowAnswer::kTextOnly: return {TextOnly(request.senderId, ViewTexts(v[0], v[1]).at(v[3]))};
        case RowAnswer::kTextThenEntry: return {TextOnly(request.senderId, ViewTexts(v[0], v[1]).at(v[3])), entry};
        default: return {entry};
    }
}

std::vector<WireRecord> Core::AnswerRow(const WireRecord& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Values and sender are logged together under one lock, which keeps the two logs parallel.
    // Held requests are logged too.
    m_rowRequests.push_back(Ints(request));
    m_rowSenders.push_back(request.senderId);
    if (m_bHold) {
        m_held.push_back(request);
        return {};
    }
    return RowRecords(request);
}

// Switching the hold off affects later requests; those already held wait for ReleaseRows.
void Core::HoldRows(bool hold) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bHold = hold;
}

// Answers are built at release time, so they take the shape set by then, not the one in force when
// the request came.
int Core::ReleaseRows(int n) {
    std::vector<WireRecord> answers;
    int released = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With three requests held, -1 and 5 both release three, and 2 releases the oldest two.
        const int count = n < 0 ? static_cast<int>(m_held.size()) : std::min(n, static_cast<int>(m_held.size()));
        for (int i = 0; i < count; ++i)
            for (WireRecord& record : RowRecords(m_held[static_cast<std::size_t>(i)])) answers.push_back(record);
        m_held.erase(m_held.begin(), m_held.begin() + count);
        released = count;
    }
    // Sent as one frame after the lock's scope has ended, so m_mutex is not held during the send.
    if (!answers.empty()) m_controller.SendNow(qmtest::Frame(answers));
    return released;
}

void Core::SetRowAnswer(RowAnswer answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answer = answer;
}

void Core::AnswerNextList(std::vector<WireRecord> records) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nextList = std::move(records);
    // A separate flag is needed because an empty preset is valid: it makes the next list request
    // return no records. A second preset set before that request replaces the first.
    m_bNextListSet = true;
}

void Core::SetListAnswers(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bListAnswers = on;
}

int Core::Unanswered() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_held.size());
}

// Counts every row request received so far, including held and released ones.
int Core::RowRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_rowRequests.size());
}

// Returns a copy made under the lock, so the caller can walk it while further requests are being
// logged.
std::vector<std::vector<std::int32_t>> Core::ListRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_listRequests;
}

std::vector<std::vector<std::int32_t>> Core::RowRequestValues() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rowRequests;
}

std::vector<std::int16_t> Core::RowSenders() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rowSenders;
}

}  // namespace musiclibrary
