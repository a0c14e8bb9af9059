#include "brevant/pages/security/securityzonesview.h"

#include "brevant/pages/security/securitypartition.h"
#include "brevant/pages/security/securitystatuspanel.h"
#include "brevant/pages/security/securityzonelist.h"
#include "brevant/ui/windowhost.h"

namespace {
constexpr std::uint32_t kListStyle = 0x20433;
}

CSecurityZonesView::CSecurityZonesView(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition)
    : CQMWindow(parent, rect, kKindPlain), m_pPartition(partition) {
    m_pList = new CSecurityZoneList(this, GetClientRect(), partition, CSecurityZoneList::kRowHeight);
    ApplySecurityListStyle(m_pList);
    m_pList->SetListStyle(kListStyle, 1);
    for (const CSecurityZone& zone : partition->GetZones()) m_pList->AddZone(&zone);
    AddChild(m_pList);
    partition->AddSink(this);
}

CSecurityZonesView::~CSecurityZonesView() { m_pPartition->RemoveSink(this); }

void CSecurityZonesView::OnSinkNotify(int id) {
    if (id != m_pPartition->GetPartitionID()) return;
    if (IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) m_pList->Redraw();
}
