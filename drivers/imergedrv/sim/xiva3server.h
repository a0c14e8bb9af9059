// Simulated device: a third-generation XiVA server on a loopback TCP port. It reads request lines
// as the series-2 server does and keeps one data set per sender and destination: created from a
// query ("$DATASET$<CREATE>" with QUERY, COLKEYS, SORT, PAGESIZE, WATCH and PLAYCURSOR) it is
// acknowledged as received and reported as "$UPDATE$<DATASET>" to the asking sender, page by page
// (ROWCOUNT, PAGECOUNT, PAGENUM, LINECOUNT, then ROW and COL items), moved with GETPAGE NEXTPAGE
// and PREVPAGE, and destroyed; answers may be held back until released. "$GET$<OBJECT>" answers an object's columns; playlists are
// created, deleted and renamed; watches are reported to their sender. Its library holds tracks,
// artists, albums, genres and playlists of single-track and whole-album selections, all known by
// GUID and MUID; names may carry Latin-1 escapes. It pushes reports addressed to "audio" or
// "video" for a zone, and library changes on the watched data sets; its film covers come from a
// web server of its own. Its zones (1 to 8) hold play queues of selections (single tracks,
// albums, playlists, genres, a film) replaced, appended and removed by GUID, a play cursor and a
// play state that navigation commands move; a zone's watched play-queue data set reports each
// change with the cursor, and its watched properties are reported every 2 s of the clock; while a
// film is on, both go to "video" as well. Its films carry genres, MUIDs and aspect ratios.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drivers/imergedrv/sim/xiva2server.h"
#include "tests/support/devicewire.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

// One object of the library: its GUID and its columns by key (NAME, MUID, ARTISTS.NAME ...).
struct XiVA3Object {
    std::string guid;
    std::map<std::string, std::string> columns;
    // The GUIDs of what a KEYLIST of this object lists: its TRACKS, its ALBUMS, its SELECTION.
    std::map<std::string, std::vector<std::string>> lists;
};

class XiVA3Server : public WireDevice {
public:
    // kErrorLater refuses the request just ahead of the next answer.
    enum class Answer { kOk, kError, kErrorLater, kNone };

    XiVA3Server();

    // Every object by GUID, and the GUIDs of each TYPE in the server's order.
    std::map<std::string, XiVA3Object> objects;
    std::map<std::string, std::vector<std::string>> types;
    // Adds an object of a type (AUDIOTRACK, PERSON, AUDIOALBUM, AUDIOGENRE, AUDIOPLAYLIST, VIDEO).
    XiVA3Object& Add(const std::string& type, const std::string& guid, std::map<std::string, std::string> columns);
    // A name's MUID as a number.
    int Muid(const std::string& guid) const;

    // Film covers by image URL path ("/coverart/..."); the export is the link's "ArtPort".
    FakeHttpServer art;

    void AnswerWith(const std::string& bodyPrefix, Answer answer) { m_answers.emplace_back(bodyPrefix, answer); }
    // Answers to requests whose body starts with the prefix wait until released.
    void Hold(const std::string& bodyPrefix) { m_holdPrefix = bodyPrefix; }
    void Release();
    // Lines sent once, just before the next answer (reports and acknowledgements of others).
    std::string aheadOfNextAnswer;
    // Row counts left out of the data-set reports, or the columns of every row cut to one.
    bool withoutRowCount = false;
    bool shortRows = false;

    // Per zone: the play queue's entries, each a selection GUID and one of its track GUIDs.
    std::map<int, std::vector<std::pair<std::string, std::string>>> playQueues;
    // A zone's play state as its watched properties report it, and its play cursor: the
    // selection (1 on) and the track within it.
    struct Zone {
        std::string mode = "STOP";
        int position = 0;
        int duration = 0;
        bool random = false;
        bool repeat = false;
        int version = 0;
        int selection = 1;
        int line = 1;
        // The zone's last queue report was of a film, and went to its movie player too.
        bool filmReported = false;
    };
    std::map<int, Zone> zones;
    // Edits of a play queue acknowledged but left undone, so the queue differs from what was sent.
    int ignoredEdits = 0;
    // A library entry (track, album, playlist, genre or film) appended to a zone's queue as one
    // selection.
    void Enqueue(int zone, const std::string& guid) {
        std::string items;
        ZoneResult(zone, "$APPEND$<PLAYQUEUE><GUIDS>" + guid, items);
    }
    // A transport key of the zone ("Play", "Pause", "Stop", "Next", "Previous"), as at the server.
    void Navigate(int zone, const std::string& key) {
        std::string items;
        ZoneResult(zone, "$NAVIGATE$<COMMAND>" + key, items);
    }
    // Lines sent once, just after the next answer, in the same write.
    std::string behindNextAnswer;
    // The zone's selections in queue order.
    std::vector<std::string> QueueSelections(int zone) const;
    // The zone's watched play-queue data set reports its queue and cursor (a change of its rows,
    // or only a cursor move).
    void ReportQueue(int zone, bool rowsChanged = true);
    // The zone's cursor stands on a film: its queue and property reports go to "video" as well.
    bool OnFilm(int zone) const;
    // A disc in the zone's tray, as the zone's movie player hears of it.
    void InsertDisc(int zone, const std::string& guid);
    // Each playlist's version by GUID, raised by every edit.
    std::map<std::string, int> playlistVersions;

    std::vector<XiVA2Request> requests;
    std::vector<std::string> Bodies(const std::string& prefix = "") const;
    int Count(const std::string& prefix) const { return static_cast<int>(Bodies(prefix).size()); }
    // Data sets open now, by "sender@destination".
    int OpenDataSets() const { return static_cast<int>(m_dataSets.size()); }

    // A report of a zone's player ("audio" or "video"; zone 0 from the server) with its items.
    void Report(int zone, const std::string& destination, const std::string& items);
    // A library change on the watched data set of the sender ("audio" or "video").
    void LibraryChanged(const std::string& sender);

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;
    void Disconnected() override;

    static std::string Frame(const std::string& source, const std::string& destination, char letter, const std::string& body);

private:
    struct DataSet {
        std::vector<std::string> rows;
        std::vector<std::string> keys;
        int pageSize = 10;
        int page = 1;
        // A zone's play queue (its play cursor reported with it), else -1.
        int zone = -1;
    };
    std::string AnswerLine(const XiVA2Request& request);
    std::string DataSetAnswer(const XiVA2Request& request, const std::string& ack);
    std::vector<std::string> QueryRows(const std::string& query) const;
    std::string Column(const std::string& guid, const std::string& key) const;
    std::string PageItems(const DataSet& set) const;
    // The playlist and play-queue edits: the answer's items, "<ERROR>", or false for another
    // request.
    bool EditResult(int zone, const std::string& body, std::string& items);
    // The zones' queue edits, navigation and flags; false for another request.
    bool ZoneResult(int zone, const std::string& body, std::string& items);
    std::string CursorItems(int zone) const;
    std::string WatchReports();

    std::string m_pending;
    std::string m_later;
    std::string m_held;
    std::string m_holdPrefix;
    std::vector<std::pair<std::string, Answer>> m_answers;
    std::map<std::string, DataSet> m_dataSets;
    int m_nNextId = 900;
    // Zones whose properties are watched, by the watching sender; when they were last reported.
    std::map<int, std::string> m_watches;
    std::uint32_t m_nLastWatch = 0;
};

}  // namespace qmtest
