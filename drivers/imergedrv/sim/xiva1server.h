// Simulated device: a series-1 XiVA server on a loopback TCP port, in the request and reply frame
// of the later generations. Its power is switched by "$SYSTEM$<POWER><MODE>RUN" or "STANDBY",
// answered to "$STATUS$<POWER><MODE>" and reported whenever it changes. Its library is read
// through the cache lists MEDIA, PLAYLIST, PRESET and ARTIST (opened with a MARKER and COUNT,
// listed by FROM and FOR, closed), an album's track pages (FOR, then AT, ID and NAME, EOF after
// the last), a track's length ("hhhh:mm:ss") and its playlists, static ones with their TOTAL and
// NAME. Each zone selects a track by its album ("<MEDIA><ID>", acknowledged with the album's
// first track number) and then its own id ("<TRACK><ID>"), plays, pauses and stops it, and while
// it plays reports its mode, track id and position every 3 s when asked to, and "<DONE>" at the
// track's end; its play flags are reported when they change. It can answer "<RXD>" first, hold
// answers until released, stay silent or drop the connection (the wire's switches), or power
// itself off.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "drivers/imergedrv/sim/xiva2server.h"
#include "tests/support/devicewire.h"

namespace qmtest {

struct XiVA1Track {
    std::string id;
    std::string name;
    int seconds = 180;
};

struct XiVA1Album {
    std::string id;
    std::string name;
    std::string artist;
    std::string genre;
    std::vector<XiVA1Track> tracks;
};

struct XiVA1Playlist {
    std::string id;
    std::string name;
    bool fixed = true;
    std::vector<std::string> tracks;
};

struct XiVA1Preset {
    std::string id;
    std::string name;
};

// A zone's player: the album and track selected, its mode, where the track is and the reports
// it was asked for.
struct XiVA1Zone {
    std::string media;
    std::string track;
    std::string mode = "STOP";
    int seconds = 0;
    std::uint32_t startedAt = 0;
    int every = 0;
    std::uint32_t lastReport = 0;
    bool modeReports = false;
    bool flagReports = false;
    bool random = true;
    bool repeat = true;
};

class XiVA1Server : public WireDevice {
public:
    XiVA1Server();

    bool powered = true;
    std::vector<XiVA1Album> albums;
    std::vector<XiVA1Playlist> playlists;
    std::vector<XiVA1Preset> presets;
    std::map<int, XiVA1Zone> zones;
    // Track pages name another album's media id, or announce this many entries more than they
    // carry; lengths come without their tag.
    bool wrongMediaId = false;
    int overstatedPages = 0;
    bool untaggedLengths = false;
    // Requests whose body starts with the prefix are acknowledged "<RXD>" first.
    std::string receivedFirst;
    // Answers to requests whose body starts with the prefix wait until released.
    void Hold(const std::string& bodyPrefix) { m_holdPrefix = bodyPrefix; }
    void Release();

    // The server switches its power, as its own button does, and reports it.
    void SetPower(bool on);
    // A track started at the server itself.
    void PlayOnItsOwn(int zone, const std::string& trackId);
    const XiVA1Track* TrackById(const std::string& id) const;

    std::vector<XiVA2Request> requests;
    std::vector<std::string> Bodies(const std::string& prefix = "") const { return RequestBodies(requests, prefix); }
    int Count(const std::string& prefix) const { return static_cast<int>(Bodies(prefix).size()); }

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;
    void Disconnected() override;

private:
    std::string Answer(const XiVA2Request& request);
    // The acknowledgement's items ("<ERROR>" for a request it refuses).
    std::string Result(const XiVA2Request& request);
    std::string Search(const std::string& items);
    std::string ZoneResult(int zone, const std::string& body);
    std::string ModeReport(int zone);
    const XiVA1Album* AlbumById(const std::string& id) const;

    std::string m_pending;
    std::string m_later;
    std::string m_held;
    std::string m_holdPrefix;
    std::map<std::string, std::vector<std::string>> m_open;
    int m_nNextMarker = 1;
};

}  // namespace qmtest
