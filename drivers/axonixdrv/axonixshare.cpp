// The share of a MediaDeck server and its music walk: artists, each artist's albums, each
// album's tracks, entered into the share's database and the house's.
#include "drivers/axonixdrv/axonixshare.h"

#include <cctype>
#include <filesystem>

#include "common/qmfile.h"
#include "common/suppliedpath.h"
#include "drivers/axonixdrv/axonixinterface.h"
#include "drivers/axonixdrv/axonixreply.h"
#include "drivers/axonixdrv/axonixrequest.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/discgenre.h"
#include "varkel/audio/mp3track.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/texthelpers.h"
#include "varkel/system/system.h"

namespace {
constexpr const char* kSource = "axonixshare";
// The artist request is refused at this size. Its fixed text comes to 130 bytes, so the server
// address may have at most 18 characters: 130 + 18 = 148 is still sent.
constexpr std::size_t kArtistRequestBytes = 149;
// The album and track requests carry the names; a longer one is not sent.
constexpr std::size_t kNamedRequestBytes = 2048;
constexpr const char16_t* kCoverFolder = u"C:\\CDART\\DVD";

// One probed music drive: its letter and, as a member pointer, the share's flag that takes the
// result, so one loop can fill separate members.
struct CMusicFolder {
    char drive;
    int CAudioShareAxonix::*flag;
};
}  // namespace

CAudioShareAxonix::CAudioShareAxonix(const CQMString& name, CDeviceInterface* link)
    : CAudioShare(CAxonixInterface::kShareKind, name, link),
      m_nBridgeId(link ? link->BridgeID() : 0),
      m_pLink(dynamic_cast<CAxonixInterface*>(link)) {}

// The genres go without a trace: the link may be gone before its share.
CAudioShareAxonix::~CAudioShareAxonix() = default;

CTraceProducer& CAudioShareAxonix::Tracer() {
    if (m_pLink) return *m_pLink;
    return *this;
}

// Asks the system by id on every call and leaves m_pLink alone, since the link may be gone before
// the share.
int CAudioShareAxonix::IsAvailable() {
    CSystem* system = CSystem::Instance();
    CBridge* bridge = system ? system->BridgeByID(m_nBridgeId) : nullptr;
    return bridge && bridge->InterfaceType() == CAxonixInterface::kInterfaceId ? 1 : 0;
}

// Turns the stored bridge id into live pointers and a server address. A scan calls it first, since
// the share's file keeps only the id of its bridge. On failure 0 comes back and the members stay
// as they were.
int CAudioShareAxonix::Locate() {
    CSystem* system = CSystem::Instance();
    CBridge* bridge = system ? system->BridgeByID(m_nBridgeId) : nullptr;
    auto* link = bridge ? dynamic_cast<CAxonixInterface*>(bridge->DeviceInterface()) : nullptr;
    CNetworkBridge* network = link ? link->NetworkBridge() : nullptr;
    if (!network) return 0;
    m_pLink = link;
    m_serverAddress = link->ServerAddress();
    m_nPort = link->Port();
    // Set last: IsLocated reads this atomic, so a thread that sees it non-null for the first time
    // also finds the address and port filled in.
    m_pBridge = network;
    return 1;
}

// Reads in the order WriteShareData writes: the base data, then the bridge id. The id lands in a
// local first, so a failed read leaves m_nBridgeId alone. The result of ReadGenres plays no part
// in the answer.
int CAudioShareAxonix::ReadShareData(CQMFile* file) {
    std::int32_t id = 0;
    if (!CAudioShare::ReadShareData(file) || !file->ReadInt(id)) return 0;
    m_nBridgeId = id;
    ReadGenres();
    return 1;
}

int CAudioShareAxonix::WriteShareData(CQMFile* file) {
    return CAudioShare::WriteShareData(file) && file->WriteInt(m_nBridgeId) ? 1 : 0;
}

