#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CAudioSystem;

// A music source's library and its audio services as the remotes' and the keypads' music pages
// ask the core for them and read its answers.

enum MusicListType {
    kMusicRoot = 0, kMusicArtists = 1, kMusicAlbums = 2, kMusicArtistAlbums = 4, kMusicArtistAlbumTracks = 5, kMusicPlaylists = 6,
    kMusicPlaylistTracks = 7, kMusicAlbumTracks = 12, kMusicGenres = 13, kMusicGenreAlbums = 14, kMusicService = 1000
};

inline constexpr std::int16_t kMsgLibraryStatus = 4010;
inline constexpr std::int16_t kMsgMusicList = 4064;
inline constexpr std::int16_t kMsgMusicListRows = 4065;
inline constexpr std::int16_t kMsgMusicRow = 4066;
inline constexpr std::int16_t kMsgMusicRowIds = 4067;
inline constexpr std::int16_t kMsgMusicRowText = 4068;
inline constexpr std::int16_t kMsgMusicItemCommand = 4318;
inline constexpr std::int16_t kMsgServiceBrowse = 4052;
inline constexpr std::int16_t kMsgServiceLevel = 4053;

// MP3Flags: lists report their loading; the source has genres.
inline constexpr int kMusicReportsLoading = 0x40000;
inline constexpr int kMusicHasGenres = 0x4000000;
inline constexpr int kMusicLetters = 27;
// The source's mode while it plays, and while it has no media ready.
inline constexpr int kMusicPlaying = 3001;
inline constexpr int kMusicNoMedia = 3002;

// The typed lists whose rows can be played and added.
bool PlaysMusicRows(int type);
// Artists and Albums come with their rows' counts by first letter.
bool HasMusicLetters(int type);

// A list of the library: its type and two parameters.
struct MusicList {
    int type = kMusicRoot;
    int param1 = 0;
    int param2 = 0;
};
// The root menu's entries: Artists, Albums, Playlists, Genre when the source has genres, then its
// services (type 1000, their kind and id) with the picture of their kind.
struct MusicRootEntry {
    CQMString text;
    CQMString picture;
    MusicList list;
};
std::vector<MusicRootEntry> MusicRootEntries(CAudioSystem* system);
// What a row of the list opens, from the ids its text came with; none from a list of tracks.
std::optional<MusicList> MusicChildList(int type, int firstId, int secondId);

// Where a list shows its loading: a text over a bar, in a band centred in the list.
struct MusicLoadingRects {
    CQMRect text;
    CQMRect bar;
};
MusicLoadingRects MusicLoadingLayout(const CQMRect& list);
// The loading's progress and text (4010); none without its percent.
struct MusicLoadingStatus {
    int percent = 0;
    CQMString text;
};
std::optional<MusicLoadingStatus> ReadMusicLoadingStatus(CQMMSG& record);

// The list request (4064) for the source at the sink.
void PutMusicListRequest(CQMMSG& request, const MusicList& list, int sourceId);
// The rows of a 4065 (cut to a most a remote or keypad scrolls) and, for the lettered lists, the
// rows by first letter (as many as it holds whole); none without a row count.
struct MusicRows {
    int count = 0;
    // The count the record gave, when it was cut.
    int cutFrom = 0;
    std::array<int, kMusicLetters> letters{};
};
inline constexpr int kMostMusicRows = 100000;
std::optional<MusicRows> ReadMusicRows(CQMMSG& record, int type);
// The letter whose rows hold the row, and the first row of a letter.
int MusicLetterOf(const std::array<int, kMusicLetters>& letters, int row);
int MusicLetterRow(const std::array<int, kMusicLetters>& letters, int letter);

// A row's request (4066) and its answer: the ids (a 4067 that ends early keeps the ids it holds
// whole) and the whole text; none for another record.
void PutMusicRowRequest(CQMMSG& request, const MusicList& list, int index, int sourceId);
struct MusicRowText {
    int ids[3] = {0, 0, 0};
    bool withIds = false;
    CQMString text;
};
std::optional<MusicRowText> ReadMusicRowText(CQMMSG& record);

// A row of a long list whose text the core sends when the row is first drawn: asked once, the
// answer's ids and text kept.
class CMusicRow {
public:
    CMusicRow(const MusicList& list, int index, int sourceId) : m_list(list), m_nIndex(index), m_nSourceID(sourceId) {}

    // On drawing: the request the first time, through the client to the row's sink.
    template <typename Client>
    void AskWhenDrawn(Client* client, std::uint16_t sinkId) {
        if (!m_bLoaded) m_bAskedEarly = true;
        if (m_bLoaded || m_bPending || !client) return;
        m_bPending = true;
        CQMMSG request(static_cast<std::int16_t>(sinkId), kMsgMusicRow);
        PutMusicRowRequest(request, m_list, m_nIndex, m_nSourceID);
        client->DeliverRecord(&request);
    }
    // The answer; none for another record. Its redraw flag: the row was drawn before it came.
    struct Answer {
        CQMString text;
        bool redraw = false;
    };
    std::optional<Answer> Take(CQMMSG& record);

    const MusicList& List() const { return m_list; }
    int FirstID() const { return m_row.ids[0]; }
    int SecondID() const { return m_row.ids[1]; }
    int ThirdID() const { return m_row.ids[2]; }
    bool WithIds() const { return m_row.withIds; }
    bool IsLoaded() const { return m_bLoaded; }
    bool IsPending() const { return m_bPending; }

private:
    MusicList m_list;
    int m_nIndex;
    int m_nSourceID;
    MusicRowText m_row;
    bool m_bPending = false;
    bool m_bLoaded = false;
    bool m_bAskedEarly = false;
};

// The command that plays or adds a row for the zone (4318, sender 0).
std::unique_ptr<CQMMSG> MusicItemCommand(int zoneId, const MusicList& list, int index, bool play, int sourceId);

// One entry of a service level; the flags say what it offers.
enum ServiceEntryFlag { kServiceOpens = 1, kServicePlays = 2, kServiceAdds = 4, kServiceHidden = 8, kServiceIgnored = 0x400 };
struct ServiceEntry {
    int id = 0;
    int flags = 0;
    CQMString name;
};
enum ServiceAction { kServiceList = 0, kServicePlay = 1, kServiceAdd = 2 };
// The browse request (4052) of a level's entry.
void PutServiceBrowse(CQMMSG& request, int serviceId, int context, int entry, int action, int level);
// The entries a level shows (without hidden or empty ones), as far as the record holds whole ones;
// none for another record, a failed status or one cut before its entries.
std::optional<std::vector<ServiceEntry>> ReadServiceLevel(CQMMSG& record);
