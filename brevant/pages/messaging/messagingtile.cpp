/*
 * Keeps the messaging tab's items, mailbox records and captions in step with the controller. The
 * constructor reads the items from the query it is given, registers as a message sink, then
 * subscribes to mailbox status and asks for the ring setting and call log count. Answers come in
 * through OnMessage, which stores the values and repaints the items concerned. An item's key holds
 * its id and its subkey its flags, and the icon, the lookups and the page opened for it all rest
 * on these two.
 */
#include "brevant/pages/messaging/messagingtile.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/pages/messaging/messagingpage.h"
#include "brevant/pages/messaging/messagingtext.h"
#include "brevant/ui/iconcache.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/recordread.h"
#include "common/serversend.h"

namespace {

constexpr int kTileShareBase = 17000;
constexpr int kTileShareExtra = 200;
constexpr unsigned kIconVariant = 0x10000;
// What an item of the list takes at least: its id, name length code, flags and the int after.
constexpr int kItemBytes = 4 * 4;
constexpr int kNoId = -1;

CIcon* TileIcon(const char* name) {
    return g_pIconCache ? g_pIconCache->GetIcon(CQMString(name), kIconVariant) : nullptr;
}

}  // namespace

CMessagingTile::CMessagingTile(CQMQuery* items) : CMainTab(kType) {
    CQMMSG* reply = nullptr;
    // A missing query or reply leaves the tab without items, while the rest of the construction
    // still runs.
    if (items && items->WaitReply(&reply) == 1 && reply) ReadItems(*reply);
    // New records start with a count of 0, so this sets the main window's number to 0 until status
    // messages arrive.
    ShowNewMessageCount();
    if (CQMServer* server = GetServer()) {
        // Registered before the requests go out, so the tile is already listening when their
        // answers come.
        server->AddSink(this);
        m_bRegistered = true;
    }
    Subscribe();
    m_pCallIcon = TileIcon("MAIN\\96PT\\OVERVIEW\\CALL");
    m_pEmailIcon = TileIcon("MAIN\\96PT\\OVERVIEW\\EMAIL");
    m_pCallSettingsIcon = TileIcon("MAIN\\96PT\\OVERVIEW\\CALLSETTINGS");
    m_pCallLogIcon = TileIcon("MAIN\\96PT\\OVERVIEW\\CALLLOG");
    m_pIntercomIcon = TileIcon("MAIN\\96PT\\MEDIALIB\\GENRE");
    AskSettings();
}

CMessagingTile::~CMessagingTile() {
    // Only a tile that registered removes itself, and the server is fetched again because there
    // may be none by now.
    if (m_bRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
    // Released in the destructor body, while m_records still exists, because the pages were handed
    // that list by reference.
    CMainTab::ReleasePages(nullptr);
}

void CMessagingTile::ReadItems(CQMMSG& reply) {
    reply.ResetRead();
    std::int32_t tabFlags = 0, selected = 0, count = 0;
    // All three values are read before any is used, so a reply cut short here changes nothing.
    if (!ReadInt(&reply, tabFlags) || !ReadInt(&reply, selected) || !ReadInt(&reply, count)) return;
    SetFlags(static_cast<unsigned>(tabFlags));
    SetCurrentKey(selected);
    const int items = RecordCount(&reply, count, kItemBytes);
    // A larger icon inset makes each item's share smaller: an inset of 50 would give 17000 / 250 =
    // 68.
    const int share = kTileShareBase / (GetTileIconInset() + kTileShareExtra);
    for (int i = 0; i < items; ++i) {
        std::int32_t id = 0, flags = 0, unused = 0;
        CQMString name;
        // An item cut short ends the reading, and the items before it stay.
        if (!ReadInt(&reply, id) || !reply.GetString(name) || !ReadInt(&reply, flags) || !ReadInt(&reply, unused)) return;
        // A tab of one mailbox names it 0, whatever the controller numbered it.
        if (id == 1 && count == 1) id = 0;
        CTabItem* item = AddItem(name, share);
        item->SetKey(id);
        item->SetSubkey(flags);
        // These items appear in the tab but get no mailbox record. Intercom items are not in the
        // mask and do get one.
        if (flags & (kCallSettings | kCallLog | kLayoutPage)) continue;
        auto record = std::make_unique<CMailboxRecord>();
        record->name = name;
        record->id = id;
        record->flags = flags;
        m_records.push_back(std::move(record));
    }
}

int CMessagingTile::ItemFlags(const CTabItem* item) { return item->GetSubkey(); }

CMailboxRecord* CMessagingTile::FindRecord(int id) const {
    for (const auto& record : m_records)
        if (record->id == id) return record.get();
    return nullptr;
}

CTabItem* CMessagingTile::FindItemByFlags(int flags) const {
    // The whole value must match, not just one bit, and the first such item wins.
    for (int i = 0; i < GetItemCount(); ++i)
        if (CTabItem* item = GetItem(i); ItemFlags(item) == flags) return item;
    return nullptr;
}

void CMessagingTile::Subscribe() {
    for (int i = 0; i < GetItemCount(); ++i) {
        const CTabItem* item = GetItem(i);
        // Items without an id and plain layout items are passed over.
        if (item->GetKey() != kNoId && ItemFlags(item) != kLayoutPage) SendInts(ID(), kMsgSubscribe, {item->GetKey(), 1});
    }
}

void CMessagingTile::AskSettings() {
    SendInts(ID(), kMsgAskRings, {});
    SendInts(ID(), kMsgAskCallLogCount, {});
}

void CMessagingTile::OnConnectionChanged(int connected) {
    // Only the settings are asked for again here; subscriptions are renewed when
    // kMsgSubscribeAgain arrives.
    if (connected) AskSettings();
}

void CMessagingTile::OnMessage(CQMMSG* record) {
    // Reading starts at the front, however far the record was read before.
    record->ResetRead();
    std::int32_t value = 0;
    switch (record->MessageID()) {
        case kMsgListsChanged: SendInts(ID(), kMsgAskCallLogCount, {}); break;
        case kMsgSubscribeAgain: Subscribe(); break;
        case kMsgSettingsChanged: AskSettings(); break;
        case kMsgMailboxStatus: TakeMailboxStatus(*record); break;
        case kMsgCallLogCount:
            // A record too short for its number is ignored, and the old value stays.
            if (ReadInt(record, value)) SetCallLogCount(value);
            break;
        case kMsgRings:
            if (ReadInt(record, value)) SetRings(value);
            break;
        default: break;
    }
}

void CMessagingTile::TakeMailboxStatus(CQMMSG& record) {
    std::int32_t id = 0, count = 0;
    CQMString icon;
    CQMTime newest;
    // All four fields must be read before anything changes, so a status cut short leaves both the
    // count and the icon alone.
    if (!ReadInt(&record, id) || !ReadInt(&record, count) || !record.GetString(icon) || !record.GetTime(newest)) return;
    // An id without a record skips the count, but an item with that key still gets its icon below.
    if (CMailboxRecord* mailbox = FindRecord(id)) {
        mailbox->messageCount = count;
        mailbox->newestTime = newest;
        ShowNewMessageCount();
    }
    // The name stays a key of the icon cache's requests to the controller, never a path.
    for (int i = 0; i < GetItemCount(); ++i) {
        CTabItem* item = GetItem(i);
        // The loop goes on after a match, so every item with this key gets the icon.
        if (item->GetKey() != id) continue;
        item->SetIcon(icon, kIconVariant);
        item->InvalidateAll();
    }
}

// The main window's count of new messages (the screen saver's strip shows it): the voice
// mailboxes' new messages as their status last said.
void CMessagingTile::ShowNewMessageCount() const {
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    if (!main) return;
    int count = 0;
    // Only flags equal to kVoiceMailbox count, and negative counts are left out: 3, -1 and 2 add
    // up to 5.
    for (const auto& record : m_records)
        if (record->flags == kVoiceMailbox && record->messageCount > 0) count += record->messageCount;
    main->SetNewMessageCount(count);
}

void CMessagingTile::SetCallLogCount(int count) {
    const bool changed = count != m_nCallLogCount;
    // Stored before the repaint is requested, so painting finds the new count; an unchanged count
    // repaints nothing.
    m_nCallLogCount = count;
    if (!changed) return;
    if (CTabItem* item = FindItemByFlags(kCallLog)) item->InvalidateAll();
}

CQMString CMessagingTile::RingText(int rings) {
    if (rings == 1) return CQMString("1 Ring", "Messaging");
    if (rings >= 2 && rings <= 6) return FormatLocal("%d Rings", "Messaging", rings);
    if (rings == 24) return CQMString("2/4");
    if (rings == 99) return CQMString("Off", "Messaging");
    // Other values, such as 0 or 7, give an empty text, so the answer caption has nothing in place
    // of its %s.
    return CQMString();
}

void CMessagingTile::SetRings(int rings) {
    m_nRingSetting = rings;
    CQMString ring = RingText(rings);
    ring.ToWide();
    // Only the address of ring's buffer passes through the variable arguments, so ring must be
    // wide already and outlive the call.
    m_strAnswerText = FormatLocal("Answer:\n%s", "Messaging", static_cast<const char16_t*>(ring));
    if (CTabItem* item = FindItemByFlags(kCallSettings)) item->InvalidateAll();
}

CIcon* CMessagingTile::GetItemIcon(const CTabItem* item) const {
    const int flags = ItemFlags(item);
    if (flags & kCallSettings) return m_pCallSettingsIcon;
    if (flags & kCallLog) return m_pCallLogIcon;
    if (flags & kIntercom) return m_pIntercomIcon;
    // Reached by mailboxes, e-mail lists and layout items; one without a record gets no icon.
    if (!FindRecord(item->GetKey())) return nullptr;
    // Agrees with the content CMessagingPage makes: flags of 0 or an id of -1 mean voice mail and
    // the call icon.
    const bool email = item->GetKey() != kNoId && flags != 0 && flags != kLayoutPage;
    return email ? m_pEmailIcon : m_pCallIcon;
}

CPageWnd* CMessagingTile::CreateItemPage(int, int visible, CQMWindow* parent, CTabItem* item, const CQMRect& rect) {
    // The key and flags are passed as plain values, so later changes to the item do not alter
    // which content this page holds.
    auto* page = new CMessagingPage(parent, rect, item, item->GetKey(), ItemFlags(item), m_records);
    page->Show(visible, 0);
    return page;
}

void RegisterMessagingTab() {
    // The tile uses the first query only; the number and the second query are ignored.
    RegisterTabClass(7, [](int, CQMQuery* items, CQMQuery*) { return new CMessagingTile(items); });
}
