// The plug-in's exports: the two network players the controller streams to (category 3). Both
// are their own network link; the plug-in serves no link, service, file or share type.
#include <new>

#include "drivers/mp3legacydrv/audiotron.h"
#include "drivers/mp3legacydrv/barix.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kAudioSystems = 3;
}

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kAudioSystems) return;
    AppendSystemComponentDef(list, CAudioTron::kType, CQMString("Turtle Beach AudioTron"), CQMString("Device ID"));
    AppendSystemComponentDef(list, CBarix::kType, CQMString("Barix Extreamer"), CQMString("Device ID"));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CAudioTron::kType: return new (std::nothrow) CAudioTron(def);
        case CBarix::kType: return new (std::nothrow) CBarix(def);
        default: return nullptr;
    }
}

QM_PLUGIN_NO_DEVICE_INTERFACES("mp3legacydrv", 59)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS
