// The plug-in's exports: the MediaDeck link, its deck components (categories 3 and 18), the
// Axonix track type and share.
#include <new>

#include "drivers/axonixdrv/axonixaudio.h"
#include "drivers/axonixdrv/axonixdvd.h"
#include "drivers/axonixdrv/axonixinterface.h"
#include "drivers/axonixdrv/axonixshare.h"
#include "drivers/axonixdrv/axonixtrack.h"
#include "varkel/audio/audiotrack.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

struct CTypeRow {
    int category;
    int id;
    const char* name;
};

constexpr CTypeRow kTypes[] = {{3, CAxonixInterface::kAudio2, "Axonix MediaDeck 2"},
                               {3, CAxonixInterface::kAudio34, "Axonix MediaDeck 3,4"},
                               {18, CAxonixInterface::kMovie2, "Axonix MediaDeck 2"},
                               {18, CAxonixInterface::kMovie34, "Axonix MediaDeck 3,4"}};

}  // namespace

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    AppendDeviceInterfaceDef(list, CAxonixInterface::kInterfaceId, CQMString("Axonix"), 3, 8);
}

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    for (const CTypeRow& row : kTypes)
        if (row.category == category) AppendSystemComponentDef(list, row.id, CQMString(row.name), CQMString("Device ID"));
}

QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList* list) {
    AppendSystemComponentDef(list, CAudioShareAxonix::kTrackType, CQMString("AXONIX Track"), CQMString(""));
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CAxonixInterface::kInterfaceId) return new (std::nothrow) CAxonixInterface(def);
    AssertWrap("axonixdrv", 75);
    return nullptr;
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CAxonixInterface::kAudio2:
        case CAxonixInterface::kAudio34: return new (std::nothrow) CAxonixAudio(def);
        case CAxonixInterface::kMovie2:
        case CAxonixInterface::kMovie34: return new (std::nothrow) CAxonixDVD(def);
        default: return nullptr;
    }
}

QM_PLUGIN_EXPORT CAudioShare* CreateAudioShare(int kind, const CQMString&, CDeviceInterface* link) {
    if (kind != CAxonixInterface::kShareKind) return nullptr;
    return new (std::nothrow) CAudioShareAxonix(CQMString(u"AXONIX"), link);
}

QM_PLUGIN_EXPORT CAudioFile* CreateAudioFile(int, QMT_TRACK* track) {
    if (!track || !(track->nType & CAxonixTrack::kType)) return nullptr;
    return new (std::nothrow) CAxonixTrack(*track);
}

QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList*) {}

QM_PLUGIN_EXPORT CAudioService* CreateAudioService(CSystemComponentDef*, CAudioSystem*) { return nullptr; }
