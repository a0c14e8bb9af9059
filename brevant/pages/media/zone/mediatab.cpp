/*
 * Turns two server replies, the library description and the zone list, into zone models and tab
 * items, and counts the users of the media status push. Each zone's item carries a plain pointer
 * to a CAudioZoneData that m_zones owns, and redraws and page creation go from item to zone
 * through it. The zones report their changes back through NotifyState. A global pointer makes the
 * tab reachable from the end of its constructor until its destructor.
 */
#include "brevant/pages/media/zone/mediatab.h"

#include <algorithm>

#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediapage.h"
#include "brevant/pages/media/zone/zonekeybinding.h"
#include "brevant/pages/media/zone/zonelevelwnd.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/recordread.h"
#include "common/serversend.h"

namespace {

constexpr int kTileShareBase = 17000;
// The least bytes an entry, a source group and a source can take: ints and empty strings.
constexpr int kMinEntryBytes = 8;
// A group is one string and one int, a source two ints and two strings; an empty string counts as
// four bytes.
constexpr int kMinGroupBytes = 8;
constexpr int kMinSourceBytes = 16;

CMediaTab* g_pMediaTab = nullptr;

// Null for a missing query as well as for a failed wait; the constructor then skips that reply,
// and without the zone list the tab has no zones.
CQMMSG* WaitReply(CQMQuery* query) {
    CQMMSG* reply = nullptr;
    return query && query->WaitReply(&reply) ? reply : nullptr;
}

}  // namespace

CMediaTab* GetMediaTab() { return g_pMediaTab; }

CMediaTab::CMediaTab(CQMQuery* libraryQuery, CQMQuery* zoneQuery) : CMainTab(kType) {
    if (CQMMSG* reply = WaitReply(libraryQuery)) ReadLibraryInfo(*reply);
    if (CQMMSG* reply = WaitReply(zoneQuery)) ReadZones(*reply);
    g_pMediaTab = this;
}

// The level window, the key binding and the pages work on zones, so they go before m_zones is
// cleared.
CMediaTab::~CMediaTab() {
    StopLevelWindow();
    m_pKeyBinding.reset();
    CMainTab::ReleasePages(nullptr);
    // Pages give up their subscriptions as they are released, so the server still holds this sink
    // only if some subscription is left.
    if (m_nSubscribers > 0)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
    for (auto& zone : m_zones) zone->RemoveSink(this);
    m_zones.clear();
    // Another tab may have taken the global pointer since, and it is then left alone.
    if (g_pMediaTab == this) g_pMediaTab = nullptr;
}

void CMediaTab::ReadLibraryInfo(CQMMSG& reply) {
    reply.ResetRead();
    std::int32_t value = 0;
    // These three ints are read only to get past them; a reply that ends within them leaves the
    // mask as it was.
    for (int i = 0; i < 3; ++i)
        if (!reply.GetInt(&value)) return;
    std::int32_t mask = -1;
    reply.GetInt(&mask);
    CAudioZoneData::SetLibraryViewMask(mask);
}

void CMediaTab::ReadZones(CQMMSG& reply) {
    reply.ResetRead();
    std::int32_t flags = 0, ownZone = 0, trailer = 0, count = 0;
    if (!reply.GetInt(&flags) || !reply.GetInt(&ownZone) || !reply.GetInt(&trailer) || !reply.GetInt(&count)) return;
    SetFlags(static_cast<unsigned>(flags));
    SetCurrentKey(ownZone);
    // A nonzero trailer means the count includes one entry that is not read here: a count of 5
    // becomes 4.
    if (trailer && count > 0) --count;  // a negative count is none
    std::vector<CMainTabGroup> groups;
    count = RecordCount(&reply, count, kMinEntryBytes);
    bool whole = true;
    for (int i = 0; i < count && whole; ++i) {
        std::int32_t kind = 0, value = 0;
        if (!reply.GetInt(&kind) || !reply.GetInt(&value)) break;
        if (kind == kZoneEntry) {
            // A zone cut short ends the loop through whole, and what was read before it is kept.
            whole = ReadZone(reply, value);
            continue;
        }
        if (kind != kGroupEntry) continue;
        CMainTabGroup group;
        std::int32_t groupFlags = 0, entries = 0;
        if (!reply.GetString(group.name) || !reply.GetInt(&groupFlags) || !reply.GetInt(&entries)) break;
        group.index = static_cast<int>(groups.size());
        group.id = value;
        // The group starts at the next item to be added. Its count is the announced one, which
        // AddGroups trims later.
        group.first = GetItemCount();
        group.count = entries;
        group.flags = groupFlags;
        // Stored before its entries are read, so a reply that ends inside the group still keeps it
        // with the zones that arrived.
        groups.push_back(group);
        entries = RecordCount(&reply, entries, kMinEntryBytes);
        for (int e = 0; e < entries && whole; ++e) {
            std::int32_t subKind = 0, subValue = 0;
            whole = reply.GetInt(&subKind) && reply.GetInt(&subValue);
            if (whole && subKind == kZoneEntry) whole = ReadZone(reply, subValue);
        }
    }
    // Waits until the items exist, because the trimming compares against the final item count.
    AddGroups(groups);
    if (ownZone != CAudioZoneData::kNone) {
        CAudioZoneData* own = nullptr;
        for (auto& zone : m_zones)
            if (zone->GetZoneID() == ownZone) own = zone.get();
        // When no zone has the panel's own id, the binding is made with a null zone.
        m_pKeyBinding = std::make_unique<CZoneKeyBinding>(own);
    }
}

