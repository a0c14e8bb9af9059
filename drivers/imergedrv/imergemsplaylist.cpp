// The third generation's playlist edits by GUID and its play-queue removal.
#include "drivers/imergedrv/imergemsplaylist.h"

#include "drivers/imergedrv/imergemsdbproc.h"
#include "drivers/imergedrv/imergetext.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "imergeXiVA3i";
constexpr const char* kSender = "MSdb";

// A request of the link's database sender, sent and its acknowledgement read.
int AskServer(CImergeProc& proc, const std::string& body) {
    CImergeCommand request(kSender, 0, body);
    CImergeCommand reply;
    return proc.Exchange(&request, &reply);
}
}  // namespace

int CImergeMSPlaylistAddItem::Append(const std::string& track) {
    const std::unique_ptr<CDBQueryData> playlist = m_playlists->Data(m_nPlaylist);
    return AskServer(*this, "$APPEND$<PLAYLIST>" + (playlist ? playlist->StringData() : "") + "<GUIDS>" + track);
}

int CImergeMSPlaylistAddItem::AppendAll(const CDBQuery& tracks) {
    // A track the server refused does not stop the others.
    for (int i = 0; i < tracks.NData(); ++i)
        if (const auto track = tracks.Data(i)) Append(track->StringData());
    return 1;
}

int CImergeMSPlaylistAddItem::Edit() {
    CImergeInterface* link = Link();
    if (link->TraceOn())
        link->Trace("CImergeMSPlaylistAddItem::DoProc... %d %d %d %d", m_nType, m_nFirstKey, m_nSecondKey, m_nIndex);
    link->RestartLibraryTimer();
    switch (m_nType) {
        case 1: {
            // An artist's tracks read here serve this add only: they are not cached.
            CImergeInterface::QueryPtr tracks = link->FindQuery(3, m_nIndex, 0);
            if (!tracks) {
                tracks = link->NewQuery(3, m_nIndex, 0);
                if (!tracks->DoProc(link, Socket())) tracks.reset();
            }
            if (tracks) AppendAll(*tracks);
            break;
        }
        case 4:
        case 16:
            if (const auto tracks = link->FindQuery(5, m_nFirstKey, m_nIndex)) AppendAll(*tracks);
            break;
        case 5: {
            const auto tracks = link->FindQuery(5, m_nFirstKey, m_nSecondKey);
            if (!tracks) {
                AssertWrap(kSource, 2885);
                return 0;
            }
            const auto track = tracks->Data(m_nIndex);
            if (!track || !Append(track->StringData())) return 0;
            break;
        }
        default: return 0;
    }
    CImergeCommand request(0, FormatRequest("$LIST$<PLAYLIST><ID>%d<FROM>1<FOR>0", m_nPlaylistId));
    CImergeCommand reply;
    std::string version;
    if (Exchange(&request, &reply) && reply.GetValue("VERSION", version))
        m_playlists->SetDataVersion(m_nPlaylist, ServerNumber(version));
    return 1;
}

int CImergeMSPlaylistItemOperation::Edit() {
    CImergeInterface* link = Link();
    const auto contents = link->FindQuery(7, m_nPlaylist, 0);
    const auto entry = contents ? contents->Data(m_nPosition) : nullptr;
    const auto playlist = m_playlists->Data(m_nPlaylist);
    if (!entry || !playlist) {
        AssertWrap(kSource, 3028);
        return 0;
    }
    link->RestartLibraryTimer();
    const std::string& guid = playlist->StringData();
    std::string body;
    switch (m_nOperation) {
        case 0: body = "$REMOVE$<PLAYLIST>" + guid + "<GUIDS>" + entry->StringData(); break;
        case 1: body = "$MOVE$<PLAYLIST>" + guid + "<GUIDS>" + entry->StringData2() + "<WHERE>up<COUNT>1"; break;
        case 2: body = "$MOVE$<PLAYLIST>" + guid + "<GUIDS>" + entry->StringData2() + "<WHERE>down<COUNT>1"; break;
        default: return 0;
    }
    if (!AskServer(*this, body)) return 0;
    link->DropQuery(7, m_nPlaylist, 0);
    return 1;
}

int CImergeMSPlayQueueRemoveItem::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket)) return 0;
    if (m_nZone < 1 || m_nZone > 8) {
        AssertWrap("imergeMSaudio", 2582);
        return 0;
    }
    if (link->TraceOn()) {
        link->Trace(" ");
        link->Trace("CImergePlayQueueRemoveItem::DoProc ...");
    }
    CImergeCommand request(m_nZone, m_track.empty() ? "$REMOVE$<PLAYQUEUE><GUIDS>" + m_selection
                                                    : "$REMOVE$<PLAYQUEUE><SELECTION>" + m_selection + "<TRACK>" + m_track);
    if (SendCommand(&request)) ReadResponse(&request, nullptr);
    return 1;
}
