// The share of a firmware-4 server and its library walk: artists, each artist's albums, each
// album's tracks, page by page as the server windows them, into the share's database and the
// house's.
#include "drivers/requestdrv/audiosharerequest4.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "drivers/requestdrv/request4pages.h"
#include "drivers/requestdrv/requestenumeration.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestproc.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "request4share";
constexpr int kAttempts = 3;
constexpr const char* kTail = "&filter=&mime=.*(flac|mp3|wav|ogg|app) HTTP/1.1\r\n";
// The request bytes (terminator included) beside the keys.
constexpr std::size_t kArtistsBuffer = 200;
constexpr std::size_t kAlbumsBuffer = 209;
constexpr std::size_t kTracksBuffer = 219;

constexpr CAudioShareRequest4::CLevelLines kArtistLines{228, 252, 265, 320, 334, 344};
// The albums list has no data line; a bad album or track entry is only traced.
constexpr CAudioShareRequest4::CLevelLines kAlbumLines{390, 416, 0, 0, 487, 497};
constexpr CAudioShareRequest4::CLevelLines kTrackLines{548, 589, 603, 0, 670, 680};

}  // namespace

CAudioShareRequest4::CAudioShareRequest4(const CQMString& name, CDeviceInterface* link)
    : CAudioShare(kKind, name, link),
      m_nBridgeId(link ? link->BridgeID() : 0),
      m_pLink(dynamic_cast<CRequestInterface*>(link)) {}

CTraceProducer& CAudioShareRequest4::Tracer() {
    if (m_pLink) return *m_pLink;
    return *this;
}

int CAudioShareRequest4::IsAvailable() {
    CSystem* system = CSystem::Instance();
    CBridge* bridge = system ? system->BridgeByID(m_nBridgeId) : nullptr;
    return bridge && bridge->InterfaceType() == CRequestInterface::kInterfaceId ? 1 : 0;
}

int CAudioShareRequest4::Locate() {
    CSystem* system = CSystem::Instance();
    CBridge* bridge = system ? system->BridgeByID(m_nBridgeId) : nullptr;
    auto* link = bridge ? dynamic_cast<CRequestInterface*>(bridge->DeviceInterface()) : nullptr;
    if (!link || !link->NetworkBridge() || link->ServerAddress().empty()) return 0;
    m_pLink = link;
    return 1;
}

int CAudioShareRequest4::ReadShareData(CQMFile* file) {
    std::int32_t id = 0;
    if (!CAudioShare::ReadShareData(file) || !file->ReadInt(id)) return 0;
    m_nBridgeId = id;
    return 1;
}

int CAudioShareRequest4::WriteShareData(CQMFile* file) {
    return CAudioShare::WriteShareData(file) && file->WriteInt(m_nBridgeId) ? 1 : 0;
}

int CAudioShareRequest4::ScanShare() {
    if (!Locate()) return 0;
    CTraceProducer& trace = Tracer();
    trace.Trace("\nIterate Request share...");
    m_pScanServer = CAudioServer::Instance();
    RemoveAll();
    m_nAlbumCount = 0;
    m_nTrackCount = 0;
    const bool read = EnumAllArtists();
    WriteScan();
    char done[96];
    std::snprintf(done, sizeof done, "Done: %d artists,  %d albums,  %d tracks", Database().NArtists(), m_nAlbumCount,
                  m_nTrackCount);
    if (m_pScanServer) m_pScanServer->CurrentScanFolder(CQMString(done), 0, 0);
    trace.Trace("%s", done);
    m_pScanServer = nullptr;
    return read ? 1 : 0;
}

CHTMLPage* CAudioShareRequest4::Page(const std::string& parameters, std::size_t buffer, int offset,
                                     const CLevelLines& lines) {
    CTraceProducer& trace = Tracer();
    const std::string request = "GET /shared/mediabrowser.php?" + parameters + "&offset=" + std::to_string(offset) +
                                kTail + RequestHeaders(m_pLink->ServerAddress());
    if (request.size() + 1 > buffer) {
        AssertWrap(kSource, lines.tooLong);
        return nullptr;
    }
    for (int failed = 0;;) {
        if (CHTMLPage* page = RequestExchange(*m_pLink, request)) return page;
        AssertWrap(kSource, lines.exchangeFailed);
        if (++failed >= kAttempts) {
            trace.Trace("> Failed");
            AssertWrap(kSource, lines.allFailed);
            return nullptr;
        }
        QMSleep(kRetryWaitMs);
        trace.Trace("> Retry");
    }
}

CAudioShareRequest4::CNext CAudioShareRequest4::NextPage(int n, const CLevelLines& lines, int count, int& offset) {
    if (n == CRequest4Page::kNoHeader || n == CRequest4Page::kNoData) {
        AssertWrap(kSource, n == CRequest4Page::kNoHeader ? lines.noHeader : lines.noData);
        return CNext::kFailed;
    }
    if (count <= offset) return CNext::kDone;
    // A window that moves the offset nowhere would ask for the same page for ever.
    if (n <= 0) {
        Tracer().Trace("> Empty window");
        AssertWrap(kSource, lines.noHeader);
        return CNext::kFailed;
    }
    offset += n;
    return count > offset ? CNext::kMore : CNext::kDone;
}

bool CAudioShareRequest4::EnumAllArtists() {
    CTraceProducer& trace = Tracer();
    trace.Trace("EnumAllArtists()");
    CAudioDatabase& scan = m_pScanServer->Database();
    for (int offset = 0;;) {
        std::unique_ptr<CHTMLPage> page(Page("type0=artist", kArtistsBuffer, offset, kArtistLines));
        if (!page) return false;
        std::vector<CRequest4Artist> artists;
        CRequest4Page list;
        const int n = ReadRequest4Artists(*page, offset, artists, list);
        page.reset();
        for (const CRequest4Artist& artist : artists) {
            if (ScanStopRequested()) return false;
            trace.Trace("Artist: %s, albums: %d", artist.name.c_str(), artist.albums);
            if (artist.name.empty() || artist.albums <= 0) {
                AssertWrap(kSource, kArtistLines.badEntry);
                continue;
            }
            const CQMString name(artist.name.c_str());
            Database().AddTrackType(Database().AddArtist(name), -1, kTrackType);
            scan.AddTrackType(scan.AddArtist(name), -1, kTrackType);
            EnumArtistAlbums(artist.key, name);
        }
        if (const CNext next = NextPage(n, kArtistLines, list.count, offset); next != CNext::kMore)
            return next == CNext::kDone;
    }
}

void CAudioShareRequest4::EnumArtistAlbums(const std::string& key, const CQMString& artist) {
    CTraceProducer& trace = Tracer();
    if (!IsPlainKey(key)) {
        trace.Trace(". key refused");
        AssertWrap(kSource, kAlbumLines.tooLong);
        return;
    }
    CAudioDatabase& scan = m_pScanServer->Database();
    for (int offset = 0;;) {
        std::unique_ptr<CHTMLPage> page(
            Page("type0=artist&value0=" + key, kAlbumsBuffer + key.size(), offset, kAlbumLines));
        if (!page) return;
        std::vector<CRequest4Album> albums;
        CRequest4Page list;
        const int n = ReadRequest4Albums(*page, offset, albums, list);
        page.reset();
        for (const CRequest4Album& album : albums) {
            trace.Trace(".album: %s, tracks: %d", album.name.c_str(), album.tracks);
            if (album.name.empty() || album.tracks <= 0) continue;
            m_pScanServer->CurrentScanFolder(CQMString(("ReQuest Album: " + album.name).c_str()), 0, 0);
            const CQMString name(album.name.c_str());
            const int shareArtist = Database().FindArtist(artist);
            Database().AddTrackType(shareArtist, Database().AddAlbum(shareArtist, name, CQMString("")), kTrackType);
            const int scanArtist = scan.FindArtist(artist);
            scan.AddTrackType(scanArtist, scan.AddAlbum(scanArtist, name, CQMString("")), kTrackType);
            ++m_nAlbumCount;
            EnumAlbumTracks(key, album.key, artist, name);
        }
        if (NextPage(n, kAlbumLines, list.count, offset) != CNext::kMore) return;
    }
}

void CAudioShareRequest4::EnumAlbumTracks(const std::string& artistKey, const std::string& albumKey,
                                          const CQMString& artist, const CQMString& album) {
    CTraceProducer& trace = Tracer();
    if (!IsPlainKey(albumKey)) {
        trace.Trace(". key refused");
        AssertWrap(kSource, kTrackLines.tooLong);
        return;
    }
    CAudioDatabase& scan = m_pScanServer->Database();
    const int shareAlbum = Database().FindAlbum(Database().FindArtist(artist), album);
    const std::string parameters = "type0=artist&value0=" + artistKey + "&type1=album&value1=" + albumKey;
    for (int offset = 0;;) {
        std::unique_ptr<CHTMLPage> page(
            Page(parameters, kTracksBuffer + artistKey.size() + albumKey.size(), offset, kTrackLines));
        if (!page) return;
        std::vector<CRequest4TrackRow> tracks;
        std::string genre;
        CRequest4Page list;
        const int n = ReadRequest4Tracks(*page, offset, tracks, genre, list);
        page.reset();
        const CQMString genreName(genre.c_str());
        const int shareGenre = Database().FindAddGenreIndex(genreName);
        const int scanGenre = scan.FindAddGenreIndex(genreName);
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const CRequest4TrackRow& row = tracks[i];
            trace.Trace(" .%d  %d  %s (%d)", offset + static_cast<int>(i), row.mediaId, row.title.c_str(), row.seconds);
            if (row.mediaId == 0 || row.title.empty()) continue;
            QMT_TRACK track;
            track.name = CQMString(row.title.c_str());
            track.tag = CQMString(std::to_string(row.mediaId).c_str());
            track.nTrackNum = row.number;
            track.nLength = row.seconds;
            track.nType = kTrackType;
            track.nShareID = IDField();
            track.nGenre = shareGenre;
            Database().AddTrack(shareAlbum, track);
            track.nGenre = scanGenre;
            scan.AddTrackCopy(artist, album, CQMString(""), track);
            ++m_nTrackCount;
        }
        if (NextPage(n, kTrackLines, list.count, offset) != CNext::kMore) return;
    }
}
