// One run of a library query over the dock's database commands: reset the selection, narrow it by
// the query's indices, count, and retrieve the records in batches (or start playback from them).
#include <algorithm>
#include <cstdio>

#include "drivers/sonancedrv/iport.h"
#include "drivers/sonancedrv/iportquery.h"
#include "varkel/panels/paneltexts.h"

namespace {

constexpr char kLoadingText[] = "%s: Loading %d %%";
constexpr char kPlaylistText[] = "Playlist:\t%d Tracks";
constexpr char kMediaSection[] = "Media";

}  // namespace

// Checked before each send and each wait, so a run whose state another thread changes from
// kWorking, or whose dock is disconnected, stops at its next step instead of finishing the list.
bool CIPortQuery::Working() const { return State() == kWorking && m_pPort->IsConnected(); }

// An expected code of 0 means that no answer is awaited: a successful send is then enough, and the
// reply is not touched, so callers may pass null for it. Otherwise the state is tested again
// between the send and the wait.
int CIPortQuery::Ask(const CIPortCommand& command, CIPortCommand* reply, int expected, std::uint32_t ms) {
    if (!Working() || !m_pPort->SendAndWait(command, 0, nullptr, 0)) return 0;
    return expected == 0 || (Working() && m_pPort->WaitResponse(reply, expected, ms)) ? 1 : 0;
}

// An ack is enough here; its result byte is examined only in Select.
int CIPortQuery::ResetSelection() {
    CIPortCommand reply(0);
    return Ask(CIPortCommand(CIPort::kResetSelection), &reply, CIPort::kAck, CIPort::kReplyMs);
}

// On failure, including a reply too short to hold the number, count keeps its old value.
int CIPortQuery::CountOf(std::uint8_t category, int* count) {
    CIPortCommand ask(CIPort::kCategoryCount), reply(0);
    ask.SetData(category);
    if (!Ask(ask, &reply, CIPort::kCategoryCountReply, CIPort::kQueryReplyMs) || !reply.Int(0)) return 0;
    *count = static_cast<int>(*reply.Int(0));
    return 1;
}

