/*
 * Puts one item on the main tab for each partition in the query's reply, draws its state in two
 * lines and opens its page. The tile owns the partitions, while pages and views only borrow them.
 * It is also a sink of each, which keeps them subscribed when no page is open. Item i stands for
 * partition i throughout, and drawing, page creation and notifications rely on that.
 */
#include "brevant/pages/security/securitytile.h"

#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/security/securitypage.h"
#include "brevant/pages/security/securitypartition.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/recordread.h"

namespace {

constexpr const char* kIconName = "MAIN\\96PT\\OVERVIEW\\SECURITY";
constexpr unsigned kIconVariant = 0x10000;
constexpr int kTextColour = 3;
constexpr int kTextFont = 4;
constexpr int kCentred = 18;
// What a definition takes at least: its name's length code and six ints, two counts among them.
constexpr int kMinDefinitionBytes = 4 + 7 * 4;

// Gives null for a missing query and for any result other than 1; the tile then has no partitions.
CQMMSG* WaitReply(CQMQuery* query) {
    CQMMSG* reply = nullptr;
    return query && query->WaitReply(&reply) == 1 ? reply : nullptr;
}

}  // namespace

CSecurityTile::CSecurityTile(CQMQuery* query) : CMainTab(kType) {
    if (CQMMSG* reply = WaitReply(query)) ReadPartitions(*reply);
}

CSecurityTile::~CSecurityTile() {
    // Pages go first: their views hold raw partition pointers and call RemoveSink in their
    // destructors.
    ReleasePages(nullptr);
    // When this was the last sink, the partition unsubscribes here, and its own destructor finds
    // nothing left to end.
    for (auto& partition : m_partitions) partition->RemoveSink(this);
    m_partitions.clear();
}

void CSecurityTile::ReadPartitions(CQMMSG& reply) {
    int current = 0;
    int flags = 0;
    int third = 0;
    int count = 0;
    if (!ReadInt(&reply, current) || !ReadInt(&reply, flags) || !ReadInt(&reply, third) || !ReadInt(&reply, count))
        return;
    SetCurrentKey(current);
    SetFlags(static_cast<unsigned>(flags));
    count = RecordCount(&reply, count, kMinDefinitionBytes);
    for (int i = 0; i < count; ++i) {
        // Each constructor reads one definition and leaves the read position at the next, so the
        // definitions must be taken in order from the same reply.
        auto partition = std::make_unique<CSecurityPartition>(&reply);
        // A definition cut short is not a partition the tab can show.
        if (reply.Error()) break;
        // Done only after the error check, because adding the sink sends the subscription; a
        // partition dropped above has sent nothing.
        partition->AddSink(this);
        m_partitions.push_back(std::move(partition));
    }
    for (const auto& partition : m_partitions) {
        // Items are added in the order of m_partitions, which makes an item's index valid for
        // GetPartition.
        CTabItem* item = AddItem(partition->GetName(), kTileShareBase / (GetTileIconInset() + 200));
        item->SetKey(partition->GetPartitionID());
    }
}

CSecurityPartition* CSecurityTile::GetPartition(int index) const {
    if (index < 0 || index >= GetPartitionCount()) return nullptr;
    return m_partitions[static_cast<std::size_t>(index)].get();
}

CQMString CSecurityTile::FirstLine(const CSecurityPartition& partition) {
    const int status = partition.GetStatus();
    if (status & CSecurityPartition::kFireAlarm) return CQMString("Fire Alarm", "Security");
    if (status & CSecurityPartition::kArmed) return CQMString("Armed", "Security");
    return CQMString("Disarmed", "Security");
}

// Goes with FirstLine and tests the same bits in the same order. Status 0x00020001 gives "Armed"
// over the name of mode 2, 0x4 gives "Disarmed" over "Ready", and a fire alarm leaves this line
// blank.
CQMString CSecurityTile::SecondLine(const CSecurityPartition& partition) {
    const int status = partition.GetStatus();
    if (status & CSecurityPartition::kFireAlarm) return CQMString("");
    if (status & CSecurityPartition::kArmed) return partition.GetCurrentModeName();
    return partition.IsReady() ? CQMString("Ready", "Security") : CQMString("Not Ready", "Security");
}

int CSecurityTile::DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) {
    if (!dc || !item) return 0;
    const CSecurityPartition* partition = GetPartition(item->GetIndex());
    if (!partition) return 0;
    // The tab base draws the tile's face; on its own the tile was its text on the bare image.
    const CQMRect label = DrawItemFrame(view, dc, item, flags);
    if (g_pIconCache)
        if (CIcon* icon = g_pIconCache->GetIcon(CQMString(kIconName), kIconVariant)) DrawIcon(dc, icon, GetIconRect(label));
    CQMRect body = GetItemBodyRect(label);
    // The upper half is cut off and body keeps the rest, so a height of 81 gives 40 to the first
    // line and 41 to the second.
    const CQMRect upper = body.BreakOffTop(body.height / 2, 0);
    dc->SelectFont(CTheme::CurrentMetric(kTextFont));
    dc->SetColor(CTheme::CurrentColour(kTextColour));
    dc->DrawText(FirstLine(*partition), upper, kCentred);
    dc->DrawText(SecondLine(*partition), body, kCentred);
    return 1;
}

CPageWnd* CSecurityTile::CreateItemPage(int index, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) {
    CSecurityPartition* partition = GetPartition(index);
    if (!partition) return nullptr;
    auto* page = new CSecurityPage(parent, rect, item, partition);
    // The page is handed back hidden; showing it is left to the caller.
    page->Show(0, 0);
    return page;
}

// Only the item's picture is marked for drawing; DrawItem reads the new status from the partition
// when it runs. The loop does not stop at a match, so items that share an id are all refreshed.
void CSecurityTile::OnSinkNotify(int id) {
    for (int i = 0; i < GetPartitionCount(); ++i)
        if (m_partitions[static_cast<std::size_t>(i)]->GetPartitionID() == id)
            if (CTabItem* item = GetItem(i)) item->InvalidateAll();
}

void RegisterSecurityTab() {
    // The factory uses only its first query, which carries the partition definitions.
    RegisterTabClass(1, [](int, CQMQuery* query, CQMQuery*) { return new CSecurityTile(query); });
}
