#pragma once
#include <string>
#include <vector>

#include "common/qmstring.h"

// One entry of a station's playlist: the stream's URL and its title (empty in a URL list).
struct StationPlaylistEntryTuneIn {
    CQMString url;
    CQMString title;
};
using StationPlaylistTuneIn = std::vector<StationPlaylistEntryTuneIn>;

// A station's playlist as its web site answers it: a list of URLs, one a line, or a PLS file
// (keys as written, in lower or in upper case). Throws "Unsupported station playlist type"
// (CQMString) for anything else.
StationPlaylistTuneIn ParseStationPlaylist(const std::string& text);