// Also returns false when the reply ends within the source groups, but the zone is then kept with
// the sources read so far.
bool CMediaTab::ReadZone(CQMMSG& reply, int zoneId) {
    CQMString name;
    std::int32_t options = 0, packed = 0, groupCount = 0;
    if (!reply.GetString(name) || !reply.GetInt(&options) || !reply.GetInt(&packed) || !reply.GetInt(&groupCount))
        return false;
    auto zone = std::make_unique<CAudioZoneData>(zoneId, name, options, packed);
    bool whole = true;
    groupCount = RecordCount(&reply, groupCount, kMinGroupBytes);
    for (int g = 0; g < groupCount && whole; ++g) {
        CQMString groupName;
        std::int32_t sources = 0;
        whole = reply.GetString(groupName) && reply.GetInt(&sources);
        if (!whole) break;
        zone->SetSourceGroup(g, groupName, sources);
        sources = RecordCount(&reply, sources, kMinSourceBytes);
        for (int s = 0; s < sources && whole; ++s) {
            std::int32_t id = 0, word = 0;
            CQMString sourceName, icon;
            whole = reply.GetInt(&id) && reply.GetInt(&word) && reply.GetString(sourceName) && reply.GetString(icon);
            if (whole) zone->AddSource(id, word, sourceName, icon);
        }
    }
    // Added after the sources are filled in, so filling them does not call back into the tab.
    zone->AddSink(this);
    CTabItem* item = AddItem(name, 100);
    item->SetKey(zoneId);
    // The pointer stays valid when the unique_ptr moves into m_zones and when that vector grows,
    // since the zone itself does not move.
    item->SetUserData(zone.get());
    // A larger metric gives a smaller share: with a metric of 24 it is 17000 / (2 * 124) = 68.
    item->SetWidthShare(kTileShareBase / (2 * (CTheme::CurrentMetric(4) + 100)));
    m_zones.push_back(std::move(zone));
    return whole;
}

void CMediaTab::AddGroups(std::vector<CMainTabGroup>& groups) {
    for (CMainTabGroup& group : groups) {
        // A group that starts at item 2 and announces 4 entries is cut to 3 when the tab has 5
        // items.
        group.count = std::min(group.count, GetItemCount() - group.first);
        if (group.count > 0) AddGroup(group);
    }
}

CAudioZoneData* CMediaTab::GetZone(int index) const {
    return index >= 0 && index < GetZoneCount() ? m_zones[static_cast<std::size_t>(index)].get() : nullptr;
}

CAudioZoneData* CMediaTab::ZoneOf(const CTabItem* item) {
    return item ? static_cast<CAudioZoneData*>(item->GetUserData()) : nullptr;
}

int CMediaTab::GetZoneIndex(int zoneId) const {
    for (int i = 0; i < GetZoneCount(); ++i)
        if (m_zones[static_cast<std::size_t>(i)]->GetZoneID() == zoneId) return i;
    QMAssert("mediatab", __LINE__, 1);
    // 0 is also the index of the first zone, so the result alone does not tell a miss.
    return 0;
}

void CMediaTab::Subscribe() {
    // Only the step from 0 to 1 starts the push and only the step from 1 to 0 stops it, so each
    // Subscribe needs one Unsubscribe.
    if (m_nSubscribers++ > 0) return;
    // The sink is in place before the start request goes out, so the first pushed state finds it.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    SendInts(ID(), kMsgStatusStart, {});
}

void CMediaTab::Unsubscribe() {
    // The first test keeps a surplus call from taking the count below zero.
    if (m_nSubscribers <= 0 || --m_nSubscribers > 0) return;
    SendInts(ID(), kMsgStatusStop, {});
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CMediaTab::OnConnectionChanged(int connected) {
    // The count outlasts a lost connection, so the start request is sent again for the subscribers
    // still there.
    if (connected && m_nSubscribers > 0) SendInts(ID(), kMsgStatusStart, {});
}

int CMediaTab::NotifyState(int zoneId, int bits) {
    if (m_pLevelWnd || !(bits & (CAudioZoneData::ZoneSourceChanged | CAudioZoneData::ZoneVolumeChanged))) return 1;
    for (int i = 0; i < GetItemCount(); ++i) {
        CTabItem* item = GetItem(i);
        // The search goes on after a match, so each item showing the zone is redrawn.
        if (const CAudioZoneData* zone = ZoneOf(item); zone && zone->GetZoneID() == zoneId) item->InvalidateAll();
    }
    return 1;
}

void CMediaTab::CloseKeyPopup() {
    if (m_pKeyBinding) m_pKeyBinding->ClosePopup();
}

CPageWnd* CMediaTab::CreateItemPage(int, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) {
    CAudioZoneData* zone = ZoneOf(item);
    // An item without a zone gets no page.
    if (!zone) return nullptr;
    auto* page = new CMediaPage(parent, rect, item, zone);
    page->Show(tileSized, 0);
    if (tileSized) page->SetBuffered(1);
    return page;
}

void RegisterMediaTab() {
    RegisterTabClass(CMediaTab::kKind,
                     [](int, CQMQuery* library, CQMQuery* zones) { return new CMediaTab(library, zones); });
}
