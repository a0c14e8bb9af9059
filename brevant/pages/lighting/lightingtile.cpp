#include "brevant/pages/lighting/lightingtile.h"

#include "brevant/frame/tabitem.h"
#include "brevant/pages/lighting/lightingareapage.h"
#include "brevant/ui/iconcache.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/qmassert.h"
#include "common/serversend.h"
#include "platform/clock.h"

namespace {
constexpr unsigned kTabLayoutFlags = 6;
constexpr std::uint32_t kIconFaded = 0x10000;
constexpr const char* kLightingIcon = "MAIN\\96PT\\OVERVIEW\\LIGHTING";
constexpr const char* kScheduleIcon = "MAIN\\96PT\\OVERVIEW\\SCHEDULE";
constexpr int kGroupValue = 3;
}  // namespace

CLightingTile::CLightingTile(CQMQuery* query) : CMainTab(kType) {
    CQMMSG* reply = nullptr;
    if (!query || !query->WaitReply(&reply) || !reply) return;
    CLightingAreaList list;
    QM_VERIFY(list.Read(reply));
    m_nOptions = list.options;
    m_nSelectedArea = list.selectedAreaId;
    m_areas = std::move(list.areas);
    for (const auto& area : m_areas) m_bHasGroups = m_bHasGroups || area->IsGroup();
    SetFlags(kTabLayoutFlags);
    const int share = 17000 / (GetTileIconInset() + 200);
    for (const auto& area : m_areas) AddAreaItem(*area, share);
    Start();
}

CLightingTile::CLightingTile(const CLightingArea& group) : CMainTab(kType) {
    for (const auto& sub : group.subAreas) {
        m_areas.push_back(sub->Clone());
        m_areas.back()->iconName = sub->iconName;
        AddAreaItem(*m_areas.back(), sub->share);
    }
    Start();
}

CLightingTile::~CLightingTile() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    ReleasePages(nullptr);
}

void CLightingTile::AddAreaItem(const CLightingArea& area, int share) {
    CTabItem* item = AddItem(area.name, share);
    item->SetKey(area.id);
    item->SetFlags(area.flags);
    item->SetLevel(-1);
}

void CLightingTile::Start() {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    SubscribeAreas();
    RequestSchedule();
    if (g_pIconCache) {
        m_pLightingIcon = g_pIconCache->GetIcon(CQMString(kLightingIcon), kIconFaded);
        m_pScheduleIcon = g_pIconCache->GetIcon(CQMString(kScheduleIcon), kIconFaded);
    }
}

const CLightingArea* CLightingTile::GetArea(int index) const {
    if (index < 0 || index >= GetAreaCount()) return nullptr;
    return m_areas[index].get();
}

CPageWnd* CLightingTile::CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item,
                                        const CQMRect& rect) {
    const CLightingArea* area = GetArea(index);
    if (!area) return nullptr;
    const std::int32_t selected = m_nOptions & kOpenSelected ? m_nSelectedArea : kNoArea;
    auto* page = new CLightingAreaPage(parent, rect, item, *area, tileSized, selected);
    page->Show(tileSized, 0);
    if (tileSized) page->SetBuffered(1);
    return page;
}

void CLightingTile::SubscribeAreas() {
    for (const auto& area : m_areas) {
        if (area->IsSchedule()) continue;
        const int kind = area->Kind();
        CQMMSG record = IntRecord(ID(), kMsgSubscribeArea, {kind, area->id, kind == 2 ? kGroupValue : 0});
        SendToServer(record);
    }
}

void CLightingTile::RequestSchedule() {
    for (const auto& area : m_areas) {
        if (!area->IsSchedule()) continue;
        CQMMSG record(ID(), kMsgScheduleRequest);
        SendToServer(record);
        break;
    }
    m_nLastScheduleRequest = platform::TickCount();
}

void CLightingTile::OnViewIdle() {
    // Unsigned difference: right across the tick counter's wrap.
    if (platform::TickCount() - m_nLastScheduleRequest > kScheduleRefreshMs) RequestSchedule();
}

int CLightingTile::GetHighlightIndex() const {
    for (int i = 0; i < GetAreaCount(); ++i)
        if (m_areas[i]->id == m_nSelectedArea) return i;
    for (int i = 0; i < GetAreaCount(); ++i)
        if (m_areas[i]->IsGroup() && m_areas[i]->IndexOfSubArea(m_nSelectedArea) >= 0) return i;
    return -1;
}

void CLightingTile::OnMessage(CQMMSG* record) {
    record->ResetRead();
    switch (record->MessageID()) {
        case kMsgAreasChanged: SubscribeAreas(); break;
        case kMsgAreaLevel: OnAreaLevel(record); break;
        case kMsgSchedule: OnSchedule(record); break;
        default: break;
    }
}

void CLightingTile::OnConnectionChanged(int state) {
    if (!state) return;
    SubscribeAreas();
    RequestSchedule();
}

void CLightingTile::OnAreaLevel(CQMMSG* record) {
    std::int32_t kind = 0, areaId = 0, count = 0, total = 0;
    if (!record->GetInt(&kind) || !record->GetInt(&areaId) || !record->GetInt(&count) || !record->GetInt(&total))
        return;
    for (int i = 0; i < GetAreaCount(); ++i) {
        if (m_areas[i]->IsSchedule() || m_areas[i]->id != areaId) continue;
        if (CTabItem* item = GetItem(i)) item->AnimateLevel(count > 0 ? total / count : -1, kLevelRampMs, 0);
        return;
    }
}

void CLightingTile::OnSchedule(CQMMSG* record) {
    CQMString texts[4];
    for (CQMString& text : texts)
        if (!record->GetString(text)) return;
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && texts[i] == m_scheduleTexts[i];
    if (same) return;
    for (int i = 0; i < 4; ++i) m_scheduleTexts[i] = texts[i];
    for (int i = 0; i < GetAreaCount(); ++i)
        if (m_areas[i]->IsSchedule())
            if (CTabItem* item = GetItem(i)) item->InvalidateAll();
}
