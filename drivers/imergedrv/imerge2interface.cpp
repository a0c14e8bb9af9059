// The series-2 link's own work: reports routed on the idle pass (power, the library's change),
// the subscriptions, playlist creation and the album-art side of its lists.
#include "drivers/imergedrv/imerge2interface.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/qmmsg.h"
#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergeplaylist.h"
#include "drivers/imergedrv/imergeplayqueue.h"
#include "drivers/imergedrv/imerges3000.h"
#include "drivers/imergedrv/imergetext.h"
#include "platform/utf8.h"
#include "varkel/audio/coverclient.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/texthelpers.h"

namespace {

// Turns the server's messages into state and the callers' wishes into queued work. ProcessIncoming
// reads a message's header, drops the cached lists when the library changed, then offers the rest
// to the zones and last to the link's own HandleMessage, which follows power. Power coming on
// queues the subscriptions again. Art, playlist and play queue requests are wrapped as procedures
// for QueueProc, while single commands go through QueueCommand. CreatePlaylist restarts the
// library timer so that the echo of its own change is not taken for a foreign one.
constexpr const char* kSource = "imerge2interface";

// The first n bytes compared with the letters folded to lower case, as unsigned bytes.
int CompareNoCase(const std::string& text, const char* with, std::size_t n) {
    // Past its end the text counts as 0, so a shorter one sorts first: "Play" against "Playlist "
    // gives -1 at the fifth letter.
    for (std::size_t i = 0; i < n; ++i) {
        const int a = std::tolower(static_cast<unsigned char>(i < text.size() ? text[i] : 0));
        const int b = std::tolower(static_cast<unsigned char>(with[i]));
        if (a != b) return a < b ? -1 : 1;
        // Both ended together; going on would read beyond the terminator.
        if (!a) return 0;
    }
    return 0;
}

}  // namespace

CImerge2Interface::CImerge2Interface(CDeviceInterfaceDef* def) : CImergeInterface(def, 1999, 1000, 0) {}

CImerge2Interface::~CImerge2Interface() = default;

void CImerge2Interface::Connected(int connected) {
    // Done before the base class handles the connect, so that commands queued from there on are
    // kept.
    if (connected) FlushCommands();
    CImergeInterface::Connected(connected);
}

void CImerge2Interface::UnInstall() {
    CBridge* bridge = CommThread();
    if (!bridge) return;
    // The number at the end of each folder is the one ArtistName forms from the media id, and the
    // bridge number keeps other links' folders out.
    for (int n = 0; n < kFolders; ++n) {
        char folder[64];
        std::snprintf(folder, sizeof folder, "C:\\CDART\\TOMRA_%d_%d", bridge->BridgeID(), n);
        const std::u16string path = platform::FromUtf8(folder);
        QMCleanFolder(path);
        DeleteFolder(path);
    }
}

int CImerge2Interface::SendCommand(int, CImergeCommand*) {
    // This class sends its work through QueueCommand and QueueProc; a direct call asserts and
    // reports failure with 0. ReadResponse does the same.
    AssertWrap(kSource, 120);
    return 0;
}

int CImerge2Interface::ReadResponse(int, CImergeCommand*, CImergeCommand*) {
    AssertWrap(kSource, 126);
    return 0;
}

int CImerge2Interface::RunOnExtraConnection(CImergeProc*) { return 0; }

std::vector<CImergeS3000*> CImerge2Interface::Zones() {
    std::vector<CImergeS3000*> zones;
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* zone = dynamic_cast<CImergeS3000*>(Client(i))) zones.push_back(zone);
    return zones;
}

void CImerge2Interface::DispatchNowPlaying(NowPlayingEntry entry) {
    Trace(". now playing zone %d at %d: %s / %s / %s (%d s)", entry.zone, entry.position, entry.artist.c_str(),
          entry.album.c_str(), entry.title.c_str(), entry.seconds);
    // Every zone is given the entry, whichever zone it names.
    for (CImergeS3000* zone : Zones()) zone->UpdateNowPlaying(entry);
}

std::string CImerge2Interface::ArtistName(int, const CDBQueryData& entry) {
    char name[48];
    // Spreads the covers over folders by the last two digits: media 1234 on bridge 3 ends in
    // _3_34. FileName keeps the whole id, so 1234 and 1334 share a folder but not a file.
    std::snprintf(name, sizeof name, "TOMRA_%d_%d", CommThread() ? CommThread()->BridgeID() : 0, entry.m_nMediaID % 100);
    return name;
}

std::string CImerge2Interface::AlbumName(int, const CDBQueryData&) { return "MEDIA"; }

std::string CImerge2Interface::FileName(int, const CDBQueryData& entry) { return "ID_" + std::to_string(entry.m_nMediaID); }

