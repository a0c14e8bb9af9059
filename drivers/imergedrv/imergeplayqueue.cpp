// The series-2 play-queue procedures: the queue read into the zone's copy, library entries
// appended or put in its place, the queue emptied, and the play cursor moved back to its start.
#include "drivers/imergedrv/imergeplayqueue.h"

#include <cstring>
#include <memory>
#include <vector>

#include "drivers/imergedrv/imerge2interface.h"
#include "drivers/imergedrv/imergeinterface.h"
#include "drivers/imergedrv/imerges3000.h"
#include "drivers/imergedrv/imergetext.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "imergeq";

}  // namespace

// Walks the page with one forward-moving position, so the values must be looked up in the order in
// which the reply gives them. A page that ends early keeps the entries already added and still
// returns 1.
int CQueryNowPlayingProc::ReadPage(const char* reply, CDBPlaylist& list) {
    int pos = 0;
    char value[64];
    if (!FindValue(reply, pos, "<FOR>", value, 20)) return 0;
    const int n = ServerNumber(value);
    for (int i = 0; i < n; ++i) {
        char id[20];
        char name[64];
        FindValue(reply, pos, "<AT>", value, 20);
        // A count above what the page holds ends at its last entry.
        if (!FindValue(reply, pos, "<ID>", id, sizeof id) || !FindValue(reply, pos, "<NAME>", name, sizeof name)) break;
        // The container is not stored; it is read to carry the position past it before the next
        // entry.
        FindValue(reply, pos, "<CONTAINER>", value, sizeof value);
        CDBPlaylistItem item;
        item.title = name;
        item.timeMs = kUnknownLength;
        item.identifier = id;
        list.AddItem(item);
    }
    return 1;
}

int CQueryNowPlayingProc::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket) || !m_pList) return 0;
    SetState(kRunning);
    link->Trace("CQueryNowPlayingProc::DoProc");
    // The server counts entries from 1, so a copy holding 24 items asks for 12 from 25. Each run
    // fetches one page only.
    CImergeCommand request(m_nZone, FormatRequest("$SEARCH$<PLAYQUEUE><FROM>%d<FOR>%d", m_pList->NItems() + 1, kPage));
    CImergeCommand reply;
    if (!Exchange(&request, &reply) || !ReadPage(reply.Text(), *m_pList)) return 0;
    // The limit is tested after the whole page is added, so the copy can end a few items above
    // kMaxItems.
    if (std::strstr(reply.Text(), "<EOF>") || m_pList->NItems() > kMaxItems) m_pList->SetCompleted(true);
    SetState(kDone);
    return 1;
}

int CImergePlayQueueProc::ZoneValid(int assertLine) const {
    if (m_nZone >= 1 && m_nZone <= 4) return 1;
    AssertWrap(kSource, assertLine);
    return 0;
}

int CImergePlayQueueProc::Ask(const std::string& body, CImergeCommand* reply) {
    CImergeCommand request(m_nZone, body);
    return Exchange(&request, reply);
}

int CImergePlayQueueProc::ReadPlayQueueVersion() {
    if (!Link() || Socket() < 0) {
        AssertWrap(kSource, 1655);
        return 0;
    }
    // Cleared first so that an unanswered request cannot leave the version of an earlier read in
    // place. The count has no such reset and keeps its last value.
    m_nVersion = 0;
    CImergeCommand reply;
    Ask("$LIST$<PLAYQUEUE><FROM>1<FOR>0", &reply);
    std::string value;
    if (reply.GetValue("VERSION", value)) m_nVersion = ServerNumber(value);
    if (reply.GetValue("COUNT", value)) m_nCount = ServerNumber(value);
    return 1;
}

int CImergePlayQueueAddItem::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket) || !ZoneValid(1715)) return 0;
    link->Trace("CImergePlayQueueAddItem::DoProc");
    if (!ReadPlayQueueVersion()) return 0;
    const CImergeInterface::QueryPtr source = CachedOrRun(m_nType, m_nKeyB, m_nKeyC);
    std::unique_ptr<CDBQueryData> entry = source ? source->Data(m_nIndex) : nullptr;
    int versionAssert = 0;
    switch (m_nType) {
        case 0: case 3: case 5: case 12: break;
        case 2: case 4: case 6: case 15: case 16: versionAssert = 1805; break;
        case 14: case 17: versionAssert = 1997; break;
        case 1:
            // Only a cached artist list replaces the entry found above; without one, the entry
            // from the keyed list stands.
            if (auto artists = link->FindQuery(1, 0, 0)) entry = artists->Data(m_nIndex);
            break;
        case 13: {
            // Genres are looked up with both keys 0, whatever keys the caller gave, and this
            // result replaces the earlier entry even when it is null.
            const auto genres = CachedOrRun(13, 0, 0);
            entry = genres ? genres->Data(m_nIndex) : nullptr;
            versionAssert = 2117;
            break;
        }
        default: return 0;
    }
    if (!entry || !entry->m_nMediaID) return 0;
    const char* verb = m_bReplace ? "$REPLACE$" : "$APPEND$";
    CImergeCommand reply;
    Ask(FormatRequest("%s<PLAYQUEUE><VERSION>%d<ID>%d", verb, m_nVersion, entry->m_nMediaID), &reply);
    std::string version;
    // A missing version is asserted only for the types given a number in the switch; either way
    // the run goes on and returns 1.
    if (versionAssert && !reply.GetValue("VERSION", version)) AssertWrap(kSource, versionAssert);
    if (m_bReplace) {
        // Play is handed to the link's command queue instead of being exchanged here, so this
        // procedure does not wait for its reply.
        link->QueueCommand(std::make_unique<CImergeCommand>(m_nZone, "$PLAY$"));
        link->PurgeModeUpdates();
    }
    link->Trace(". exit PlayQueueAddItem");
    return 1;
}

