// The plug-in's exports: the Channel Vision P-1420, which is its own port.
#include <new>

#include "common/qmoblist.h"
#include "drivers/chanvisiondrv/chanvision.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    // Any other category leaves the list untouched, so the switcher is offered in category 10
    // alone.
    if (list && category == 10)
        AppendSystemComponentDef(list, CChannelVision::kType, CQMString("Channel Vision P-1420"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    // A failed allocation comes back as nullptr, like an unknown type, instead of an exception
    // crossing the plug-in boundary.
    if (def && def->TypeID() == CChannelVision::kType) return new (std::nothrow) CChannelVision(def);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("chanvisiondrv", 60)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS
