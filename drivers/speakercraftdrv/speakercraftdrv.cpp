// The plug-in's exports: the MZC zone controllers, their internal tuners and the peripherals on
// their bus.
#include <new>

#include "common/qmoblist.h"
#include "drivers/speakercraftdrv/speakercraftkeypad.h"
#include "drivers/speakercraftdrv/speakercraftmzc.h"
#include "drivers/speakercraftdrv/speakercraftmzctuner.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
struct ComponentType {
    int typeId;
    int category;
    const char* name;
    const char* addressLabel;
};

constexpr ComponentType kComponentTypes[] = {
    {10041, 10, "SpeakerCraft MZC-88", ""},
    {10044, 10, "SpeakerCraft MZC-88 (16 zone)", ""},
    {10045, 10, "SpeakerCraft MZC-88 (24 zone)", ""},
    {10046, 10, "SpeakerCraft MZC-88 (32 zone)", ""},
    {10047, 10, "SpeakerCraft MZC-66", ""},
    {10048, 10, "SpeakerCraft MZC-66 (12 zone)", ""},
    {10049, 10, "SpeakerCraft MZC-66 (18 zone)", ""},
    {10050, 10, "SpeakerCraft MZC-66 (24 zone)", ""},
    {10057, 10, "SpeakerCraft MZC-64", ""},
    {10058, 10, "SpeakerCraft MZC-64 (8 zone)", ""},
    {CSpeakerCraftMZCTuner::kType, 11, "SpeakerCraft MZC Internal AM/FM Tuner", "Tuner ID"},
    {CSpeakerCraftKeypad::kType, 13, "SpeakerCraft Peripherial Device", "Address"},
};
}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const ComponentType& type : kComponentTypes)
        if (type.category == category)
            AppendSystemComponentDef(list, type.typeId, CQMString(type.name), CQMString(type.addressLabel));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    const int type = def ? def->TypeID() : 0;
    if (CSpeakerCraftMZC::IsMZCType(type)) return new (std::nothrow) CSpeakerCraftMZC(def);
    if (type == CSpeakerCraftMZCTuner::kType) return new (std::nothrow) CSpeakerCraftMZCTuner(def);
    if (type == CSpeakerCraftKeypad::kType) return new (std::nothrow) CSpeakerCraftKeypad(def);
    return nullptr;
}
