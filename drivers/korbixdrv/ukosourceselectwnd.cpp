#include "drivers/korbixdrv/ukosourceselectwnd.h"

#include "drivers/korbixdrv/ukoqm.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kSourceIcons = 7;
constexpr int kTextSize = -1;
constexpr int kNoSubSource = 0x7FFF;
constexpr int kShowSourceKey = 2;

}  // namespace

CUKOSourceItem::CUKOSourceItem(const CQMString& name, const CQMString& icon, int sourceId, int subSourceId)
    : CUKOListItem(name, kSourceIcons, icon), m_nSourceID(sourceId), m_nSubSourceID(subSourceId) {}

CUKOSourceSelectWnd::CUKOSourceSelectWnd(CUKOQM* keypad, const CQMRect& rect, CAudioZone* zone)
    : CUKOListWnd(keypad, rect, kTextSize), m_pZone(zone) {
    CAudioServer* audio = CAudioServer::Instance();
    if (!m_pZone || !audio) return;
    int selected = -1;
    for (const CNestedSource& source : audio->LoadAllSources(m_pZone)) {
        if (m_pZone->IsOn() && source.sourceId == m_pZone->ActiveSourceID() && selected < 0) selected = Count();
        AddItem(std::make_unique<CUKOSourceItem>(source.name, source.iconName, source.sourceId, source.subSourceId));
    }
    if (selected >= 0) CUKOListWnd::Select(selected);
    FitTextColumn();
    if (selected >= 0) ShowRow(selected);
}

void CUKOSourceSelectWnd::Select(int index) {
    auto* item = dynamic_cast<CUKOSourceItem*>(Item(index));
    CAudioServer* audio = CAudioServer::Instance();
    if (!item || !m_pZone || !audio) return;
    CUKOListWnd::Select(index);
    audio->SetZoneSource(m_pZone->ID(), item->SourceID(), item->SubSourceID(), kNoSubSource);
    // On the next idle pass: the page replaces this list as it shows the source.
    if (Keypad()) Keypad()->PostKey(kShowSourceKey);
}
