#include "drivers/lineport/zonenames.h"

#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/idserver.h"

void NameZonesAndSources(CAudioZoneCtlr& controller) {
    for (int i = 0; i < controller.NZones(); ++i) {
        CAudioZone* zone = controller.Zone(i);
        zone->SetID(CIDServer::NewID());
        CQMString name(CQMSTRING_CHAR);
        name.Format("Zone %d", i + 1);
        zone->SetName(name);
    }
    for (int i = 0; i < controller.MaxSources(); ++i) {
        CAudioSource* source = controller.Source(i);
        source->SetID(CIDServer::NewID());
        CQMString name(CQMSTRING_CHAR);
        name.Format("Source %d", i + 1);
        source->SetConfigName(name);
    }
}
