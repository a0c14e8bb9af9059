// The plug-in's exports: the audio bus's amplifiers, matrices and keypads, and its converter.
#include <new>

#include "drivers/korbixdrv/bq2interface.h"
#include "drivers/korbixdrv/n4.h"
#include "drivers/korbixdrv/senseinputs.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/w3434f.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kAudio = 10;
constexpr int kKeypadFlags = 0x100000;
constexpr int kUnknownInterfaceLine = 87;

struct Row {
    int typeId;
    const char* name;
};
constexpr Row kAudioRows[] = {{10121, "KEVA N47B (6 Zone)"},
                              {10122, "KEVA N47B (12 Zones)"},
                              {10123, "KEVA N47B (18 Zones)"},
                              {10124, "KEVA N47B (24 Zones)"},
                              {10147, "KEVA W3434F (Single Chassis Mode)"},
                              {10148, "KEVA W3434F (Dual Chassis Mode)"}};

void AddInterface(CQMObList* list, int family, int addedFamily) {
    auto* def = new (std::nothrow) CDeviceInterfaceDef(CBQ2Interface::kInterfaceId, CQMString("Korbix BQ2"), family, 0);
    if (!def) return;
    def->AddFamily(addedFamily);
    list->AddTail(def);
}

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == kAudio)
        for (const Row& row : kAudioRows) AppendSystemComponentDef(list, row.typeId, CQMString(row.name), CQMString(""));
    if (category == CSenseInputs::kFamily) {
        AppendSystemComponentDef(list, CSenseInputs::kAmplifierType, CQMString("N47B Sense Inputs"), CQMString(""));
        AppendSystemComponentDef(list, CSenseInputs::kMatrixType, CQMString("W3434F Audio Detect"), CQMString(""));
    }
    if (category == CKorbixI::kUIFamily) AppendSystemComponentDef(list, CKorbixI::kKeypadType, CQMString("KEVA RV5"), CQMString("Korbix ID"), kKeypadFlags);
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CKorbixI::kKeypadType) return new (std::nothrow) CUKOQM(def);
    if (def->TypeID() >= 10121 && def->TypeID() <= 10124) return new (std::nothrow) CN4(def);
    if (def->TypeID() == CW3434F::kSingleType || def->TypeID() == CW3434F::kDualType) return new (std::nothrow) CW3434F(def);
    if (def->TypeID() == CSenseInputs::kAmplifierType || def->TypeID() == CSenseInputs::kMatrixType)
        return new (std::nothrow) CSenseInputs(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    AddInterface(list, CKorbixI::kUIFamily, CKorbixI::kAudioFamily);
    AddInterface(list, CKorbixI::kAudioFamily, CKorbixI::kUIFamily);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CBQ2Interface::kInterfaceId) return new (std::nothrow) CBQ2Interface(def);
    AssertWrap("korbixdrv", kUnknownInterfaceLine);
    return nullptr;
}
