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

QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList*) {}
QM_PLUGIN_EXPORT void* CreateAudioService(void*) { return nullptr; }
QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList*) {}
QM_PLUGIN_EXPORT void* CreateAudioFile(void*) { return nullptr; }
QM_PLUGIN_EXPORT void* CreateAudioShare(void*) { return nullptr; }
