// The plug-in's exports: the Sonance iPort dock (category 3), which is its own serial port; the
// plug-in has no link types, audio services, file types or shares.
#include <new>

#include "drivers/sonancedrv/iport.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kAudioSystems = 3;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == kAudioSystems) AppendSystemComponentDef(list, CIPort::kType, CQMString("Sonance iPort"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    return def && def->TypeID() == CIPort::kType ? new (std::nothrow) CIPort(def) : nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("sonancedrv", 59)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS
