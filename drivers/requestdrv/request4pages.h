#pragma once
#include <string>
#include <vector>

class CHTMLPage;

// The library pages of a generation-4 server as its share's scan reads them from
// "/shared/mediabrowser.php": the artists, an artist's albums and an album's tracks.
struct CRequest4Artist {
    std::string key;
    std::string name;
    int albums = 0;
};

struct CRequest4Album {
    std::string key;
    std::string name;
    int tracks = 0;
};

struct CRequest4TrackRow {
    int mediaId = 0;
    std::string title;
    int number = 0;
    int seconds = 0;
};

// One page of a list from the offset: its entries appended and the list's count. The result is
// the number of entries the page stands for (its window, no more than the list has left), or
// kNoHeader or kNoData when that line is missing.
struct CRequest4Page {
    static constexpr int kNoHeader = -1;
    static constexpr int kNoData = -2;
    int count = 0;
};

int ReadRequest4Artists(const CHTMLPage& page, int offset, std::vector<CRequest4Artist>& entries, CRequest4Page& list);
int ReadRequest4Albums(const CHTMLPage& page, int offset, std::vector<CRequest4Album>& entries, CRequest4Page& list);
// The tracks' genre is the page's, "Unknown" when it names none.
int ReadRequest4Tracks(const CHTMLPage& page, int offset, std::vector<CRequest4TrackRow>& entries, std::string& genre,
                       CRequest4Page& list);