// Builds one removal for the whole listing: version 5 with entries a and b gives
// "$REMOVE$<PLAYQUEUE><VERSION>5<ID>a<AT>1<ID>b<AT>2". The result is the number the reply
// announced in FOR, even if the loop stopped at an earlier entry.
int CImergePlayQueueRemoveAll::ReadListing(const char* reply, int& version, int& remaining, std::string& removal) {
    int pos = 0;
    char value[20], count[20];
    if (!FindValue(reply, pos, "<VERSION>", value, sizeof value)) return -1;
    version = ServerNumber(value);
    if (!FindValue(reply, pos, "<COUNT>", value, sizeof value) || !FindValue(reply, pos, "<FOR>", count, sizeof count))
        return -1;
    // The value buffer held the version first and now holds the count, so each must be converted
    // before the next lookup overwrites it.
    remaining = ServerNumber(value);
    const int n = ServerNumber(count);
    removal = FormatRequest("$REMOVE$<PLAYQUEUE><VERSION>%d", version);
    for (int i = 0; i < n; ++i) {
        char id[20], at[8];
        if (!FindValue(reply, pos, "<ID>", id, sizeof id) || !FindValue(reply, pos, "<AT>", at, sizeof at)) break;
        removal += std::string("<ID>") + id + "<AT>" + at;
    }
    return n;
}

int CImergePlayQueueRemoveAll::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket) || !ZoneValid(2186)) return 0;
    link->Trace("CImergePlayQueueRemoveAll::DoProc");
    for (;;) {
        CImergeCommand listed;
        // Each pass lists from 1 again, because the entries left over move to the front after a
        // removal, and it picks up the current version for the next one. A queue of 40 goes in
        // passes of 15, 15 and 10.
        if (!Ask(FormatRequest("$LIST$<PLAYQUEUE><FROM>1<FOR>%d", kPass), &listed)) return 0;
        std::string removal;
        const int n = ReadListing(listed.Text(), m_nVersion, m_nCount, removal);
        if (n < 0) return 0;
        if (n == 0) return 1;
        CImergeCommand removed;
        if (!Ask(removal, &removed)) return 0;
        std::string left;
        // Without a count in the reply the rest is worked out from the listing: 40 less 15 leaves
        // 25, so another pass follows.
        m_nCount = removed.GetValue("COUNT", left) ? ServerNumber(left) : m_nCount - n;
        if (m_nCount < 1) return 1;
    }
}

int CImergePlayQueueReset::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket) || !ZoneValid(2339)) return 0;
    link->Trace("CImergePlayQueueReset::DoProc");
    CImergeS3000* zone = nullptr;
    // The link's clients can be of other types, so the cast filters them before the zone is
    // compared.
    for (int i = 0, n = link->NClients(); i < n && !zone; ++i)
        if (auto* client = dynamic_cast<CImergeS3000*>(link->Client(i)); client && client->Zone() == m_nZone) zone = client;
    if (!zone) return 0;
    CDBPlaylist& queue = *zone->PlayQueue();
    const int active = queue.ActiveIndex();
    // An empty queue, or a cursor at the first entry or at none, needs no request and counts as
    // success.
    if (queue.NItems() == 0 || active <= 0) return 1;
    // The skip is relative to the current track: from index 3, SKIP -3 lands on index 0.
    CImergeCommand request(m_nZone, FormatRequest("$SELECT$<TRACK><SKIP>%d", -active));
    request.SetExpectedReply(kReplyOk, kTagId);
    CImergeCommand reply;
    std::string id;
    // A failed exchange still returns 1, since 0 from a queued procedure would end the connection;
    // the zone's copy then stays as it was.
    if (!Exchange(&request, &reply) || !reply.GetValue("ID", id)) return 1;
    // The copy follows the id the server reports, not an assumed index 0, and the selected track
    // changes only if that id is found in the copy.
    if (const auto item = queue.Item(queue.ActivateIdentifier(id))) zone->SetSelectedTrack(item->identifier);
    return 1;
}
