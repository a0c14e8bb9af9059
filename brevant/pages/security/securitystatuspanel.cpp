/*
 * Shows a partition's faulted or bypassed zones on the left and the system's fault texts on the
 * right. The constructor cuts the client area into headers, dividers and two lists, then registers
 * as a sink and fills the lists from what the partition already holds. Each later notification for
 * this partition runs Fill again, which rebuilds both lists from scratch. Drawing is a separate
 * choice, so hidden panes still get current rows.
 */
#include "brevant/pages/security/securitystatuspanel.h"

#include "brevant/pages/security/securitypartition.h"
#include "brevant/pages/security/securityzonelist.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/textlistwnd.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kHeaderFont = 4;
constexpr int kListFont = 2;
constexpr int kEmptyFont = 4;
constexpr int kCornerRadius = 9;
constexpr int kDivider = 3;
constexpr std::uint32_t kPaneStyle = 0xA0433;

// The shared style goes on first, then the settings that only these two panes use.
void SetUpPane(CListWnd* pane, const CQMString& empty) {
    ApplySecurityListStyle(pane);
    pane->SetListStyle(kPaneStyle, 1);
    pane->SetEmptyText(empty, CTheme::CurrentMetric(kEmptyFont));
}

}  // namespace

// The window is cast without a check, so callers must pass a CListWnd.
void ApplySecurityListStyle(CQMWindow* window) {
    auto* list = static_cast<CListWnd*>(window);
    list->SetFontSize(CTheme::CurrentMetric(kListFont));
    list->SetTextHeight(CSecurityZoneList::kRowHeight);
    list->SetRowHeight(CSecurityZoneList::kRowHeight);
    list->SetEdgeWidth(1);
    list->SetCornerRadius(CTheme::CurrentMetric(kCornerRadius));
}

CSecurityStatusPanel::CSecurityStatusPanel(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition)
    : CQMWindow(parent, rect, kKindPlain), m_pPartition(partition) {
    CQMRect rest = GetClientRect();
    const int font = CTheme::CurrentMetric(kHeaderFont);
    // The order of the cuts sets the layout: each one takes its strip from what the earlier ones
    // left in rest.
    CQMRect header = rest.BreakOffTop(2 * font, 0);
    const CQMRect rightHeader = header.BreakOffRight(header.width / 2, 0);
    CreateLabelAligned(header, CQMString("Zone Status", "Security"), font, 0);
    CreateLabelAligned(rightHeader, CQMString("System Faults", "Security"), font, 0);
    AddChild(new CDividerWnd(this, rest.BreakOffTop(kDivider, 0), 1));
    // The divider's width comes off before halving. From a width of 804 the right pane gets 801 /
    // 2 = 400, the divider 3 and the left pane the remaining 401.
    CQMRect right = rest.BreakOffRight((rest.width - kDivider) / 2, 0);
    AddChild(new CDividerWnd(this, rest.BreakOffRight(kDivider, 0), 0));

    m_pZones = new CSecurityZoneList(this, rest, partition, CSecurityZoneList::kRowHeight);
    SetUpPane(m_pZones, CQMString("All Zones\nReady", "Security 2-line"));
    AddChild(m_pZones);
    m_pFaults = new CTextListWnd(this, right, CSecurityZoneList::kListCommand);
    SetUpPane(m_pFaults, CQMString("No System Faults", "Security"));
    AddChild(m_pFaults);

    // This can be the partition's first sink, in which case it also starts the subscription.
    if (m_pPartition) m_pPartition->AddSink(this);
    Fill(0);
}

CSecurityStatusPanel::~CSecurityStatusPanel() {
    if (m_pPartition) m_pPartition->RemoveSink(this);
}

void CSecurityStatusPanel::OnSinkNotify(int id) {
    if (!m_pPartition || id != m_pPartition->GetPartitionID()) return;
    const int offline = (m_pPartition->GetStatus() & CSecurityPartition::kOffline) != 0;
    const int blocked = g_pMainWnd && g_pMainWnd->IsWindowBlocked(this);
    // The rows are replaced in any case; only the redraw is held back while the panel is offline,
    // hidden or blocked.
    Fill(!offline && IsShown() && !blocked);
}

void CSecurityStatusPanel::Fill(int refresh) {
    if (!m_pPartition) return;
    m_pFaults->RemoveAll(0);
    for (int i = 0; i < m_pPartition->GetFaultCount(); ++i) m_pFaults->AddTextItem(m_pPartition->GetFault(i), nullptr);
    m_pZones->RemoveAll(0);
    for (const CSecurityZone& zone : m_pPartition->GetZones())
        if (zone.state & (CSecurityPartition::kZoneBypassed | CSecurityPartition::kZoneFaulted)) m_pZones->AddZone(&zone);
    if (!refresh) return;
    m_pFaults->Redraw();
    m_pZones->Redraw();
}
