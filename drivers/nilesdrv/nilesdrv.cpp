// The plug-in's exports: the GXR2 on RS-232 with its tuner modules, and the GXR2 on Ethernet with the keypads of its
// source devices.
#include "common/qmoblist.h"
#include "drivers/nilesdrv/nilesgxr2.h"
#include "drivers/nilesdrv/nilesgxr2tuner.h"
#include "drivers/nilesdrv/nilesics_eth.h"
#include "drivers/nilesdrv/nileskeypad_ethernet.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
constexpr int kReceivers = 10;
constexpr int kKeypads = 13;
constexpr int kSerialType = 10087;
constexpr int kEthernetType = 10146;
constexpr int kKeypadType = 13004;
constexpr int kKeypadSetting = 1048576;
}  // namespace

// Offers the component types of one category: the Ethernet unit under 10, its keypad under 13, and
// nothing for another category or a null list. The serial unit and the tuners are not offered
// here, though CreateSystemComponent can still build them.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    if (category == kReceivers)
        AppendSystemComponentDef(list, kEthernetType, CQMString("Niles GXR2 Ethernet"), CQMString(""));
    else if (category == kKeypads)
        AppendSystemComponentDef(list, kKeypadType, CQMString("Niles GXR2 Interface"), CQMString(u""), kKeypadSetting);
}

// Maps a definition's type to a new object, which the caller receives as a raw pointer. A null
// definition or an unknown type gives null, so a type added to the list above also needs a case
// here.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case kSerialType: return new CNilesGXR2(def);
        case CNilesGXR2Tuner::kAMFM:
        case CNilesGXR2Tuner::kHD:
        case CNilesGXR2Tuner::kXM:
        case CNilesGXR2Tuner::kSirius: return new CNilesGXR2Tuner(def);
        case kEthernetType: return new CNilesGXR2_Ethernet(def);
        case kKeypadType: return new CNilesKeypad_Ethernet(def);
        default: return nullptr;
    }
}

QM_PLUGIN_NO_DEVICE_INTERFACES("nilesdrv", 64)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS
