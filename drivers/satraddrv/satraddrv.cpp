// The plug-in's exports: the two satellite-radio tuners, each its own port.
#include <new>

#include "common/qmoblist.h"
#include "drivers/satraddrv/polkxrt12.h"
#include "drivers/satraddrv/siriustuner.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
constexpr int kTuners = 11;
}  // namespace

// Another category or a null list leaves the list as it is. Definitions go in Polk first, then
// Sirius, and a kType appended here needs its own case in CreateSystemComponent, or it could be
// listed but not made.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list || category != kTuners) return;
    AppendSystemComponentDef(list, CPolkXRT12::kType, CQMString("Polk Audio XM Reference Tuner - XRt12"), CQMString(""));
    AppendSystemComponentDef(list, CSiriusTuner::kType, CQMString("Sirius SCH2P Tuner"), CQMString(u"Tuner ID"));
}

// Returns null for a null definition, for an unlisted type and, through the nothrow new, when
// memory runs out.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CPolkXRT12::kType: return new (std::nothrow) CPolkXRT12(def);
        case CSiriusTuner::kType: return new (std::nothrow) CSiriusTuner(def);
        default: return nullptr;
    }
}

QM_PLUGIN_NO_DEVICE_INTERFACES("satraddrv", 62)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS
