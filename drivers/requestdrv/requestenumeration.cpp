// The server's browse lists as "/shared/mediabrowser.php" pages them: the request of each kind of
// list, and what its rows and columns give.
#include "drivers/requestdrv/requestenumeration.h"

#include <algorithm>
#include <cstdlib>

#include "varkel/audio/dbquerydata.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/markupattributes.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/utf8toascii.h"

namespace {

std::string Text(const CQMString& text) { return NarrowText(text); }
int Number(const std::string& text) { return std::atoi(text.c_str()); }
std::string Key(const CQMString& line, const char* start, const char* end) {
    return Text(FindStringBetweenKeyLeft(line, start, end));
}
std::string Attribute(const CQMString& line, const char* name) { return Text(FindParam(line, name)); }
std::string Utf8(const std::string& text) { return UTF8toASCII(text); }

}  // namespace

CQMString ColumnLine(const CHTMLPage& page, int& position, const char* name) {
    const std::string marker = std::string("<column name=\"") + name + "\"";
    CQMString line;
    if (!page.FindNextLineContaining(marker.c_str(), line, position)) return CQMString("");
    return line;
}
std::string ColumnDisplay(const CHTMLPage& page, int& position, const char* name) {
    return NarrowText(FindParam(ColumnLine(page, position, name), "display"));
}
std::string ColumnValue(const CHTMLPage& page, int& position, const char* name) {
    return NarrowText(FindParam(ColumnLine(page, position, name), "value"));
}

namespace {

std::unique_ptr<CDBQueryData> Record(int a, int b, int c, std::string name) {
    return std::make_unique<CDBQueryData>(a, b, c, std::move(name));
}

CRequestRow AllTracks(const CHTMLPage& page, const CQMString& row, int& position, int stored, int, const std::string&) {
    const int id = Number(Key(row, "id&amp;value0=", "&amp"));
    const std::string title = Utf8(ColumnDisplay(page, position, "title"));
    const std::string artist = Utf8(ColumnDisplay(page, position, "artist"));
    const std::string album = Utf8(ColumnDisplay(page, position, "album"));
    ColumnValue(page, position, "duration");
    CRequestRow out{Record(0, 0, stored, title + "\t" + artist + "\t" + album), {}};
    out.record->m_nMediaID = id;
    out.trace = ". id:" + std::to_string(id) + "  Track: " + title + ",  Artist: " + artist;
    return out;
}

CRequestRow AllArtists(const CHTMLPage& page, const CQMString& row, int& position, int stored, int, const std::string&) {
    const std::string key = Key(row, "value0=", "&amp");
    const std::string artist = Utf8(ColumnDisplay(page, position, "artist"));
    const int albums = Number(ColumnDisplay(page, position, "numalbum"));
    CRequestRow out{Record(stored, 0, 0, artist), ". Artist: " + artist + ", albums: " + std::to_string(albums)};
    out.record->SetStringData(key);
    return out;
}

CRequestRow AllAlbums(const CHTMLPage& page, const CQMString& row, int& position, int stored, int, const std::string&) {
    const std::string key = Key(row, "value0=", "&amp");
    const std::string album = Utf8(ColumnDisplay(page, position, "album"));
    const CQMString artistLine = ColumnLine(page, position, "artistlist");
    const std::string artistKey = Key(artistLine, "artist&amp;value0=", "&amp");
    const std::string artist = Utf8(Attribute(artistLine, "display"));
    const int tracks = Number(ColumnDisplay(page, position, "numtrack"));
    CRequestRow out{nullptr, ". Album: " + album + ",  Artist: " + artist + ", tracks: " + std::to_string(tracks)};
    if (album.empty()) return out;
    out.record = Record(0, stored, 0, album);
    out.record->SetStringData(key);
    out.record->SetStringData2(artistKey);
    return out;
}

CRequestRow ArtistTracks(const CHTMLPage& page, const CQMString& row, int& position, int stored, int first,
                         const std::string& artistKey) {
    const int id = Number(Key(row, "id&amp;value0=", "&amp"));
    const std::string title = Utf8(ColumnDisplay(page, position, "title"));
    const CQMString albumLine = ColumnLine(page, position, "album");
    const std::string albumKey = Key(albumLine, "album&amp;value1=", "&amp");
    const std::string album = Utf8(Attribute(albumLine, "display"));
    ColumnLine(page, position, "track");
    ColumnValue(page, position, "duration");
    CRequestRow out{Record(first, 0, stored, title + "\t" + album), ". " + std::to_string(id) + "  " + title};
    out.record->m_nMediaID = id;
    out.record->SetStringData(albumKey);
    out.record->SetStringData2(artistKey);
    return out;
}

CRequestRow ArtistAlbums(const CHTMLPage&, const CQMString& row, int&, int stored, int first, const std::string& artistKey) {
    const int tracks = Number(Attribute(row, "count"));
    const std::string name = Utf8(Attribute(row, "name"));
    CRequestRow out{Record(first, stored, 0, name), ". album: " + name + ", tracks: " + std::to_string(tracks)};
    out.record->SetStringData(Key(row, "album&amp;value1=", "&amp"));
    out.record->SetStringData2(artistKey);
    out.record->m_nPictureID = Number(Key(row, "id&amp;value0=", "&amp"));
    return out;
}

CRequestRow AlbumTracks(const CHTMLPage& page, const CQMString& row, int& position, int stored, int, const std::string&) {
    const int id = Number(Key(row, "value0=", ">"));
    ColumnValue(page, position, "track");
    const int duration = Number(ColumnValue(page, position, "duration"));
    const std::string title = Utf8(ColumnDisplay(page, position, "title"));
    CRequestRow out{nullptr, "." + std::to_string(stored) + "  " + std::to_string(id) + "  " + title + " (" +
                                 std::to_string(duration) + ")"};
    if (id == 0 || title.empty()) return out;
    out.record = Record(0, 0, stored, title);
    out.record->m_nMediaID = id;
    out.record->m_nDuration = duration;
    return out;
}

CRequestRow Playlists(const CHTMLPage& page, const CQMString& row, int& position, int stored, int, const std::string&) {
    const std::string key = Key(row, "value0=", "&amp");
    const std::string name = ColumnDisplay(page, position, "playlist");
    const int count = Number(ColumnValue(page, position, "count"));
    CRequestRow out{nullptr, ". Playlist: " + name + ", items: " + std::to_string(count)};
    // The server's own copy of the play queue is no playlist of the house.
    if (name == "nowplaying_unshuffled_") return out;
    out.record = Record(stored, 0, 0, name);
    out.record->SetStringData(key);
    return out;
}

CRequestRow PlaylistItems(const CHTMLPage& page, const CQMString& row, int& position, int, int, const std::string&) {
    const int id = Number(Key(row, "id&amp;value0=", "&amp"));
    const std::string title = ColumnDisplay(page, position, "title");
    const std::string artist = ColumnDisplay(page, position, "artist");
    ColumnDisplay(page, position, "album");
    ColumnLine(page, position, "duration");
    CRequestRow out{Record(0, 0, 0, title + "\t" + artist), ". " + std::to_string(id) + "  " + title};
    out.record->m_nMediaID = id;
    return out;
}

CRequestRow Genres(const CHTMLPage& page, const CQMString& row, int& position, int stored, int, const std::string&) {
    const std::string key = Key(row, "value0=", "&amp");
    const std::string genre = Utf8(ColumnDisplay(page, position, "genre"));
    ColumnDisplay(page, position, "numalbum");
    const int tracks = Number(ColumnDisplay(page, position, "numtracks"));
    CRequestRow out{Record(stored, 0, 0, genre), ". Genre: " + genre + ", tracks: " + std::to_string(tracks)};
    out.record->SetStringData(key);
    return out;
}

CRequestRow GenreItems(const CHTMLPage& page, const CQMString&, int& position, int, int first, const std::string&) {
    const CQMString albumLine = ColumnLine(page, position, "album");
    const std::string albumKey = Key(albumLine, "album&amp;value1=", "&amp");
    const std::string album = Utf8(Attribute(albumLine, "display"));
    const std::string artist = Utf8(ColumnDisplay(page, position, "artist"));
    const int picture = Number(Key(ColumnLine(page, position, "art"), "id&amp;value0=", "&amp"));
    CRequestRow out{Record(first, 0, 0, album + "\t" + artist), ". " + std::to_string(picture) + "  " + album};
    out.record->SetStringData(albumKey);
    out.record->m_nPictureID = picture;
    return out;
}

CRequestRow AllAlbumArt(const CHTMLPage& page, const CQMString& row, int& position, int stored, int, const std::string&) {
    const std::string key = Key(row, "value0=", "&amp");
    const std::string album = Utf8(ColumnDisplay(page, position, "album"));
    const std::string artist = Utf8(ColumnDisplay(page, position, "artist"));
    const int picture = Number(Key(ColumnLine(page, position, "art"), "type0=id&amp;value0=", "&amp"));
    CRequestRow out{nullptr, ". Album: " + album + ",  Artist: " + artist + ", art_id: " + std::to_string(picture)};
    if (album.empty()) return out;
    out.record = Record(0, stored, 0, album);
    out.record->SetStringData(key);
    out.record->m_nPictureID = picture;
    return out;
}


const CRequestEnumeration kAllTracks{". EnumAllTracks()", "type0=id", nullptr, 200, 3, true, kListLine, true, kRowLine,
                                     ". done, %d Tracks", false, {1332, 1350, 1363, 1438, 1448}, AllTracks};
const CRequestEnumeration kAllArtists{". EnumAllArtists()", "type0=artist", nullptr, 200, 3, true, kListLine, true, kRowLine,
                                      ". done, %d Artists", false, {386, 404, 417, 473, 483}, AllArtists};
const CRequestEnumeration kAllAlbums{". EnumAllAlbums()", "type0=album", nullptr, 200, 1, true, kListLine, true, kRowLine,
                                     ". done, %d Albums", false, {1025, 1043, 1056, 1124, 1124}, AllAlbums};
const CRequestEnumeration kArtistTracks{". EnumArtistTracks()", "type0=artist&value0=%s&type1=id", nullptr, 220, 3,
                                        false, kListLine, true, kRowLine, ". done, %d Tracks", false,
                                        {862, 882, 896, 955, 965}, ArtistTracks};
const CRequestEnumeration kArtistAlbums{". EnumArtistAlbums()", "type0=artist&value0=%s", nullptr, 210, 3, false,
                                        "<albums artist=", false, "<album duration=", ". done", true,
                                        {544, 564, 564, 621, 631}, ArtistAlbums};
const CRequestEnumeration kAlbumTracks{". EnumArtistAlbumTracks()", "type0=artist&value0=%s&type1=album&value1=%s",
                                       "type0=album&value0=%s", 220, 3, false, kListLine, true, kRowLine, nullptr, false,
                                       {693, 723, 737, 795, 805}, AlbumTracks};
const CRequestEnumeration kPlaylists{". EnumPlaylists()", "type0=playlists", nullptr, 200, 3, true, kListLine, true, kRowLine,
                                     ". done, %d Playlists", false, {1511, 1529, 1544, 1602, 1612}, Playlists};
const CRequestEnumeration kPlaylistItems{". EnumPlaylistItems()", "type0=playlists&value0=%s", nullptr, 200, 3, true,
                                         kListLine, true, kRowLine, ". done, %d items", false,
                                         {1677, 1695, 1714, 1778, 1788}, PlaylistItems};
const CRequestEnumeration kGenres{nullptr, "type0=genre", nullptr, 200, 3, true, kListLine, true, kRowLine, nullptr, false,
                                  {1853, 1871, 1884, 1944, 1954}, Genres};
const CRequestEnumeration kGenreItems{". EnumGenreItems()", "type0=genre&value0=%s&type1=home", nullptr, 230, 3, true,
                                      kListLine, true, kRowLine, ". done, %d items", false, {2019, 2037, 2056, 2137, 2147},
                                      GenreItems};
const CRequestEnumeration kAllAlbumArt{". EnumAllAlbums()", "type0=home", nullptr, 200, 1, true, kListLine, true, kRowLine,
                                       ". done, %d Albums", false, {1180, 1198, 1211, 1273, 1273}, AllAlbumArt};

}  // namespace

const CRequestEnumeration* EnumerationOf(int type) {
    switch (type) {
        case 0: return &kAllTracks;
        case 1: return &kAllArtists;
        case 2: return &kAllAlbums;
        case 3: return &kArtistTracks;
        case 4:
        case 16: return &kArtistAlbums;
        case 5:
        case 12: return &kAlbumTracks;
        case 6: return &kPlaylists;
        case 7: return &kPlaylistItems;
        case 13: return &kGenres;
        case 14:
        case 17: return &kGenreItems;
        case 15: return &kAllAlbumArt;
        default: return nullptr;
    }
}

bool IsPlainKey(const std::string& key) {
    for (unsigned char c : key)
        if (c < 0x20 || c == ' ' || c == '&' || c == '#' || c > 0x7E) return false;
    return true;
}

int ReadPlayQueuePage(const CHTMLPage& page, int offset, std::vector<CPlayQueueEntry>& entries, int* count) {
    int position = 0;
    CQMString line;
    *count = 0;
    if (!page.FindNextLineContaining(kListLine, line, position)) return -1;
    *count = std::max(0, Number(Attribute(line, "count")));
    if (*count == 0 || offset >= *count) return 0;
    const int n = std::min(Number(Attribute(line, "window")), *count - offset);
    if (!page.FindNextLineContaining("<data>", line, position)) return -2;
    for (int i = 0; i < n; ++i) {
        CQMString row;
        if (!page.FindNextLineContaining(kRowLine, row, position)) break;
        CPlayQueueEntry entry;
        entry.mediaId = Number(Key(row, "type0=id&amp;value0=", "&amp"));
        entry.title = Utf8(ColumnDisplay(page, position, "title"));
        entry.artist = Utf8(ColumnDisplay(page, position, "artist"));
        entry.album = Utf8(ColumnDisplay(page, position, "album"));
        // The track column's link names the entry's media id again, and that one holds.
        entry.mediaId = Number(Key(ColumnLine(page, position, "track"), "type0=id&amp;value0=", "&amp"));
        entry.seconds = Number(ColumnValue(page, position, "duration"));
        entries.push_back(std::move(entry));
    }
    return n;
}
