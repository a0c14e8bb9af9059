// The plug-in's exports: the internet audio services, listed (SHOUTcast) and made on request.
#include "drivers/netaudiodrv/netaudioservices.h"
#include "drivers/netaudiodrv/rhapsodyservice.h"
#include "drivers/netaudiodrv/shoutcastservice.h"
#include "drivers/netaudiodrv/tuneinservice.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList* list) {
    AppendSystemComponentDef(list, kShoutCastService, CQMString("SHOUTcast (Internet)"), CQMString("SHOUTcast"));
}

QM_PLUGIN_EXPORT CAudioService* CreateAudioService(CSystemComponentDef* def, CAudioSystem* system) {
    const int type = def ? def->TypeID() : 0;
    if (!IsNetAudioService(type)) {
        AssertWrap(".\\netaudiodrv", 86);
        return nullptr;
    }
    if (type == kShoutCastService) return new CInternetAudioServiceShoutCast(system);
    if (type == kTuneInService) return new CInternetAudioServiceTuneIn(system);
    return new CInternetAudioServiceRhapsody(system);
}