namespace {

// The most significant byte goes first: 500 is 0x1F4 and is stored as 00 00 01 F4.
void PutInt(std::uint8_t* at, int value) {
    const auto v = static_cast<std::uint32_t>(value);
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

}  // namespace

// The command carries the category byte and a four-byte index. An ack with no data or a nonzero
// first byte counts as a refusal, so later steps never run on a selection that was not made.
int CIPortQuery::Select(std::uint8_t category, int index) {
    std::uint8_t data[5] = {category};
    PutInt(data + 1, index);
    CIPortCommand ask(CIPort::kSelect), reply(0);
    ask.SetData(data, 5);
    return Ask(ask, &reply, CIPort::kAck, CIPort::kQueryReplyMs) && !reply.data.empty() && reply.data[0] == 0 ? 1 : 0;
}

// With first 0, total 250 and a maximum of 100, the requests are for 100, 100 and 50 records. A
// failure part way leaves the records already handed to make in place, and RetrieveRows relies on
// that to resume.
int CIPortQuery::Retrieve(std::uint8_t category, int first, int total,
                          const std::function<void(int index, const std::string& text)>& make) {
    for (int n = first; n < total;) {
        // The lower bound of 1 keeps the loop advancing even if the port reports a maximum of 0.
        const int k = std::max(1, std::min(m_pPort->MaxQuerySize(), total - n));
        std::uint8_t data[9] = {category};
        PutInt(data + 1, n);
        PutInt(data + 5, k);
        CIPortCommand ask(CIPort::kRetrieve);
        ask.SetData(data, 9);
        // No ack is awaited, because the records themselves are the answer and are collected one
        // by one below.
        if (!Ask(ask, nullptr, 0, 0)) return 0;
        for (int expected = n; expected < n + k; ++expected) {
            CIPortCommand record(0);
            if (!Working() || !m_pPort->WaitResponse(&record, CIPort::kRecord, CIPort::kQueryReplyMs)) return 0;
            const std::optional<std::uint32_t> index = record.Int(0);
            // Records must arrive without gaps or repeats, since a resumed run takes the number of
            // rows held as the next index. A record too short for an index is traced as -1.
            if (!index || static_cast<int>(*index) != expected) {
                m_pPort->Trace("ERROR: Got Record %d: expected :%d", index ? static_cast<int>(*index) : -1, expected);
                return 0;
            }
            // The first four bytes are the index just checked; the text follows them.
            const std::string text = record.Text(4);
            make(expected, text);
            m_pPort->Trace("ITEM %d/%d : %s", expected + 1, total, text.c_str());
            ReportProgress(expected + 1, total);
        }
        n += k;
    }
    return 1;
}

// The numbers of a row are its indices in the library, with 0 where a level does not apply. A
// playlist's index goes into the second number, where the album otherwise stands. Only the list of
// all tracks is added sorted.
void CIPortQuery::AddRow(int index, const std::string& text) {
    const int first = P1(), second = P2();
    switch (Type()) {
        case kAllTracks: AddSortedData(std::make_unique<CDBQueryData>(0, 0, index, text + "\t\t")); break;
        case kAllArtists:
        case kAllPlaylists: AddData(std::make_unique<CDBQueryData>(index, 0, 0, text)); break;
        case kAllAlbums:
        case kAlbum: AddData(std::make_unique<CDBQueryData>(0, index, 0, text)); break;
        case kArtistTracks: AddData(std::make_unique<CDBQueryData>(first, 0, index, text + "\t")); break;
        case kArtistAlbums:
        case kArtistAlbumsToo: AddData(std::make_unique<CDBQueryData>(first, index, 0, text)); break;
        case kArtistAlbumTracks: AddData(std::make_unique<CDBQueryData>(first, second, index, text)); break;
        case kPlaylistTracks: AddData(std::make_unique<CDBQueryData>(0, first, index, text + "\t")); break;
        case kAlbumTracks: AddData(std::make_unique<CDBQueryData>(0, first, index, text)); break;
        default: break;
    }
}

// NData() is 0 after a fresh start. On a resumed run with 120 rows held, the first record asked
// for is 120.
int CIPortQuery::RetrieveRows(std::uint8_t category, int total) {
    return Retrieve(category, NData(), total, [this](int index, const std::string& text) { AddRow(index, text); });
}

// One album by its row: its name, and the artist of its first track as its string data.
int CIPortQuery::RunAlbum() {
    const int album = Third();
    std::string name, artist;
    // The name must be read before the album is selected, because the index counts within the
    // unnarrowed album list. After the selection, artist record 0 belongs to this album. The old
    // rows go only when both texts have arrived.
    if (!ResetSelection() ||
        !Retrieve(kAlbums, album, album + 1, [&](int, const std::string& text) { name = text; }) ||
        !Select(kAlbums, album) || !Retrieve(kArtists, 0, 1, [&](int, const std::string& text) { artist = text; }))
        return 0;
    DeleteAllData();
    auto row = std::make_unique<CDBQueryData>(0, album, 0, name);
    row->SetStringData(artist);
    AddData(std::move(row));
    return 1;
}

// In a list of artists, albums or playlists the third index names an entry, which is selected and
// played from its start; in a track list it is the track to start at. So 4 in all albums selects
// album 4 and plays index 0, while 4 in an artist's tracks plays index 4.
int CIPortQuery::Play(std::uint8_t category) {
    int from = Third();
    switch (Type()) {
        case kAllArtists:
        case kAllAlbums:
        case kAllPlaylists:
        case kAlbum:
            if (!Select(category, Third())) return 0;
            from = 0;
            break;
        default: break;
    }
    CIPortCommand play(CIPort::kPlayIndex, 0);
    play.SetData(static_cast<std::uint32_t>(from));
    return Ask(play, nullptr, 0, 0);
}

int CIPortQuery::RunSteps() {
    int total = 0;
    std::uint8_t category = kTracks;
    // The count left in total here is only provisional; the count of the final category replaces
    // it below.
    auto narrow = [&](std::uint8_t by, int index) { return CountOf(by, &total) && Select(by, index); };
    switch (Type()) {
        case kAllTracks: break;
        case kAllArtists: category = kArtists; break;
        case kAllAlbums: category = kAlbums; break;
        case kAllPlaylists: category = kPlaylists; break;
        case kAlbum:
            // Playing a single album skips this shortcut, as it needs the selection and the play
            // command rather than a row.
            if (IsSingleAlbum() && m_nKind != kPlay) return RunAlbum();
            category = kAlbums;
            break;
        case kArtistTracks:
            if (!narrow(kArtists, P1())) return 0;
            break;
        case kArtistAlbums:
        case kArtistAlbumsToo:
            if (!narrow(kArtists, P1())) return 0;
            category = kAlbums;
            break;
        case kArtistAlbumTracks:
            // The artist comes first, because the album index counts within that artist's albums.
            if (!narrow(kArtists, P1()) || !narrow(kAlbums, P2())) return 0;
            break;
        case kPlaylistTracks:
            if (!narrow(kPlaylists, P1())) return 0;
            break;
        case kAlbumTracks:
            if (!narrow(kAlbums, P1())) return 0;
            break;
        default: return 1;
    }
    if (!CountOf(category, &total)) return 0;
    if (m_nKind == kPlay) return Play(category);
    // A playlist of 500 tracks is still listed; one of 501 becomes a single row telling the count.
    // Adding is exempt, since it needs the tracks themselves.
    if (Type() == kPlaylistTracks && total > kSummaryTracks && m_nKind == kBrowse) {
        char text[128];
        std::snprintf(text, sizeof text, PanelText(kPlaylistText, kMediaSection).c_str(), total);
        DeleteAllData();
        AddData(std::make_unique<CDBQueryData>(0, P1(), 0, text));
        return 1;
    }
    return RetrieveRows(category, total);
}

int CIPortQuery::Run(bool* gained) {
    // Read before the state becomes kWorking below, which would hide the retry. Plays and adds
    // start over.
    const bool resume = m_nKind == kBrowse && (State() == kRetry || State() == kRetryFirst);
    if (resume) {
        m_pPort->Trace("RESUMING QUERY AT POSITION %d", NData());
    } else {
        DeleteAllData();
        m_pPort->Trace("STARTING/RESTARTING QUERY");
    }
    // Taken after any deletion, so gained tells whether this run itself added rows, and it is set
    // for a failed run too.
    const int before = NData();
    m_progressFormat = PanelText(kLoadingText, kMediaSection);
    m_nProgress.store(255);
    // Must precede the first command, as Ask refuses to send in any other state. Run sets no final
    // state; the outcome is told by its return value.
    SetState(kWorking);
    if (before == 0) ReportProgress(0, 1);
    const int ok = ResetSelection() && RunSteps() ? 1 : 0;
    *gained = NData() > before;
    if (!ok) return 0;
    SetStamp(CQMTime());
    m_pPort->Trace("Query Success TYPE = %d : Received %d Items", Type(), NData());
    return 1;
}