// Rebuilds the share from the server. The order matters: Locate supplies the address and port for
// the requests, TestMusicFolders the drive flags that EnumAllTracks consults, and m_pScanServer
// must be set before the music walk, which fills that server's database too. Only a failed Locate
// gives 0; a music walk without a reply returns early and the scan goes on.
int CAudioShareAxonix::ScanShare() {
    if (!Locate()) return 0;
    m_pScanServer = CAudioServer::Instance();
    Tracer().Trace("\nIterate Axonix share...");
    TestMusicFolders();
    std::error_code error;
    const std::filesystem::path covers = platform::MapPath(kCoverFolder);
    if (!std::filesystem::is_directory(covers, error)) std::filesystem::create_directories(covers, error);
    RemoveAll();
    EnumAllArtists();
    WriteScan();
    RemoveAllGenres();
    EnumAllVideoGenre();
    EnumAllVideoTracks();
    WriteGenres();
    // Another share of the link (one made again from older data) takes the new genres too.
    if (CAudioShareAxonix* other = m_pLink->FindShare(); other && other != this) other->ReadGenres();
    Tracer().Trace("..Axonix share scan complete");
    m_pScanServer = nullptr;
    return 1;
}

// Sets one flag per drive from M to O and traces the outcome. The two fallback folders are tried
// only when none of these was reached; they alter no flag and serve the trace only.
void CAudioShareAxonix::TestMusicFolders() {
    static const CMusicFolder kFolders[] = {{'M', &CAudioShareAxonix::m_bDriveM},
                                            {'N', &CAudioShareAxonix::m_bDriveN},
                                            {'O', &CAudioShareAxonix::m_bDriveO}};
    CTraceProducer& trace = Tracer();
    bool found = false;
    for (const CMusicFolder& folder : kFolders) {
        const std::string path = "\\\\" + m_serverAddress + "\\Media Drive " + folder.drive + "\\Media\\Music";
        trace.Trace(". test Music path: %s", path.c_str());
        this->*folder.flag = NetworkPathExists(platform::FromUtf8(path)) ? 1 : 0;
        trace.Trace(this->*folder.flag ? ".. OK" : ".. Failed");
        found = found || this->*folder.flag;
    }
    if (found) return;
    const std::string media = "\\\\" + m_serverAddress + "\\Media\\Music";
    trace.Trace(". test Music path: %s", media.c_str());
    if (NetworkPathExists(platform::FromUtf8(media))) return;
    const std::string obsolete = "\\\\" + m_serverAddress + "\\Music";
    if (NetworkPathExists(platform::FromUtf8(obsolete))) {
        trace.Trace(". Found obsolete Music path: %s", obsolete.c_str());
        return;
    }
    AssertWrap(kSource, 271);
    trace.Trace(". Failed to find a Music directory");
}

std::string CAudioShareAxonix::RequestTail(bool userAgent) const {
    return std::string("Accept: */*\r\n") + (userAgent ? "User-Agent: Quillmont\r\n" : "") + "Host: " + m_serverAddress +
           "\r\nConnection: Keep-Alive\r\n\r\n";
}

std::unique_ptr<CHTMLPage> CAudioShareAxonix::Exchange(const std::string& request) {
    return AxonixExchange(m_serverAddress, request, m_nPort, m_pBridge.load());
}

// First level of the walk: each artist goes into the share's own database and the scan server's,
// then its albums are read before the next artist. Needs m_pScanServer, which ScanShare sets.
void CAudioShareAxonix::EnumAllArtists() {
    CTraceProducer& trace = Tracer();
    trace.Trace("EnumAllArtists()");
    const std::string request = "GET /remote.php?com=getmedia&db=DB_AUDIO&artist=* HTTP/1.1\r\n" + RequestTail(true);
    if (request.size() >= kArtistRequestBytes) {
        AssertWrap(kSource, 366);
        return;
    }
    trace.Trace("DoHTTPExchange5");
    const std::unique_ptr<CHTMLPage> page = Exchange(request);
    trace.Trace("DoHTTPExchange5 Done");
    if (!page) {
        AssertWrap(kSource, 452);
        return;
    }
    const std::optional<std::vector<std::string>> records = ReadMediaRecords(*page, "FIELD_ARTIST");
    if (!records) {
        trace.Trace(".GET Failed");
        AssertWrap(kSource, 397);
        return;
    }
    CAudioDatabase& scan = m_pScanServer->Database();
    // A stop request is looked at between artists only, so the current artist's albums and tracks
    // are finished first.
    for (std::size_t i = 0; i < records->size() && !ScanStopRequested(); ++i) {
        std::size_t cursor = 0;
        const std::string name = NextField((*records)[i], cursor);
        trace.Trace("\n.found Artist: %d  %s", static_cast<int>(i), name.c_str());
        if (name.empty()) continue;
        const CQMString text(name.c_str());
        const int artist = Database().AddArtist(text);
        Database().AddTrackType(artist, -1, kTrackType);
        scan.AddTrackType(scan.AddArtist(text), -1, kTrackType);
        EnumAllArtistAlbums(artist, scan, text);
    }
}

