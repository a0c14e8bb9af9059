// A library query's life outside its runs: its kind, the panels it answers, its progress and its
// stored form.
#include "drivers/sonancedrv/iportquery.h"

#include <cstdio>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/sonancedrv/iport.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/texthelpers.h"

namespace {

// A query adds its kind, the iPod's name, a time stamp and progress to the rows and clients kept
// by CDBQuery. Progress takes two steps: ReportProgress notes a new percentage and queues the
// query with the port, and SendProgress later tells the panels. Write and Read store the same
// fields in the same order, so a change to one needs the same change in the other.
constexpr std::int16_t kProgressMessage = 4010;

}  // namespace

CIPortQuery::CIPortQuery(CIPort* port, std::string iPodName, int type, int first, int second, int third, int kind)
    : CDBQuery(type, first, second, third, 1), m_pPort(port), m_iPodName(std::move(iPodName)), m_nThird(third),
      m_nKind(kind) {
    // The name is part of the key by which the port finds queries, and Read refuses a record
    // without one.
    if (m_iPodName.empty()) AssertWrap("iportq", __LINE__);
}

// The stamp is copied under its own lock, so a reader does not see a half-written time.
CQMTime CIPortQuery::Stamp() const {
    std::lock_guard<std::mutex> lock(m_stampLock);
    return m_stamp;
}

void CIPortQuery::SetStamp(const CQMTime& stamp) {
    std::lock_guard<std::mutex> lock(m_stampLock);
    m_stamp = stamp;
}

// The listed types are kept when they are browsed; as add or play queries they are temporary like
// the rest. So a browse of kAllAlbums is stored, the same type with kPlay is not, and
// kArtistAlbums is temporary in either case. The answer decides about saving, trimming and
// refreshing.
bool CIPortQuery::IsTemporary() const {
    switch (Type()) {
        case kAllTracks:
        case kAllArtists:
        case kAllAlbums:
        case kAllPlaylists:
        case kPlaylistTracks:
        case kAlbum: return m_nKind != kBrowse;
        default: return true;
    }
}

// The state is the index into the table, so the names must stay in the order of the state values.
// A number outside the table gives "-".
const char* CIPortQuery::StateName(int state) {
    static const char* const kNames[] = {"Not Started", "Done",    "Done/Validated",  "Failed",
                                         "Cancelled",   "Working", "Cancelled/Retry", "Failed/Retry First"};
    return state >= 0 && state < static_cast<int>(std::size(kNames)) ? kNames[state] : "-";
}

const char* CIPortQuery::TypeName(int type) {
    switch (type) {
        case kAllTracks: return "All Tracks";
        case kAllArtists: return "All Artists";
        case kAllAlbums: return "All Albums";
        case kArtistTracks: return "All Tracks By Artist";
        case kArtistAlbums: return "All Albums By Artist";
        case kArtistAlbumTracks: return "All Tracks By Artist Album";
        case kAllPlaylists: return "All Playlists";
        case kPlaylistTracks: return "All Tracks in Playlist";
        case kAlbumTracks: return "All Tracks by Album";
        default: return "-";
    }
}

std::string CIPortQuery::Describe(const char* label) const {
    char text[256];
    // A long label is cut to fit the buffer. The address is shortened to its low 32 bits and
    // serves to tell queries apart in the trace.
    std::snprintf(text, sizeof text, "%s TYPE %s ADR:0x%08X STATE: %s NCLIENTS: %d", label, TypeName(Type()),
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this)), StateName(State()), NClients());
    return text;
}

int CIPortQuery::Write(CQMFile* file, int version) {
    // The stamp is set to the time of saving, and RefreshOldQueries measures a loaded query's age
    // from it.
    SetStamp(CQMTime());
    return file->WriteInt(Type()) && file->WriteInt(P1()) && file->WriteInt(P2()) && file->WriteInt(Third()) &&
                   CDBQuery::Write(file, version) && file->WriteString(CQMString(m_iPodName.c_str())) &&
                   file->WriteTime(Stamp()) && file->WriteInt(State()) && file->WriteInt(m_nKind)
               ? 1
               : 0;
}

std::shared_ptr<CIPortQuery> CIPortQuery::Read(CIPort* port, CQMFile* file, int version) {
    std::int32_t type = 0, first = 0, second = 0, third = 0;
    if (!file->ReadInt(type) || !file->ReadInt(first) || !file->ReadInt(second) || !file->ReadInt(third)) return nullptr;
    // The rows stand in the file before the iPod's name, which the constructor needs. A plain
    // CDBQuery therefore takes them first, and they are handed over once the real query exists.
    CDBQuery rows(type, first, second, third, 1);
    if (!rows.Read(file, version)) return nullptr;
    CQMString name;
    CQMTime stamp;
    std::int32_t state = 0, kind = 0, dropped = 0;
    if (!file->ReadString(name) || !file->ReadTime(stamp) || !file->ReadInt(state)) return nullptr;
    // Older records hold one more number after the state. It must be read to keep the following
    // fields in place, and the state of such a record is reset.
    if (version < kStateOnlyVersion) {
        if (!file->ReadInt(dropped)) return nullptr;
        state = kNotStarted;
    }
    name.ConvertTochar();
    const std::string iPodName = static_cast<const char*>(name);
    if (!file->ReadInt(kind) || iPodName.empty()) return nullptr;
    auto query = std::make_shared<CIPortQuery>(port, iPodName, type, first, second, third, kind);
    for (int i = 0; i < rows.NData(); ++i) query->AddData(rows.Data(i));
    query->SetStamp(stamp);
    query->SetState(state);
    return query;
}

// Add and play queries and single-album ones keep their clients, so one panel can wait for several
// album rows at the same time.
void CIPortQuery::RemoveCommonClients(const CIPortQuery& other) {
    if (m_nKind == kBrowse && !IsSingleAlbum()) CDBQuery::RemoveCommonClients(other);
}

void CIPortQuery::SendProgress() {
    // The query may have finished between being queued and this call, and its progress is then no
    // longer of interest.
    if (m_nKind != kBrowse || State() != kWorking) return;
    const int percent = m_nProgress.load();
    char text[256];
    const std::string name = RemoveNonAlpha(m_iPodName);
    // The format is a member, not a literal, and must take a string followed by an int.
    std::snprintf(text, sizeof text, m_progressFormat.c_str(), name.c_str(), percent);
    for (const CDBQueryClient& client : Clients()) {
        // A panel may have left since the client list was copied, so each one is checked before
        // sending.
        if (!CServerHost::IsExistingClient(client.pClient)) continue;
        CQMMSG msg(client.nSinkID, kProgressMessage);
        msg.PutInt(percent);
        msg.PutString(CQMString(text));
        CServerHost::SendToClient(client.pClient, client.nSinkID, msg);
    }
}

void CIPortQuery::SendResultsTo(const CDBQueryClient& client) {
    if (m_nKind == kBrowse) SendResults(client, m_pPort);
}

void CIPortQuery::SendAllResults() { SendResults(m_pPort); }

// Just a changed whole percentage is passed on: 300 of 1200 gives 25, and 301 gives 25 again and
// is dropped. The product is taken in 64 bits, and a total of 0 is turned away before the
// division.
void CIPortQuery::ReportProgress(int done, int total) {
    if (total <= 0) return;
    const auto percent = static_cast<std::uint8_t>(static_cast<std::int64_t>(done) * 100 / total);
    if (percent == m_nProgress.load()) return;
    m_nProgress.store(percent);
    // The query must already be owned by a shared pointer, as make_shared provides, so this cannot
    // be called from the constructor.
    m_pPort->QueueProgress(shared_from_this());
}
