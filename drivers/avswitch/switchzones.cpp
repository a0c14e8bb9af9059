#include "drivers/avswitch/switchzones.h"

#include "common/qmstring.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/tablayoutmanager.h"
#include "varkel/house/idserver.h"

namespace avswitch {

void NameZones(CAudioZoneCtlr& switcher, const char* zoneName, bool onEveryTab) {
    for (int i = 0; i < switcher.NZones(); ++i) {
        CAudioZone* zone = switcher.Zone(i);
        zone->SetID(CIDServer::NewID());
        zone->SetLogicalID(i + 1);
        CQMString name;
        name.Format(zoneName, i + 1);
        zone->SetName(name);
    }
    if (onEveryTab && switcher.NZones() > 0)
        CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(switcher.Zone(0)->ID(), 0);
    for (int i = 0; i < switcher.MaxSources(); ++i) switcher.Source(i)->SetID(CIDServer::NewID());
}

void RememberSource(CAudioZoneCtlr& switcher, CAudioZone* zone, bool replyPath) {
    if (!zone || zone->ActiveSourceID() < 0 || (replyPath && !zone->IsOn())) return;
    zone->m_nSavedSourceIndex = switcher.ActiveLocalZoneSourceIndex(zone, 1);
}

void TurnOffWithMemory(CAudioZoneCtlr& switcher, CAudioZone* zone) {
    if (!zone) return;
    RememberSource(switcher, zone, true);
    zone->RegisterIsOn(0, 1);
}

int WiredSourceID(const CAudioZoneCtlr& switcher, int sourceIndex) {
    const CAudioSource* source = switcher.Source(sourceIndex);
    return source && source->InputConfigured() ? source->ID() : -1;
}

}  // namespace avswitch
