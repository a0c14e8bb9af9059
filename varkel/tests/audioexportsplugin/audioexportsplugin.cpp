// A plug-in with the two component exports and the empty audio-service, file-type and share
// exports, as several driver plug-ins are built.
#include "common/qmoblist.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/plugins/systemcomponentdef.h"

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == 10) AppendSystemComponentDef(list, 90102, "Audio Exports Amplifier", "");
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    return def->TypeID() == 90102 ? new CSystemComponent(def) : nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS
