// The series-2 playlist edits: delete, rename, append library entries, and remove or move one
// entry, each naming the playlist's version as the server last gave it.
#include "drivers/imergedrv/imergeplaylist.h"

#include "common/qmmsg.h"
#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergetext.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/serverhost.h"

namespace {
constexpr const char* kSource = "imergeq";
}  // namespace

// Fixed frame of each edit: load the id and version, run Edit, then tell the panels through Done.
// EndPlaylistEdit is called on the failing path as well as the good one, so an early return added
// after Init must call it too. Done is reached only when Edit returned nonzero.
int CImergePlaylistProc::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket)) return 0;
    if (const char* name = Name()) link->Trace("%s", name);
    if (!LoadPlaylistInfo() || !Edit()) {
        link->EndPlaylistEdit();
        return 0;
    }
    link->EndPlaylistEdit();
    Done();
    return 1;
}

int CImergePlaylistProc::LoadPlaylistInfo() {
    CImergeInterface* link = Link();
    if (!link || Socket() < 0) {
        AssertWrap(kSource, 2419);
        return 0;
    }
    m_playlists = link->FindQuery(6, 0, 0);
    const bool cached = m_playlists != nullptr;
    if (!cached) {
        m_playlists = link->NewQuery(6, 0, 0);
        if (!m_playlists->DoProc(link, Socket())) {
            m_playlists.reset();
            return 0;
        }
        // Only a list that was read successfully enters the link's cache, where later edits find
        // it.
        link->CacheQuery(m_playlists);
    }
    const std::unique_ptr<CDBQueryData> entry = m_playlists->Data(m_nPlaylist);
    m_nPlaylistId = entry ? entry->m_nMediaID : 0;
    m_nVersion = entry ? entry->m_nVersion : 0;
    if (!m_nPlaylistId) return 0;
    // A cached list may hold a version the server has since moved past, so it is asked for again,
    // with FOR 0 because no entries are wanted. Without a version in the reply the cached one
    // stands.
    if (cached) {
        CImergeCommand reply;
        Ask(FormatRequest("$LIST$<PLAYLIST><ID>%d<FROM>1<FOR>0", m_nPlaylistId), &reply);
        std::string version;
        if (reply.GetValue("VERSION", version)) SetVersion(ServerNumber(version));
    }
    return 1;
}

// Both copies matter: m_nVersion goes into the next request of this run, while the list's entry
// serves later procedures that find the same list in the cache.
void CImergePlaylistProc::SetVersion(int version) {
    m_nVersion = version;
    if (m_playlists) m_playlists->SetDataVersion(m_nPlaylist, version);
}

int CImergePlaylistProc::VersionOf(int answered, const CImergeCommand& reply, int guess) {
    std::string version;
    return answered && reply.GetValue("VERSION", version) ? ServerNumber(version) : guess;
}

int CImergePlaylistProc::Ask(const std::string& body, CImergeCommand* reply) {
    CImergeCommand request(0, body);
    return Exchange(&request, reply);
}

void CImergePlaylistProc::TellPanels(std::int16_t message, int first, int second, int withSecond) {
    CQMMSG msg(CServerHost::kBroadcastSink, message);
    msg.PutInt(first);
    // The second number is left out, not sent as 0, when withSecond is 0, so the receiver gets a
    // message of one integer or two.
    if (withSecond) msg.PutInt(second);
    CServerHost::Broadcast(msg);
}

int CImergeDeletePlaylist::Edit() {
    Link()->DropQuery(6, 0, 0);
    // Contents lists (type 7) are keyed by playlist index, and a deletion can shift the indexes
    // behind it, so all of them go and not just this playlist's. The request still has its id and
    // version from the members loaded earlier.
    Link()->DropQueries(7);
    Link()->RestartLibraryTimer();
    Ask(FormatRequest("$DELETE$<PLAYLIST><ID>%d<VERSION>%d", m_nPlaylistId, m_nVersion), nullptr);
    return 1;
}

int CImergeRenamePlaylist::Edit() {
    Link()->DropQuery(6, 0, 0);
    Link()->DropQueries(7);
    Link()->RestartLibraryTimer();
    // The name is joined on after formatting, so a percent sign in it is not taken for a format
    // directive.
    Ask(FormatRequest("$RENAME$<PLAYLIST><ID>%d<VERSION>%d<NAME>", m_nPlaylistId, m_nVersion) + SafePlaylistName(m_name) +
            "<OVERWRITE>",
        nullptr);
    return 1;
}

int CImergePlaylistAddItem::Append(int mediaId, int setOwnVersion) {
    Link()->RestartLibraryTimer();
    CImergeCommand reply;
    const int answered =
        Ask(FormatRequest("$APPEND$<PLAYLIST><ID>%d<VERSION>%d<ID>%d", m_nPlaylistId, m_nVersion, mediaId), &reply);
    // When no version comes back the append is taken to have raised it by one. With setOwnVersion
    // the next append of the same run names the result: from version 7, three albums without a
    // version in the replies go out naming 7, 8 and 9. A single append needs only the list's entry
    // updated.
    const int version = VersionOf(answered, reply, m_nVersion + 1);
    if (setOwnVersion) {
        SetVersion(version);
    } else if (m_playlists) {
        m_playlists->SetDataVersion(m_nPlaylist, version);
    }
    return answered;
}

int CImergePlaylistAddItem::Edit() {
    CImergeInterface* link = Link();
    link->DropQuery(7, m_nPlaylist, 0);
    switch (m_nType) {
        case 1: {
            // For an artist m_nIndex is the key of the album list, not a position in it. Either
            // cached kind of album list will do, and a list is run only when neither is there.
            CImergeInterface::QueryPtr albums = link->FindQuery(4, m_nIndex, 0);
            if (!albums) albums = link->FindQuery(16, m_nIndex, 0);
            if (!albums) albums = CachedOrRun(4, m_nIndex, 0);
            // The artist's albums could not be read: nothing is appended.
            if (!albums) return 1;
            for (int i = 0; i < albums->NData(); ++i)
                if (const auto album = albums->Data(i)) Append(album->m_nMediaID, 1);
            return 1;
        }
        case 4:
        case 16:
        case 5: {
            // The link keeps these lists only until they are delivered: one is read again here.
            const CImergeInterface::QueryPtr source = CachedOrRun(m_nType, m_nKeyB, m_nKeyC);
            const std::unique_ptr<CDBQueryData> entry = source ? source->Data(m_nIndex) : nullptr;
            if (!entry || !entry->m_nMediaID) return 0;
            Append(entry->m_nMediaID, 0);
            return 1;
        }
        default: return 0;
    }
}

int CImergePlaylistItemOperation::Edit() {
    CImergeInterface* link = Link();
    // Delivered contents leave the link's cache: they are read again for the edit.
    const CImergeInterface::QueryPtr tracks = CachedOrRun(7, m_nPlaylist, 0);
    const std::unique_ptr<CDBQueryData> track = tracks ? tracks->Data(m_nPosition) : nullptr;
    if (!track || !track->m_nMediaID) return 0;
    // The id is kept from before the removal, since the insert of a move must name the entry
    // again.
    const int id = track->m_nMediaID;
    link->RestartLibraryTimer();
    if (m_nOperation >= 0 && m_nOperation <= 2) {
        CImergeCommand reply;
        // Positions here count from 0 and the server's from 1, hence the + 1. A move is this
        // removal followed by an insert, so operations 1 and 2 pass through both blocks.
        const int answered = Ask(FormatRequest("$REMOVE$<PLAYLIST><ID>%d<VERSION>%d<ID>%d<AT>%d", m_nPlaylistId,
                                               m_nVersion, id, m_nPosition + 1),
                                 &reply);
        std::string version;
        if (answered && reply.GetValue("VERSION", version)) {
            SetVersion(ServerNumber(version));
        } else if (m_nOperation == 0) {
            m_playlists->SetDataVersion(m_nPlaylist, m_nVersion + 2);
        } else {
            // A move must update m_nVersion before its insert is built: from 10, with no version
            // in either reply, the insert names 12 and the list ends at 14. A plain removal sends
            // nothing more, so there only the list's entry changes.
            SetVersion(m_nVersion + 2);
        }
    }
    if (m_nOperation == 1 || m_nOperation == 2) {
        // The entry at index 3 is the server's 4. Moved up, it is inserted at 3. Moved down, it
        // goes to 5, because after the removal its former follower has slid from 5 to 4 and must
        // come before it.
        const int at = m_nOperation == 1 ? m_nPosition : m_nPosition + 2;
        CImergeCommand reply;
        const int answered =
            Ask(FormatRequest("$INSERT$<PLAYLIST><ID>%d<VERSION>%d<AT>%d<ID>%d", m_nPlaylistId, m_nVersion, at, id), &reply);
        SetVersion(VersionOf(answered, reply, m_nVersion + 2));
    }
    // Any cached contents still show the old order, so they are dropped for the next reader to
    // fetch anew.
    link->DropQuery(7, m_nPlaylist, 0);
    return 1;
}
