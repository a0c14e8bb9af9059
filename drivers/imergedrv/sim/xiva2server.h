// Simulated device: a series-2 XiVA server on a loopback TCP port. It reads request lines
// ("#sender#@destination@", the sequence letter, the verb and its items, "~\r\n") and answers
// each by its letter: an acknowledgement, "<OK>" with the result (the default), "<RXD>" first and
// the result after, "<ERROR>" or "<WARNING>", as scripted per request body. Its library (artists,
// albums, tracks, playlists, genres) is served through the "$SEARCH$" cache lists (opened with
// a MARKER and COUNT, listed in pages by AT, ID, NAME and ARTIST, found by FROM and FOR, closed),
// the media, track and play-queue searches, the "$LIST$" playlist pages with their versions,
// and "$CREATE$" of a playlist; the cover-art export's port and root path answer "$CONFIG$" and
// its pictures come from a web server of its own. It pushes updates of its own, can put reports
// of other letters ahead of an answer, hold answers, split them across writes, put garbage
// before them, fall silent (the wire's answering switch) and drop the connection (the wire's).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

struct XiVA2Track {
    int id = 0;
    std::string name;
    int artist = 0;
    int media = 0;
    int seconds = 180;
};

struct XiVA2Media {
    int id = 0;
    std::string name;
    int artist = 0;
    std::string genre;
};

struct XiVA2Artist {
    int id = 0;
    std::string name;
};

struct XiVA2Playlist {
    int id = 0;
    std::string name;
    int version = 1;
    std::vector<int> tracks;
};

// A zone's player: its queue's version, the entry playing (0-based), the mode and the flags.
struct XiVA2Zone {
    int version = 1;
    int cursor = 0;
    std::string mode = "STOP";
    int seconds = 0;
    bool random = false;
    bool repeat = false;
};

struct XiVA2Request {
    std::string sender;
    std::string destination;
    char letter = 0;
    std::string body;
};

// The bodies of the requests taken that start with the prefix, in order.
std::vector<std::string> RequestBodies(const std::vector<XiVA2Request>& requests, const std::string& prefix);

class XiVA2Server : public WireDevice {
public:
    enum class Answer { kPlain, kOk, kReceivedFirst, kError, kWarning, kNone };

    XiVA2Server();

    std::vector<XiVA2Artist> artists;
    std::vector<XiVA2Media> media;
    std::vector<XiVA2Track> tracks;
    std::vector<XiVA2Playlist> playlists;
    // Per zone: the play queue's track ids, and its version, cursor, mode and flags.
    std::map<int, std::vector<int>> playQueues;
    std::map<int, XiVA2Zone> zones;
    // Replies of the queue and playlist edits and lists leave out their VERSION or COUNT.
    bool withoutVersion = false;
    bool withoutCount = false;
    // The zone's position report ("$UPDATE$<MODE>" with the entry's id and the position).
    void ReportPosition(int zone, int seconds);

    // The cover-art export: its port and root path answers (empty: the server has none).
    std::string exportPort;
    std::string rootPath = "/covers/";
    FakeHttpServer pictures;
    // A picture the export serves for the media id.
    void AddPicture(int mediaId, const std::string& bytes);

    // How requests whose body starts with the prefix are answered (the newest match wins).
    void AnswerWith(const std::string& bodyPrefix, Answer answer) { m_answers.emplace_back(bodyPrefix, answer); }
    // Lines sent once, just before the next answer (reports of other letters).
    std::string aheadOfNextAnswer;
    // Bytes put before every answer.
    std::string garbage;
    // Cache-list pages announce this many entries more than they carry.
    int overstatedPages = 0;
    // Each answer goes out in two writes, the second on the wire's next turn.
    bool splitAnswers = false;
    // Answers to requests whose body starts with the prefix wait until released.
    void Hold(const std::string& bodyPrefix) { m_holdPrefix = bodyPrefix; }
    void Release();

    std::vector<XiVA2Request> requests;
    // The bodies of the requests taken, in order, and those that start with the prefix.
    std::vector<std::string> Bodies(const std::string& prefix = "") const { return RequestBodies(requests, prefix); }
    int Count(const std::string& prefix) const { return static_cast<int>(Bodies(prefix).size()); }

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;
    void Disconnected() override;

    // A report of the server's own ("$UPDATE$" and its items), framed.
    static std::string Update(const std::string& items, const std::string& destination = "qm");
    // A frame from the server (or a zone's player, "Z01" to "Z04") to the destination.
    static std::string Frame(const std::string& body, char letter, const std::string& destination = "qm",
                             const std::string& source = "server");

private:
    std::string AnswerLine(const XiVA2Request& request);
    std::string Result(const XiVA2Request& request);
    bool CacheList(const std::string& name, std::vector<std::string>* rows) const;
    std::string Search(const std::string& body);
    std::string TrackItems(const XiVA2Track& track) const;
    // The zone's play-queue and player requests, and the playlist edits; empty when the body is
    // none of them (the answer then comes from Result).
    bool QueueResult(int zone, const std::string& body, std::string& result);
    bool PlaylistResult(const std::string& body, std::string& result);
    // The tracks a library id stands for: a track, an album's, an artist's, a playlist's.
    std::vector<int> TracksOf(int id) const;
    std::string ModeReport(int zone) const;
    std::string Stamp(int version, int count) const;
    const XiVA2Artist* ArtistById(int id) const;
    const XiVA2Media* MediaById(int id) const;
    const XiVA2Track* TrackById(int id) const;

    std::string m_pending;
    std::string m_later;
    std::string m_held;
    std::string m_holdPrefix;
    std::vector<std::pair<std::string, Answer>> m_answers;
    // Open cache lists: marker to rows (each "<ID>..<NAME>..[<ARTIST>..]").
    std::map<std::string, std::vector<std::string>> m_open;
    int m_nNextMarker = 1;
    int m_nNextId = 900;
};

// The value of "<tag>" in a request body (up to the next '<'), or "" without it.
std::string XiVA2Value(const std::string& body, const std::string& tag);
// A decimal text's value (0 for none) and a length as the server writes it ("hhhh:mm:ss").
int XiVA2Int(const std::string& text);
std::string XiVA2Length(int seconds);
// Rows from..from+count-1 (1-based) of a list, each with its "<AT>", after the page's FROM and
// FOR; the count it announces may overstate them.
std::string XiVA2Page(const std::vector<std::string>& rows, int from, int count, int overstated = 0);
// Every value of "<tag>" in the body, in order.
std::vector<std::string> XiVA2Values(const std::string& body, const std::string& tag);
// The bodies of the requests to a zone, from the one at that index on.
std::vector<std::string> ZoneBodies(const std::vector<XiVA2Request>& requests, int zone, std::size_t from = 0);
// A request line without its "~\r\n": "#sender#@destination@" (left out beyond the zones),
// the sequence letter and the body; false for a line that is none.
bool ReadXiVARequest(const std::string& line, XiVA2Request& request);

}  // namespace qmtest
