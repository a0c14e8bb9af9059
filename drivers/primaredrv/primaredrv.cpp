// The plug-in's exports: the one Primare component type; the component is its own port.
#include "common/qmoblist.h"
#include "drivers/primaredrv/primare.h"
#include "varkel/assertwrap.h"
#include "varkel/pluginexports.h"
#include "varkel/systemcomponentdef.h"

namespace {
constexpr int kReceivers = 10;
constexpr int kPrimareType = 10082;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list || category != kReceivers) return;
    list->AddTail(new CSystemComponentDef(kPrimareType, CQMString("Primare SP31.7, SP31, SPA20, SPA21"), CQMString(""), 0, 0));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    return def && def->TypeID() == kPrimareType ? new CPrimare(def) : nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList*) {}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef*) {
    AssertWrap("primaredrv", 60);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList*) {}
QM_PLUGIN_EXPORT void* CreateAudioService(void*) { return nullptr; }
QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList*) {}
QM_PLUGIN_EXPORT void* CreateAudioFile(void*) { return nullptr; }
QM_PLUGIN_EXPORT void* CreateAudioShare(void*) { return nullptr; }