// Second level. The artist comes as an index for the share's database and as a name for the other
// one, because the two databases number their entries separately.
void CAudioShareAxonix::EnumAllArtistAlbums(int shareArtist, CAudioDatabase& scanDatabase, const CQMString& scanArtist) {
    CTraceProducer& trace = Tracer();
    trace.Trace(" EnumAllArtistAlbums()");
    const std::string artistName = NarrowText(Database().X_Artist(shareArtist).name);
    const std::string request = "GET /remote.php?com=getmedia&db=DB_AUDIO&artist=" + FormatHTTPString(artistName) +
                                "&album=* HTTP/1.1\r\n" + RequestTail(false);
    // Counts the name as it was formatted for the request, not its plain length. An artist refused
    // here keeps its entry but gets no albums.
    if (request.size() >= kNamedRequestBytes) {
        trace.Trace(".. album request too long for %s, not sent", artistName.c_str());
        return;
    }
    trace.Trace("DoHTTPExchange6");
    const std::unique_ptr<CHTMLPage> page = Exchange(request);
    trace.Trace("DoHTTPExchange6 Done");
    if (!page) {
        AssertWrap(kSource, 575);
        return;
    }
    const std::optional<std::vector<std::string>> records = ReadMediaRecords(*page, "FIELD_ALBUM");
    if (!records) {
        trace.Trace(".. GET AllArtistAlbums Failed");
        AssertWrap(kSource, 511);
        return;
    }
    for (std::size_t i = 0; i < records->size(); ++i) {
        std::size_t cursor = 0;
        const std::string name = NextField((*records)[i], cursor);
        trace.Trace(".. found Album: %d  %s", static_cast<int>(i), name.c_str());
        if (m_pScanServer) m_pScanServer->CurrentScanFolder(CQMString(("Axonix Album: " + name).c_str()), 0, 0);
        if (name.empty()) continue;
        const CQMString text(name.c_str());
        const int album = Database().AddAlbum(shareArtist, text, CQMString(""));
        Database().AddTrackType(shareArtist, album, kTrackType);
        const int scanArtistIndex = scanDatabase.FindArtist(scanArtist);
        scanDatabase.AddTrackType(scanArtistIndex, scanDatabase.AddAlbum(scanArtistIndex, text, CQMString("")), kTrackType);
        EnumAllTracks(shareArtist, album, scanDatabase, scanArtist, text);
    }
}

// Only a drive letter from M to P with a reducible rest is translated. For example
// "m:\Music\a.mp3" gives drive 'M' and the rest "Music\a.mp3", which goes behind the share name
// "Media Drive M". Otherwise networkPath keeps the server's text and the result is 0, which makes
// EnumAllTracks skip the length.
char CAudioShareAxonix::NetworkPath(const std::string& path, std::string& networkPath) const {
    networkPath = path;
    if (path.size() < 2 || path[1] != ':') return 0;
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    std::string rest = path.substr(2);
    // A leading separator would make the rest an absolute form. Only one is taken off, so a second
    // one is left for ReduceSuppliedPath to judge.
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.erase(0, 1);
    // The rest stays inside the drive's share: no parent steps, second drives or absolute forms.
    const std::optional<std::string> reduced = ReduceSuppliedPath(rest);
    if (drive < 'M' || drive > 'P' || !reduced) return 0;
    networkPath = "\\\\" + m_serverAddress + "\\Media Drive " + drive + "\\" + *reduced;
    return drive;
}

