// The plug-in's exports: the PT-7010A controller and its internal tuner, and the link they use.
#include <new>

#include "common/qmoblist.h"
#include "drivers/sherbourndrv/sherbournPT.h"
#include "drivers/sherbourndrv/sherbournPTTuner.h"
#include "drivers/sherbourndrv/sherbourni.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kControllers = 10;
constexpr int kTuners = 11;
constexpr int kAudioFamily = 3;

}  // namespace

// Adds at most one definition: category 10 gives the controller, 11 the tuner, and another value
// leaves the list unchanged.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    if (category == kControllers)
        AppendSystemComponentDef(list, CSherbournPT::kTypeId, CQMString("Sherbourn PT-7010A"), CQMString(""));
    else if (category == kTuners)
        AppendSystemComponentDef(list, CSherbournPTTuner::kTypeId, CQMString("Sherbourn Internal AM/FM Tuner"), CQMString(""));
}

// The type ids match those listed by LoadSystemComponentDefs, so a new component has to be added
// in both. Null comes back for a null definition, an unknown type or a failed allocation, as the
// nothrow form does not throw.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CSherbournPT::kTypeId) return new (std::nothrow) CSherbournPT(def);
    if (def->TypeID() == CSherbournPTTuner::kTypeId) return new (std::nothrow) CSherbournPTTuner(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (list)
        AppendDeviceInterfaceDef(list, CSherbournInterface::kInterfaceId, CQMString("Sherbourn PT-7010A"), kAudioFamily, 0);
}

// A null definition or a foreign interface id asserts and gives null; a failed allocation gives
// null without the assert.
QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CSherbournInterface::kInterfaceId) return new (std::nothrow) CSherbournInterface(def);
    AssertWrap("sherbourndrv", 68);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS
