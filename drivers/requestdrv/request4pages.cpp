// The generation-4 server's library pages: the list line with its window and count, the data
// line where the list has one, and the rows of the window with their columns.
#include "drivers/requestdrv/request4pages.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "drivers/requestdrv/requestenumeration.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/markupattributes.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/utf8toascii.h"

namespace {

int Number(const CQMString& text) { return std::atoi(NarrowText(text).c_str()); }
std::string Between(const CQMString& line, const char* start, const char* end) {
    return NarrowText(FindStringBetweenKeyLeft(line, start, end));
}

// The list from the header line on; each row's first line goes to read with the position after it.
int ReadList(const CHTMLPage& page, int& position, int offset, const char* header, const char* rowLine, bool dataLine,
             CRequest4Page& list, const std::function<void(const CQMString& row, int& position)>& read) {
    CQMString line;
    if (!page.FindNextLineContaining(header, line, position)) return CRequest4Page::kNoHeader;
    list.count = std::max(0, Number(FindParam(line, "count")));
    const int n = std::min(Number(FindParam(line, "window")), list.count - offset);
    if (dataLine && !page.FindNextLineContaining("<data>", line, position)) return CRequest4Page::kNoData;
    for (int i = 0; i < n; ++i) {
        CQMString row;
        if (!page.FindNextLineContaining(rowLine, row, position)) break;
        read(row, position);
    }
    return n;
}

}  // namespace

int ReadRequest4Artists(const CHTMLPage& page, int offset, std::vector<CRequest4Artist>& entries, CRequest4Page& list) {
    int position = 0;
    return ReadList(page, position, offset, kListLine, kRowLine, true, list, [&](const CQMString& row, int& at) {
        CRequest4Artist artist;
        artist.key = Between(row, "value0=", "&amp");
        artist.name = UTF8toASCII(ColumnDisplay(page, at, "artist"));
        artist.albums = std::atoi(ColumnDisplay(page, at, "numalbum").c_str());
        entries.push_back(std::move(artist));
    });
}

int ReadRequest4Albums(const CHTMLPage& page, int offset, std::vector<CRequest4Album>& entries, CRequest4Page& list) {
    int position = 0;
    return ReadList(page, position, offset, "<albums artist=", "<album duration=", false, list,
                    [&](const CQMString& row, int&) {
                        CRequest4Album album;
                        album.tracks = Number(FindParam(row, "count"));
                        album.name = UTF8toASCII(NarrowText(FindParam(row, "name")));
                        album.key = Between(row, "album&amp;value1=", "\"");
                        entries.push_back(std::move(album));
                    });
}

int ReadRequest4Tracks(const CHTMLPage& page, int offset, std::vector<CRequest4TrackRow>& entries, std::string& genre,
                       CRequest4Page& list) {
    // The genre line stands before the list when the album has one.
    int position = 0;
    CQMString line;
    CQMString listLine;
    int listAt = 0;
    genre.clear();
    if (page.FindNextLineContaining("genre=", line, position) &&
        page.FindNextLineContaining(kListLine, listLine, listAt) && position <= listAt)
        genre = UTF8toASCII(NarrowText(FindParam(line, "genre")));
    if (genre.empty()) genre = "Unknown";
    position = 0;
    return ReadList(page, position, offset, kListLine, kRowLine, true, list, [&](const CQMString& row, int& at) {
        CRequest4TrackRow track;
        track.mediaId = std::atoi(Between(row, "value0=", ">").c_str());
        track.number = std::atoi(ColumnValue(page, at, "track").c_str());
        track.seconds = std::atoi(ColumnValue(page, at, "duration").c_str());
        track.title = UTF8toASCII(ColumnDisplay(page, at, "title"));
        entries.push_back(std::move(track));
    });
}