int CImerge2Interface::GetAlbumArt(const std::string& path, int index, const CDBQueryData& entry,
                                   std::unique_ptr<CCoverClient> client) {
    auto proc = std::make_unique<CImergeGetMediaArt>(path, entry.m_nMediaID, ArtistName(index, entry), AlbumName(index, entry));
    // The waiting client moves into the procedure; without one the art is fetched all the same.
    if (client) proc->AddRequest(std::move(client));
    QueueProc(std::move(proc));
    return 1;
}

void CImerge2Interface::GetMediaArt(const std::string& folder, const std::string& artist, const std::string& album,
                                    int mediaId) {
    QueueProc(std::make_unique<CImergeGetMediaArt>(folder + "\\ID_" + std::to_string(mediaId) + ".JPG", mediaId, artist, album));
}

void CImerge2Interface::QueryPlayQueueEntry(int zone, int position, CServerClient* client, std::int16_t sink) {
    HandleSortRequest(CImergeDBProc::kNowPlaying, zone, position, 0, client, sink, 4063);
}

void CImerge2Interface::QueuePlayQueueAdd(int zone, int type, int key1, int key2, int index, int replace) {
    // A negative second key is sent as 0 here, while AddToPlaylist passes its keys on unchanged.
    QueueProc(std::make_unique<CImergePlayQueueAddItem>(zone, type, key1, key2 < 0 ? 0 : key2, index, replace));
}

void CImerge2Interface::DeletePlaylist(int playlist) { QueueProc(std::make_unique<CImergeDeletePlaylist>(playlist)); }

void CImerge2Interface::RenamePlaylist(int playlist, const std::string& name) {
    QueueProc(std::make_unique<CImergeRenamePlaylist>(playlist, name));
}

void CImerge2Interface::AddToPlaylist(int playlist, int type, int key1, int key2, int index) {
    QueueProc(std::make_unique<CImergePlaylistAddItem>(playlist, type, key1, key2, index));
}

void CImerge2Interface::PlaylistItemOperation(int playlist, int position, int operation) {
    QueueProc(std::make_unique<CImergePlaylistItemOperation>(playlist, position, operation));
}

void CImerge2Interface::RefreshPlayQueueQuery(int zone) {
    const QueryPtr current = CurrentQuery();
    // Drops this zone's cached queue lists at whatever position, except the query that is current.
    for (const QueryPtr& query : CachedQueries())
        if (query != current && query->Type() == CImergeDBProc::kNowPlaying && query->P1() == zone)
            DropQuery(query->Type(), query->P1(), query->P2());
}

int CImerge2Interface::CreatePlaylist(std::string& name, int& position) {
    int count = 0;
    int highest = 0;
    // Without a cached playlist list both counters stay 0, which gives "Playlist 01" at position
    // 0.
    if (const QueryPtr playlists = FindQuery(6, 0, 0)) {
        for (int i = 0; i < playlists->NData(); ++i) {
            const std::string shown = playlists->Data(i)->Name();
            const int order = CompareNoCase(shown, "Playlist ", 9);
            // Names that sort after the prefix count for neither number. With Jazz, Playlist 02,
            // Playlist 07 and Rock, three are counted and the highest is 7, so the new one is
            // "Playlist 08" at position 3.
            if (order > 0) continue;
            ++count;
            if (order == 0) {
                // An equal prefix means at least nine characters, so substr(9) stays in range even
                // when nothing follows.
                const int number = DecToInt(std::string_view(shown).substr(9), 9);
                if (number > highest) highest = number;
            }
        }
    }
    char text[32];
    // At least two digits, so that 8 becomes 08 and sorts before 10; 100 keeps its three.
    std::snprintf(text, sizeof text, "Playlist %02d", highest + 1);
    name = text;
    position = count;
    // The cached list lacks the new name, so the next request has to read it again.
    DropQuery(6, 0, 0);
    // Starts the quiet time before the command is queued, so that ProcessIncoming passes over the
    // cache report this change brings about.
    RestartLibraryTimer();
    QueueCommand(std::make_unique<CImergeCommand>(0, "$CREATE$<PLAYLIST><NAME>" + name + "<OVERWRITE>"));
    CQMMSG msg(CServerHost::kBroadcastSink, kLibraryChanged);
    // The 6 is the query type used above and tells the clients which list changed; the broadcast
    // in ProcessIncoming carries no number.
    msg.PutInt(6);
    CServerHost::Broadcast(msg);
    return 1;
}

void CImerge2Interface::ConfigureImergeUpdates() {
    Trace("\nConfigureImergeUpdates...");
    // The link's own subscriptions are queued before those of the zones.
    for (const char* body : {"$STATUS$<UPDATE><POWER><MODE>ON", "$VERSION$<SUPPORT>", "$WHO$<DESTINATION>",
                             "$STATUS$<UPDATE><TRACKDB>ON", "$STATUS$<UPDATE><CACHE><CLOSE>ON", "$STATUS$<UPDATE><PLAYLISTDB>ON"})
        QueueCommand(std::make_unique<CImergeCommand>(0, body));
    for (CImergeS3000* zone : Zones()) zone->ConfigureImergeUpdates();
}

void CImerge2Interface::ProcessIncoming(const CImergeResponseBuffer& message) {
    const char* text = message.Text();
    if (!text) return;
    Trace("recv XiVA MSG: %s", text);
    const ImergeHeader header = ReadHeader(text);
    // Only an update with both tags counts as a library change, and only when the last change made
    // from here is more than kLibraryQuietMs ago.
    if (SinceOwnLibraryChange() > kLibraryQuietMs && header.kind == kReplyUpdate && std::strstr(text, "<CLOSE>") &&
        std::strstr(text, "<CACHE>")) {
        DiscardQueries();
        CQMMSG msg(CServerHost::kBroadcastSink, kLibraryChanged);
        CServerHost::Broadcast(msg);
    }
    // A bare receipt carries nothing for the zones or the link.
    if (header.kind == kReplyReceived) return;
    // The handlers get the text behind the header, so the length is shortened by the same number
    // of characters.
    for (CImergeS3000* zone : Zones())
        zone->HandleMessage(header.zone, header.kind, header.letter, text + header.pos, message.Length() - header.pos);
    HandleMessage(header.zone, header.kind, header.letter, text + header.pos);
}

void CImerge2Interface::SetPower(const char* mode, const char* offText, const char* onText) {
    // Any text but "RUN" means off, an empty one included.
    if (std::strcmp(mode, "RUN") != 0) {
        Trace(offText);
        m_bPower = 0;
        return;
    }
    // Subscribes only on the step from off to on; a repeated "RUN" queues nothing.
    if (!m_bPower) {
        Trace(onText);
        ConfigureImergeUpdates();
    }
    m_bPower = 1;
}

void CImerge2Interface::HandleMessage(int, int kind, char, const char* text) {
    int pos = 0;
    int tag = 0;
    // Moves pos past the first tag, from where the search case reads on. The value lookups use a
    // position of their own and start at the front.
    NextTag(text, pos, tag);
    char mode[8] = "";
    if (kind == kReplyUpdate) {
        if (tag == kTagPower) {
            int at = 0;
            FindValue(text, at, "<MODE>", mode, sizeof mode);
            SetPower(mode, ". >>POWER_OFF", ". >>POWER_ON");
        }
        // Power is the only update used here; the library's was dealt with before, in
        // ProcessIncoming.
        return;
    }
    if (kind != kReplyAck && kind != kReplyOk) return;
    switch (tag) {
        case kTagId:
        case kTagLen: {
            char length[20] = "";
            int at = 0;
            FindValue(text, at, "<LEN>", length, sizeof length);
            const int seconds = ParseTimeSeconds(length);
            // 245 seconds are traced as 4 min 5 sec.
            Trace(". track length %d min %d sec", seconds / 60, seconds % 60);
            break;
        }
        case kTagPower: {
            int at = 0;
            // A reply without a mode leaves the power state as it was.
            if (FindValue(text, at, "<MODE>", mode, sizeof mode)) SetPower(mode, ". POWER_OFF", ". >POWER_ON");
            break;
        }
        case kTagSearch: {
            int code = 0;
            // Each NextTag moves pos on, so the order of these tests matters: the cache tag, then
            // the open tag, and pos is left at the list's name.
            if (NextTag(text, pos, code) && code == kTagCache && NextTag(text, pos, code) && code == kTagOpen) {
                char list[16] = "";
                CopyValue(text, pos, list, sizeof list);
                if (SameText(list, "MEDIA")) Trace("CACHE_OPEN_MEDIA");
                if (SameText(list, "ARTIST")) Trace("CACHE_OPEN_ARTIST");
                if (SameText(list, "PLAYLIST")) Trace(" "), Trace("CACHE_OPEN_PLAYLIST");
            }
            break;
        }
        case kTagSupport: {
            char version[16] = "";
            CopyValue(text, pos, version, sizeof version);
            Trace(". Firmware Version %s", version);
            break;
        }
        case kTagNone:
            // The length is tested first, so that places 4 and 7 exist. A text shaped like
            // 0000:04:05 passes.
            if (std::strlen(text) >= 8 && text[4] == ':' && text[7] == ':') {
                const int seconds = ParseLengthSeconds(text);
                Trace(". track length %d min %d sec", seconds / 60, seconds % 60);
            }
            break;
        default: break;
    }
}
