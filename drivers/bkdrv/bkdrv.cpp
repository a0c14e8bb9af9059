// The plug-in's exports: the CT610 controller, the AVR receiver, their internal tuners, the CK1.2
// keypad and the DIP link they share.
#include <new>

#include "common/qmoblist.h"
#include "drivers/bkdrv/bkavr507s2.h"
#include "drivers/bkdrv/bkavr507tuner.h"
#include "drivers/bkdrv/bkck12keypad.h"
#include "drivers/bkdrv/bkct610.h"
#include "drivers/bkdrv/bkct610tuner.h"
#include "drivers/bkdrv/bkdipinterface.h"
#include "drivers/bkdrv/bktypes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

struct CComponentType {
    int category;
    int typeId;
    const char* name;
};

// Each type id here needs its own case in CreateSystemComponent: a row without one would still be
// listed, but creating it would give null.
const CComponentType kComponentTypes[] = {
    {10, bk::kCT610Type, "B&K CT310,600,610"},
    {10, bk::kAVRType, "B&K AVR Series"},
    {11, bk::kCT610TunerType, "B&K CT Internal AM/FM Tuner"},
    {11, bk::kAVRTunerType, "B&K AVR AM/FM Tuner"},
    {13, bk::kKeypadType, "B&K CK1.2 Keypad"},
};

}  // namespace

// Rows are added in table order and the list's existing entries stay. Category 10 adds the two
// controllers, 11 the two tuners; a category such as 12 matches no row and adds nothing.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CComponentType& type : kComponentTypes)
        if (type.category == category)
            AppendSystemComponentDef(list, type.typeId, CQMString(type.name), CQMString(""));
}

// A null def counts as type 0, which has no case, so it ends in the null default. With nothrow a
// failed allocation gives null too instead of an exception crossing the plug-in boundary, so a
// caller cannot tell the two apart.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    switch (def ? def->TypeID() : 0) {
    case bk::kCT610Type: return new (std::nothrow) CBKCT610(def);
    case bk::kAVRType: return new (std::nothrow) CBKAVR507S2(def);
    case bk::kCT610TunerType: return new (std::nothrow) CBKCT610Tuner(def);
    case bk::kAVRTunerType: return new (std::nothrow) CBKAVR507Tuner(def);
    case bk::kKeypadType: return new (std::nothrow) CBKCK12Keypad(def);
    default: return nullptr;
    }
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (list)
        AppendDeviceInterfaceDef(list, CBKDIPInterface::kInterfaceID, CQMString("B&K Components Network"), 3, 0);
}

// A null def or another interface's id reaches AssertWrap before null is returned; a failed
// allocation returns null without it.
QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CBKDIPInterface::kInterfaceID) return new (std::nothrow) CBKDIPInterface(def);
    AssertWrap("bkdrv", 75);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS
