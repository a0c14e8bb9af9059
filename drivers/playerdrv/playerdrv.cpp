// The plug-in's exports: the internal player, an audio system (category 3).
#include <new>

#include "drivers/playerdrv/qmplayer.h"
#include "varkel/plugins/pluginexports.h"

namespace {
constexpr int kAudioSystems = 3;
}

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    // CreateSystemComponent matches the type ID registered here, so both must use the same
    // constant.
    if (list && category == kAudioSystems)
        list->AddTail(new (std::nothrow) CSystemComponentDef(CQMPlayer::kType, CQMString("Internal Player"),
                                                             CQMString("Device ID"), 0, 0));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    // Null for a null definition, for another component's type, or when the player's own memory
    // cannot be allocated.
    return def && def->TypeID() == CQMPlayer::kType ? new (std::nothrow) CQMPlayer(def) : nullptr;
}
