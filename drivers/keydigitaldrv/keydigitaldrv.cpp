// The exports of keydigitaldrv: the Key Digital MSW matrix switches, each its own port.
#include <new>

#include "common/qmoblist.h"
#include "drivers/keydigitaldrv/keydigital.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kZoneControllers = 10;
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    // The list is left untouched for other categories, so a caller may ask for any of them.
    if (category != kZoneControllers) return;
    AppendSystemComponentDef(list, CKeyDigital::kTypes[0], CQMString("Key Digital MSW8x8"), CQMString(""));
    AppendSystemComponentDef(list, CKeyDigital::kTypes[1], CQMString("Key Digital MSW8x16"), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    // OutputsOf doubles as the test for a served type: a type with 0 outputs would make a switch
    // without zones. Callers must expect null here, and also when memory runs out.
    if (!def || CKeyDigital::OutputsOf(def->TypeID()) == 0) return nullptr;
    return new (std::nothrow) CKeyDigital(def);
}

QM_PLUGIN_NO_DEVICE_INTERFACES("keydigitaldrv", __LINE__)
QM_PLUGIN_EMPTY_AUDIO_EXPORTS
