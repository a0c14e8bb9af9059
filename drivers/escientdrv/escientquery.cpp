/*
 * Loads one library list from the server page by page and reshapes the raw entries into records
 * with positions, server numbers and display texts. DoProc picks a loader by query type; the
 * loaders fetch titles or tracks through ListPages and ReadPage and then rebuild the list. An
 * artists load also fills the albums list and one album list per artist, handed over through
 * TakeSubQueries. Track loads find their album or playlist by position in such finished lists,
 * which therefore have to exist first. The final state matters to the link: RunQueued ends the
 * connection after a failed query but not after a cancelled one.
 */
#include "drivers/escientdrv/escientquery.h"

#include <strings.h>

#include <algorithm>

#include "common/qmfile.h"
#include "drivers/escientdrv/escientmp3.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/texthelpers.h"

namespace {

constexpr int kGroupClass = 20;
constexpr int kTitlesCode = 3;
constexpr int kTracksCode = 4;
constexpr int kMaxSide = 1000000;

}  // namespace

// Only the three list numbers change. The title number and count must survive, since later track
// requests send them to the server.
std::unique_ptr<CDBQueryData> Renumbered(const CDBQueryData& data, int first, int second, int third) {
    auto copy = std::make_unique<CDBQueryData>(first, second, third, data.Text());
    copy->SetArtist(data.Artist());
    copy->m_nTitleNumber = data.m_nTitleNumber;
    copy->m_nCount = data.m_nCount;
    return copy;
}

CQueryDBProc::CQueryDBProc(int groupType, int groupId, int groupTitles, int type, int a, int b)
    : CDBQuery(type, a, b, -1, 1), m_nGroupType(groupType), m_nGroupId(groupId), m_nGroupTitles(groupTitles) {
    if (type == kArtists) {
        // An artists query owns the albums list that its load fills as a by-product. It is marked
        // finished here because its own DoProc does not fill it. The nested construction stops at
        // one level, as its type is not kArtists.
        m_albumsQuery = std::make_shared<CQueryDBProc>(groupType, groupId, groupTitles, kAlbums, 0, 0);
        m_albumsQuery->SetState(kFinished);
    }
}

// Affects only a running load, which notices between pages: ListPages stops asking, but a page
// already under way is read to its end.
void CQueryDBProc::Cancel() {
    if (State() == kLoading) SetState(kCancelled);
}

// Hands the lists over once; a second call gets an empty vector until another artists or playlists
// load has stored its own.
std::vector<std::shared_ptr<CQueryDBProc>> CQueryDBProc::TakeSubQueries() {
    std::lock_guard<std::mutex> lock(m_subLock);
    return std::exchange(m_subQueries, {});
}

bool CQueryDBProc::SplitArtistTitle(const std::string& name, std::string* first, std::string* second) {
    // The first separator counts: "A - B - C" gives "A" and "B - C". On failure both outputs keep
    // their values.
    const std::size_t at = name.find(" - ");
    if (at == std::string::npos) return false;
    std::string before = name.substr(0, at);
    std::string after = name.substr(at + 3);
    if (before.empty() || after.empty()) {
        AssertWrap("escientproc", 1025);
        return false;
    }
    if (before.size() > kMaxSide || after.size() > kMaxSide) {
        AssertWrap("escientproc", 1031);
        return false;
    }
    *first = std::move(before);
    *second = std::move(after);
    return true;
}

// Reads in exactly the order Write uses, so the two must change together. The type comes first
// because the constructor needs it, and the group values are zeros until read. Any failed read
// gives null, so a partly read query is not returned.
std::shared_ptr<CQueryDBProc> CQueryDBProc::ReadCached(CQMFile* file, int version) {
    std::int32_t type = 0, a = 0, b = 0;
    if (!file->ReadInt(type) || !file->ReadInt(a) || !file->ReadInt(b)) return nullptr;
    auto query = std::make_shared<CQueryDBProc>(0, 0, 0, type, a, b);
    std::int32_t groupType = 0, groupId = 0, titles = 0;
    if (!query->CDBQuery::Read(file, version) || !file->ReadInt(groupType) || !file->ReadInt(groupId) ||
        !file->ReadInt(titles))
        return nullptr;
    query->m_nGroupType = groupType;
    query->m_nGroupId = groupId;
    query->m_nGroupTitles = titles;
    query->SetState(kFinished);
    return query;
}

// Stops at the first failed write, which can leave part of a record in the file. The lists built
// beside an artists query are not included.
int CQueryDBProc::Write(CQMFile* file, int version) const {
    return file->WriteInt(Type()) && file->WriteInt(P1()) && file->WriteInt(P2()) && CDBQuery::Write(file, version) &&
                   file->WriteInt(m_nGroupType) && file->WriteInt(m_nGroupId) && file->WriteInt(m_nGroupTitles)
               ? 1
               : 0;
}

// One page of titles (pairs of data number and name) or tracks (fours of name, two texts and
// data number), each entry appended with its number from first on.
int CQueryDBProc::ReadPage(const CEscientCommand& ask, int fieldsPerEntry, int first, int size, int groupId) {
    CEscientBuffer reply(kPageBuffer);
    // The acknowledgement comes before the data line, and each of the two waits has its own
    // kPageMs.
    if (!Send(ask) || !WaitAck(kPageMs) || !ReadReply(&reply, kPageMs)) return 0;
    const CEscientParser line = ParseReply(reply);
    // The division drops an incomplete last entry: 9 fields at 4 each make 2 entries. The loop
    // then runs over what arrived, not over the size asked for.
    int entries = line.FieldCount() / fieldsPerEntry;
    if (entries != size) AssertWrap("escientproc", fieldsPerEntry == 2 ? 894 : 962);
    CTraceProducer* trace = Trace();
    for (int k = 0; k < entries; ++k) {
        const int base = k * fieldsPerEntry;
        // For the second entry (k = 1) a title has its data in field 2 and its name in field 3,
        // while a track has its name in field 4 and its data in field 7.
        const int dataField = fieldsPerEntry == 2 ? base : base + 3;
        const int nameField = fieldsPerEntry == 2 ? base + 1 : base;
        const int data = line.FieldNumber(dataField);
        const std::optional<std::string> name = line.FieldText(nameField, kNameBytes);
        if (data < 0 || !name) return 0;
        // The two texts of a track must be readable but are not kept.
        if (fieldsPerEntry == 4 && (!line.FieldText(base + 1, kTextBytes) || !line.FieldText(base + 2, kTextBytes)))
            return 0;
        const int number = first + k;
        std::string text = fieldsPerEntry == 2 ? RemoveNonAlpha(*name) : *name;
        if (trace && trace->TraceOn())
            trace->Trace(fieldsPerEntry == 2 ? "Group #%d Item #%d Text %s Data %d" : "   Group #%d Track #%d Text %s Data %d",
                         groupId, number, text.c_str(), data);
        auto entry = std::make_unique<CDBQueryData>(number, 0, 0, std::move(text));
        // The meaning depends on the page: for a title this is its number of tracks, later the
        // count given to ListTracks; for a track it is the length in seconds.
        entry->m_nCount = data;
        AddData(std::move(entry));
    }
    return 1;
}

// The entries from 1 to count in pages of kPage, while the load is not cancelled.
int CQueryDBProc::ListPages(int groupId, int count, int fieldsPerEntry,
                            const std::function<CEscientCommand(int first, int last)>& ask) {
    // Numbers start at 1 and the last page may be short: if kPage were 20, a count of 45 would ask
    // for 1-20, 21-40 and 41-45. A count of 0 sends nothing and succeeds.
    for (int first = 1; first <= count && Loading(); first += kPage) {
        const int last = std::min(first + kPage - 1, count);
        if (!ReadPage(ask(first, last), fieldsPerEntry, first, last - first + 1, groupId)) return 0;
    }
    // A cancelled load returns 0, so that the callers do not reshape a partial list.
    return State() != kCancelled ? 1 : 0;
}

int CQueryDBProc::ListTitles(int groupId, int count) {
    // Capturing by reference holds because ListPages calls the function only before it returns.
    return ListPages(groupId, count, 2, [&](int first, int last) {
        CEscientCommand ask(kGroupClass, kTitlesCode);
        ask.AddNumber2(m_nGroupType);
        ask.AddNumber4(groupId);
        ask.AddNumber4(first);
        ask.AddNumber4(last);
        return ask;
    });
}

int CQueryDBProc::ListTracks(int groupId, int titleNumber, int count) {
    return ListPages(groupId, count, 4, [&](int first, int last) {
        CEscientCommand ask(kGroupClass, kTracksCode);
        ask.AddNumber2(m_nGroupType);
        ask.AddNumber4(groupId);
        ask.AddNumber4(titleNumber);
        ask.AddNumber4(first);
        ask.AddNumber4(last);
        ask.AddNumber2(2);
        return ask;
    });
}

// Every track of the group, shown as its artist and title.
int CQueryDBProc::LoadAllTracks() {
    if (!ListTitles(m_nGroupId, m_nGroupTitles)) return 0;
    std::vector<std::unique_ptr<CDBQueryData>> titles;
    // The entries are set aside so that the list can be emptied and refilled in its final form;
    // the other loaders do the same.
    for (int i = 0; i < NData(); ++i) titles.push_back(Data(i));
    DeleteAllData();
    for (const auto& title : titles) {
        std::string artist, track;
        auto entry = Renumbered(*title, title->First(), 0, 0);
        // "Band - Song" becomes "Band", tab, "Song", tab. A title that does not split keeps its
        // text and gets an empty artist.
        if (SplitArtistTitle(title->Text(), &artist, &track)) entry->SetText(artist + "\t" + track + "\t");
        entry->m_nTitleNumber = title->First();
        entry->SetArtist(artist);
        AddData(std::move(entry));
    }
    return 1;
}

// Artists (with their albums lists and the albums list) or playlists, from "Artist - Album"
// titles in server order.
int CQueryDBProc::LoadArtistsOrPlaylists() {
    if (!ListTitles(m_nGroupId, m_nGroupTitles)) return 0;
    std::vector<std::unique_ptr<CDBQueryData>> titles;
    for (int i = 0; i < NData(); ++i) titles.push_back(Data(i));
    DeleteAllData();
    const bool artists = Type() == kArtists;
    std::vector<std::shared_ptr<CQueryDBProc>> built;
    if (artists) {
        // A repeated load would otherwise add its albums to those of the previous run.
        m_albumsQuery->DeleteAllData();
        built.push_back(m_albumsQuery);
    }
    std::shared_ptr<CQueryDBProc> artistAlbums;
    std::string previous;
    int albumPosition = 0;
    for (const auto& title : titles) {
        const int D = title->First();
        std::string artist, album;
        const bool split = SplitArtistTitle(title->Text(), &artist, &album);
        // An artists load skips a title without a separator; a playlists load uses its whole text
        // as the name, and for one that splits only the part after the separator.
        if (!split && artists) continue;
        if (!artists) {
            if (!split) album = title->Text();
            artist = album;
        }
        // Only the previous name is compared, so one artist's titles must be adjacent: A, A, B
        // makes two artists, but A, B, A makes three. Playlists with equal neighbouring names
        // collapse into the first.
        if (NData() == 0 || strcasecmp(artist.c_str(), previous.c_str()) != 0) {
            const int position = NData();
            auto entry = std::make_unique<CDBQueryData>(position, artists ? 0 : position + 1, 0, artist);
            entry->m_nTitleNumber = D;
            if (!artists) entry->m_nCount = title->m_nCount;
            AddData(std::move(entry));
            if (artists) {
                artistAlbums = std::make_shared<CQueryDBProc>(m_nGroupType, m_nGroupId, m_nGroupTitles, kArtistAlbums,
                                                              position, 0);
                built.push_back(artistAlbums);
            }
            previous = artist;
            albumPosition = 0;
        } else {
            ++albumPosition;
        }
        if (!artists) continue;
        const int artistPosition = NData() - 1;
        // Numbered by artist and by album within the artist: the titles "A - X", "A - Y", "B - Z"
        // give (0, 0), (0, 1) and (1, 0).
        auto own = std::make_unique<CDBQueryData>(artistPosition, albumPosition, 0, album);
        own->m_nTitleNumber = D;
        own->m_nCount = title->m_nCount;
        own->SetArtist(artist);
        artistAlbums->AddData(std::move(own));
        artistAlbums->SetState(kFinished);
        // D - 1 is a provisional first number, which DoProc replaces with the sorted position
        // after the load; the second number stays the link to the artist.
        auto sorted = std::make_unique<CDBQueryData>(D - 1, artistPosition, 0, album);
        sorted->m_nTitleNumber = D;
        sorted->m_nCount = title->m_nCount;
        sorted->SetArtist(artist);
        m_albumsQuery->AddSortedData(std::move(sorted));
    }
    // The lists are published in one step at the end, so TakeSubQueries cannot see them half
    // built.
    std::lock_guard<std::mutex> lock(m_subLock);
    m_subQueries = std::move(built);
    return 1;
}

// The tracks of every album of artist P1, in album order.
int CQueryDBProc::LoadArtistTracks() {
    // P1 is the artist's position, under which the artists load stored this album list.
    std::shared_ptr<CQueryDBProc> albums = Music()->FinishedQuery(kArtistAlbums, P1(), 0);
    if (!albums) {
        AssertWrap("escientproc", 818);
        return 0;
    }
    for (int i = 0; i < albums->NData(); ++i) {
        const std::unique_ptr<CDBQueryData> album = albums->Data(i);
        // Marks where this album's tracks begin: after a first album of 10 tracks, the second
        // one's start at index 10, and only those are rewritten.
        const int before = NData();
        if (!ListTracks(m_nGroupId, album->m_nTitleNumber, album->m_nCount)) return 0;
        std::vector<std::unique_ptr<CDBQueryData>> tracks;
        for (int t = before; t < NData(); ++t) tracks.push_back(Data(t));
        // The album's plain track entries give way to entries that name the album.
        std::vector<std::unique_ptr<CDBQueryData>> kept;
        for (int t = 0; t < before; ++t) kept.push_back(Data(t));
        DeleteAllData();
        for (auto& entry : kept) AddData(std::move(entry));
        for (const auto& track : tracks) {
            // The numbers are artist position, album position and the server's track number; the
            // text is track, tab, album.
            auto entry = std::make_unique<CDBQueryData>(P1(), album->Second(), track->First(),
                                                        track->Text() + "\t" + album->Text());
            entry->m_nTitleNumber = album->m_nTitleNumber;
            entry->m_nCount = track->m_nCount;
            entry->SetArtist(album->Artist());
            AddData(std::move(entry));
        }
    }
    return 1;
}

// The tracks of one title: record `record` of the source list.
int CQueryDBProc::LoadTracksOf(const std::shared_ptr<CQueryDBProc>& source, int record) {
    // A missing source list and a record outside it end the same way, as a failed load.
    const std::unique_ptr<CDBQueryData> title = source ? source->Data(record) : nullptr;
    if (!title) {
        AssertWrap("escientproc", 818);
        return 0;
    }
    // The request uses the stored title number, not the record's position, since sorting separates
    // the two.
    if (!ListTracks(m_nGroupId, title->m_nTitleNumber, title->m_nCount)) return 0;
    if (Type() != kPlaylistTracks) return 1;
    std::vector<std::unique_ptr<CDBQueryData>> tracks;
    for (int i = 0; i < NData(); ++i) tracks.push_back(Data(i));
    DeleteAllData();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // The second number is the position from 0, the third the server's track number from 1.
        // Other track lists keep their entries as ReadPage made them.
        auto entry = Renumbered(*tracks[i], P1(), static_cast<int>(i), tracks[i]->First());
        entry->SetText(tracks[i]->Text() + "\t");
        AddData(std::move(entry));
    }
    return 1;
}

int CQueryDBProc::DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) {
    SetState(kLoading);
    DeleteAllData();
    CEscientProc::DoProc(socket, music, movie);
    if (!music) {
        AssertWrap("escientproc", 590);
        return 0;
    }
    // Leftover input has to go first, as WaitAck would take an old acknowledgement for the answer
    // to the first request.
    int loaded = FlushInput();
    if (loaded) {
        switch (Type()) {
            case kAllTracks: loaded = LoadAllTracks(); break;
            case kArtists:
            case kPlaylists: loaded = LoadArtistsOrPlaylists(); break;
            case kArtistTracks: loaded = LoadArtistTracks(); break;
            // Album tracks take record P2 of artist P1's albums; the two cases below take record
            // P1 of the playlists or of the sorted albums list.
            case kAlbumTracks: loaded = LoadTracksOf(music->FinishedQuery(kArtistAlbums, P1(), 0), P2()); break;
            case kPlaylistTracks: loaded = LoadTracksOf(music->FinishedQuery(kPlaylists, 0, 0), P1()); break;
            case kAlbumTracksByAlbum: loaded = LoadTracksOf(music->FinishedQuery(kAlbums, 0, 0), P1()); break;
            // A type without a loader finishes with an empty list.
            default: break;
        }
    }
    if (loaded) {
        if (m_albumsQuery) {
            std::vector<std::unique_ptr<CDBQueryData>> albums;
            // Gives each album its place in the sorted list as first number: title 2, stored with
            // 1, gets 0 if it sorts to the front. LoadAlbumPlaylist passes this number on as the
            // record to load.
            for (int i = 0; i < m_albumsQuery->NData(); ++i) albums.push_back(m_albumsQuery->Data(i));
            m_albumsQuery->DeleteAllData();
            for (std::size_t i = 0; i < albums.size(); ++i)
                m_albumsQuery->AddData(Renumbered(*albums[i], static_cast<int>(i), albums[i]->Second(), 0));
        }
        SetState(kFinished);
        return 1;
    }
    // A cancelled query keeps its state, so it does not count as failed and the link stays up.
    if (State() == kLoading) {
        SetState(kFailed);
        AssertWrap("escientproc", 859);
    }
    return 0;
}
