#include "drivers/devicepages/musiclists.h"

#include <algorithm>

#include "common/localstring.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"

namespace {

constexpr int kItemCommandSize = 64;
constexpr int kLoadingBand = 60;
constexpr int kLoadingText = 32;
constexpr int kLoadingInset = 20;
constexpr int kLoadingBar = 10;

// Services by the picture of their kind; others have none.
CQMString ServicePicture(int kind) {
    switch (kind) {
        case 1000:
        case 1007: return "RHAPSODY";
        case 1001: return "PANDORA";
        case 1010: return "SHOUTCAST";
        case 1011: return "TUNEIN";
        default: return {};
    }
}

}  // namespace

bool PlaysMusicRows(int type) {
    switch (type) {
        case kMusicArtists:
        case kMusicAlbums:
        case kMusicArtistAlbums:
        case kMusicArtistAlbumTracks:
        case kMusicPlaylists:
        case kMusicPlaylistTracks:
        case kMusicAlbumTracks:
        case kMusicGenreAlbums: return true;
        default: return false;
    }
}

bool HasMusicLetters(int type) { return type == kMusicArtists || type == kMusicAlbums; }

std::vector<MusicRootEntry> MusicRootEntries(CAudioSystem* system) {
    struct Entry {
        const char* key;
        const char* picture;
        int type;
    };
    std::vector<Entry> menu = {{"Artists", "ARTIST", kMusicArtists}, {"Albums", "ALBUM", kMusicAlbums}, {"Playlists", "PLAYLIST", kMusicPlaylists}};
    if (system && (system->MP3Flags() & kMusicHasGenres)) menu.push_back({"Genre", "GENRE", kMusicGenres});
    std::vector<MusicRootEntry> entries;
    for (const Entry& e : menu) entries.push_back({LoadLocalString(e.key, "Media", 0), e.picture, {e.type, 0, 0}});
    std::vector<CAudioService*> services;
    if (system) system->LoadServices(services);
    for (CAudioService* service : services)
        if (service) entries.push_back({service->Name(), ServicePicture(service->Kind()), {kMusicService, service->Kind(), service->ID()}});
    return entries;
}

std::optional<MusicList> MusicChildList(int type, int firstId, int secondId) {
    switch (type) {
        case kMusicArtists: return MusicList{kMusicArtistAlbums, firstId, 0};
        case kMusicAlbums: return MusicList{kMusicAlbumTracks, secondId, 0};
        case kMusicArtistAlbums: return MusicList{kMusicArtistAlbumTracks, firstId, secondId};
        case kMusicPlaylists: return MusicList{kMusicPlaylistTracks, firstId, 0};
        case kMusicGenres: return MusicList{kMusicGenreAlbums, firstId, 0};
        default: return std::nullopt;
    }
}

MusicLoadingRects MusicLoadingLayout(const CQMRect& list) {
    CQMRect band = list;
    band.CenterDownTo(band.width, kLoadingBand);
    CQMRect bar = band;
    const CQMRect text = bar.BreakOffTop(kLoadingText, 0);
    bar.Inset(kLoadingInset, 0);
    bar.CenterDownTo(bar.width, kLoadingBar);
    return {text, bar};
}

std::optional<MusicLoadingStatus> ReadMusicLoadingStatus(CQMMSG& record) {
    std::int32_t percent = 0;
    if (record.MessageID() != kMsgLibraryStatus || !record.GetInt(&percent)) return std::nullopt;
    MusicLoadingStatus status{percent, {}};
    record.GetString(status.text);
    return status;
}

void PutMusicListRequest(CQMMSG& request, const MusicList& list, int sourceId) {
    for (int v : {list.type, list.param1, list.param2, sourceId}) request.PutInt(v);
}

std::optional<MusicRows> ReadMusicRows(CQMMSG& record, int type) {
    std::int32_t rows = 0;
    if (record.MessageID() != kMsgMusicListRows || !record.GetInt(&rows) || rows < 0) return std::nullopt;
    MusicRows read;
    if (rows > kMostMusicRows) read.cutFrom = rows;
    read.count = std::min<int>(rows, kMostMusicRows);
    if (HasMusicLetters(type))
        for (int& count : read.letters) {
            std::int32_t v = 0;
            if (!record.GetInt(&v)) break;
            count = v;
        }
    return read;
}

int MusicLetterOf(const std::array<int, kMusicLetters>& letters, int row) {
    int sum = 0;
    for (int i = 0; i < kMusicLetters; ++i) {
        sum += letters[static_cast<std::size_t>(i)];
        if (row < sum) return i;
    }
    return kMusicLetters - 1;
}

int MusicLetterRow(const std::array<int, kMusicLetters>& letters, int letter) {
    int sum = 0;
    for (int i = 0; i < std::clamp(letter, 0, kMusicLetters); ++i) sum += letters[static_cast<std::size_t>(i)];
    return sum;
}

void PutMusicRowRequest(CQMMSG& request, const MusicList& list, int index, int sourceId) {
    for (int v : {list.type, list.param1, list.param2, index, sourceId}) request.PutInt(v);
}

std::optional<MusicRowText> ReadMusicRowText(CQMMSG& record) {
    const int id = record.MessageID();
    if (id != kMsgMusicRowIds && id != kMsgMusicRowText) return std::nullopt;
    MusicRowText row;
    if (id == kMsgMusicRowIds) {
        row.withIds = true;
        for (int& v : row.ids) {
            std::int32_t read = 0;
            if (!record.GetInt(&read)) break;
            v = read;
        }
    }
    record.GetString(row.text);
    return row;
}

std::optional<CMusicRow::Answer> CMusicRow::Take(CQMMSG& record) {
    std::optional<MusicRowText> row = ReadMusicRowText(record);
    if (!row) return std::nullopt;
    // A text alone keeps the ids the row had.
    if (row->withIds) m_row = *row;
    m_bPending = false;
    m_bLoaded = true;
    return Answer{row->text, m_bAskedEarly};
}

std::unique_ptr<CQMMSG> MusicItemCommand(int zoneId, const MusicList& list, int index, bool play, int sourceId) {
    auto record = std::make_unique<CQMMSG>(0, kMsgMusicItemCommand, kItemCommandSize);
    for (int v : {zoneId, list.type, list.param1, list.param2, index, play ? 1 : 0, sourceId}) record->PutInt(v);
    return record;
}

void PutServiceBrowse(CQMMSG& request, int serviceId, int context, int entry, int action, int level) {
    for (int v : {serviceId, context, entry, action}) request.PutInt(v);
    request.PutString(CQMString());
    request.PutInt(level);
}

// Status, n unused (int, string) pairs, then m entries of id, flags and name.
std::optional<std::vector<ServiceEntry>> ReadServiceLevel(CQMMSG& record) {
    std::int32_t status = 0;
    std::int32_t n = 0;
    if (record.MessageID() != kMsgServiceLevel || !record.GetInt(&status) || status != 0 || !record.GetInt(&n)) return std::nullopt;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t unused = 0;
        CQMString skipped;
        if (!record.GetInt(&unused) || !record.GetString(skipped)) return std::nullopt;
    }
    std::vector<ServiceEntry> entries;
    std::int32_t m = 0;
    if (!record.GetInt(&m)) return entries;
    for (std::int32_t i = 0; i < m; ++i) {
        std::int32_t id = 0;
        std::int32_t flags = 0;
        CQMString name;
        if (!record.GetInt(&id) || !record.GetInt(&flags) || !record.GetString(name)) break;
        flags &= ~kServiceIgnored;
        if (flags == 0 || (flags & kServiceHidden)) continue;
        entries.push_back({id, flags, name});
    }
    return entries;
}
