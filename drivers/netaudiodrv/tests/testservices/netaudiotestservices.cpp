// A plug-in of the test service alone, which a house attaches to the recording audio system
// for the road from the panel's service browser to the service base and back.
#include "drivers/netaudiodrv/tests/testservice.h"
#include "varkel/plugins/pluginexports.h"

QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList* list) {
    AppendSystemComponentDef(list, netaudiotest::kRoadService, CQMString("Test Radio (Internet)"), CQMString("Test Radio"));
}

QM_PLUGIN_EXPORT CAudioService* CreateAudioService(CSystemComponentDef* def, CAudioSystem* system) {
    if (!def || def->TypeID() != netaudiotest::kRoadService) return nullptr;
    return new (std::nothrow) netaudiotest::TestService(system, def->TypeID());
}