int CAudioShareAxonix::ReadLength(const std::string& path) {
    CTraceProducer& trace = Tracer();
    QMT_TRACK file;
    file.path = CQMString(path.c_str());
    CMP3Track mp3(file);
    if (mp3.FormatError()) {
        trace.Trace("     failed to get length");
        return 0;
    }
    // With a variable bit rate no single frame tells the length, so the frames are gone through
    // before TotalSeconds is asked.
    if (mp3.VBR() == CMP3Track::kVBR) {
        trace.Trace("CALC VBR LEN ");
        mp3.CalcTrackLengthFromFrames();
        trace.Trace("CALC VBR LEN DONE");
    }
    const int length = mp3.TotalSeconds();
    trace.Trace("     length: %d", length);
    return length;
}

// Last level: one request per album, and each titled record becomes a track in both databases. The
// names in the request come from the share's indices, while scanArtist and scanAlbum address the
// other database.
void CAudioShareAxonix::EnumAllTracks(int shareArtist, int shareAlbum, CAudioDatabase& scanDatabase,
                                      const CQMString& scanArtist, const CQMString& scanAlbum) {
    CTraceProducer& trace = Tracer();
    const std::string artistName = NarrowText(Database().X_Artist(shareArtist).name);
    const std::string albumName = NarrowText(Database().X_Album(shareAlbum).name);
    const std::string request = "GET /remote.php?com=getmedia&db=DB_AUDIO&artist=" + FormatHTTPString(artistName) +
                                "&album=" + FormatHTTPString(albumName) + "&file=1 HTTP/1.1\r\n" + RequestTail(false);
    if (request.size() >= kNamedRequestBytes) {
        trace.Trace("... track request too long for %s, not sent", albumName.c_str());
        return;
    }
    trace.Trace("DoHTTPExchange7");
    const std::unique_ptr<CHTMLPage> page = Exchange(request);
    trace.Trace("DoHTTPExchange7 Done");
    if (!page) {
        AssertWrap(kSource, 759);
        return;
    }
    const std::optional<std::vector<std::string>> records = ReadMediaRecords(*page, "FIELD_TRACK");
    if (!records) {
        trace.Trace("... GET AllTracks Failed");
        AssertWrap(kSource, 635);
        return;
    }
    int number = 1;
    for (std::size_t i = 0; i < records->size(); ++i) {
        std::size_t cursor = 0;
        // The fields come in the order path, media id, title, and NextField moves the cursor, so
        // these three calls cannot be reordered. Later fields are ignored.
        const std::string path = NextField((*records)[i], cursor);
        const std::string mediaId = NextField((*records)[i], cursor);
        const std::string title = NextField((*records)[i], cursor);
        trace.Trace("... found Track: %d id:%s  %s", static_cast<int>(i), mediaId.c_str(), title.c_str());
        if (title.empty()) continue;
        QMT_TRACK track;
        std::string networkPath;
        const char drive = NetworkPath(path, networkPath);
        track.path = CQMString(networkPath.c_str());
        track.name = CQMString(title.c_str());
        track.tag = CQMString(mediaId.c_str());
        // Counts added tracks, not records: with titles A, empty, B the numbers are 1 and 2, while
        // the trace shows 0, 1 and 2.
        track.nTrackNum = number++;
        track.nType = kTrackType;
        track.nShareID = IDField();
        const int reachable[] = {m_bDriveM, m_bDriveN, m_bDriveO, m_bDriveP};
        // NetworkPath gives only 0 or 'M' to 'P', so the index stays within 0 to 3; drive 'N'
        // reads reachable[1]. Without a set flag nLength keeps its default and no file is opened.
        if (drive && reachable[drive - 'M']) track.nLength = ReadLength(networkPath);
        Database().AddTrack(shareAlbum, track);
        scanDatabase.AddTrackCopy(scanArtist, scanAlbum, CQMString(""), track);
    }
}
