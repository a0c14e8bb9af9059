#include "drivers/xperinetdrv/xperinetshare.h"

#include <cstdio>
#include <memory>

#include "common/qmfile.h"
#include "drivers/xperinetdrv/xperinetdvd.h"
#include "drivers/xperinetdrv/xperinetentry.h"
#include "drivers/xperinetdrv/xperinetinterface.h"
#include "drivers/xperinetdrv/xperinettrack.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/links/httpexchange.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "xperinetshare";
constexpr int kReplyUnits = 3;

// The server's link of the bridge, or null.
CXperinetInterface* ServerLink(int bridgeId) {
    CSystem* system = CSystem::Instance();
    CBridge* bridge = system ? system->BridgeByID(bridgeId) : nullptr;
    return bridge ? dynamic_cast<CXperinetInterface*>(bridge->DeviceInterface()) : nullptr;
}

std::string Formatted(const char* format, int a, int b = 0) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b);
    return line;
}

}  // namespace

CAudioShareXperinet::CAudioShareXperinet(const CQMString& name, CDeviceInterface* link)
    : CAudioShare(CXperinetInterface::kShareKind, name, link), m_nBridgeID(link ? link->BridgeID() : 0) {
    SetNames(name, name);
}

int CAudioShareXperinet::IsAvailable() {
    CSystem* system = CSystem::Instance();
    CBridge* bridge = system ? system->BridgeByID(m_nBridgeID) : nullptr;
    return bridge && bridge->InterfaceType() == CXperinetInterface::kServerId ? 1 : 0;
}

void CAudioShareXperinet::LoggedIn() {
    if (m_bScanDeferred.exchange(false)) CAudioServer::Instance()->RefreshAudio(ID());
}

int CAudioShareXperinet::ScanShare() {
    CXperinetInterface* link = ServerLink(m_nBridgeID);
    if (!link || !link->NetworkBridge()) return 0;
    m_host = link->DeviceAddress();
    m_nWebPort = link->WebPort();
    if (!link->IsServer()) AssertWrap(kSource, __LINE__);
    // Noted before the login is looked at, so that a login coming meanwhile finds it.
    m_bScanDeferred = true;
    if (!link->IsLoggedIn()) return 0;
    m_bScanDeferred = false;
    m_pScanServer = CAudioServer::Instance();
    Database().RemoveAll();
    ReadArtists();
    WriteScan();
    CXperinetDVD* movies = link->MoviePlayer();
    if (movies) movies->ReadDiscs(m_pScanServer);
    m_pScanServer = nullptr;
    if (movies) CopyFilmsToClients(*movies);
    return 1;
}

void CAudioShareXperinet::CopyFilmsToClients(CXperinetDVD& server) {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (int i = 0, n = system->NBridges(); i < n; ++i) {
        CBridge* bridge = system->Bridge(i);
        if (!bridge || bridge->InterfaceType() != CXperinetInterface::kClientId || bridge->BridgeID() == m_nBridgeID) continue;
        auto* client = dynamic_cast<CXperinetInterface*>(bridge->DeviceInterface());
        if (CXperinetDVD* movies = client ? client->MoviePlayer() : nullptr) movies->CopyDiscsFrom(server);
    }
}

CHTMLPage* CAudioShareXperinet::Request(const std::string& requestLine) {
    const std::string request = requestLine + "Accept: */*\r\nUser-Agent: Quillmont\r\nHost: " + m_host +
                                "\r\nConnection: Keep-Alive\r\n\r\n";
    CHTMLPage* page = DoHTTPExchange(CQMString(m_host.c_str()), request.c_str(), nullptr, kReplyUnits, m_nWebPort);
    if (!page) AssertWrap(kSource, __LINE__);
    return page;
}

void CAudioShareXperinet::ReadArtists() {
    std::unique_ptr<CHTMLPage> page(Request("GET /?ACTION=initlistofartists HTTP/1.1\r\n"));
    if (!page) return;
    CQMString line;
    CXperinetEntry entry;
    for (int position = 0; page->FindNextLineContaining("</artist>", line, position);) {
        if (ScanStopRequested()) return;
        if (!ReadXperinetEntry(line, "</artist>", &entry)) continue;
        const int artist = Database().AddArtist(entry.name);
        Database().AddTrackType(artist, -1, CXperinetTrack::kType);
        CAudioDatabase& global = m_pScanServer->Database();
        global.AddTrackType(global.AddArtist(entry.name), -1, CXperinetTrack::kType);
        ReadAlbums(entry.id, artist, entry.name);
    }
}

void CAudioShareXperinet::ReadAlbums(int artistId, int artist, const CQMString& artistName) {
    std::unique_ptr<CHTMLPage> page(Request(Formatted("GET /?ACTION=initlistofalbums&artistid=%d HTTP/1.1\r\n", artistId)));
    if (!page) return;
    CQMString line;
    CXperinetEntry entry;
    for (int position = 0; page->FindNextLineContaining("</album>", line, position);) {
        if (ScanStopRequested()) return;
        if (!ReadXperinetEntry(line, "</album>", &entry)) continue;
        m_pScanServer->CurrentScanFolder(CQMString(("Xperinet Album: " + NarrowText(entry.name)).c_str()), 0, 0);
        const CQMString tag(std::to_string(entry.id).c_str());
        const int album = Database().AddAlbum(artist, entry.name, tag);
        Database().AddTrackType(artist, album, CXperinetTrack::kType);
        CAudioDatabase& global = m_pScanServer->Database();
        const int globalArtist = global.AddArtist(artistName);
        global.AddTrackType(globalArtist, global.AddAlbum(globalArtist, entry.name, tag), CXperinetTrack::kType);
        ReadTracks(entry.id, artistId, album, artistName, entry.name, tag);
    }
}

void CAudioShareXperinet::ReadTracks(int albumId, int artistId, int album, const CQMString& artistName,
                                     const CQMString& albumName, const CQMString& albumTag) {
    std::unique_ptr<CHTMLPage> page(
        Request(Formatted("GET /?ACTION=initlistoftracks&albumid=%d&atistid=%d HTTP/1.1\r\n", albumId, artistId)));
    if (!page) return;
    CQMString line;
    CXperinetEntry entry;
    int number = 0;
    for (int position = 0; page->FindNextLineContaining("</track>", line, position);) {
        if (!ReadXperinetEntry(line, "</track>", &entry)) continue;
        QMT_TRACK track;
        track.name = entry.name;
        track.path = CQMString(std::to_string(entry.id).c_str());
        track.tag = track.path;
        track.nTrackNum = ++number;
        track.nType = CXperinetTrack::kType;
        track.nShareID = IDField();
        track.nLength = entry.lengthSeconds;
        Database().AddTrack(album, track);
        m_pScanServer->Database().AddTrackCopy(artistName, albumName, albumTag, track);
    }
}

int CAudioShareXperinet::ReadShareData(CQMFile* file) {
    std::int32_t bridge = 0;
    if (!file || !file->ReadInt(bridge)) return 0;
    m_nBridgeID = bridge;
    return 1;
}

int CAudioShareXperinet::WriteShareData(CQMFile* file) { return file && file->WriteInt(m_nBridgeID) ? 1 : 0; }
