// The plug-in's exports: the powerline lighting controllers it registers, and the ones it builds.
#include <new>

#include "common/qmoblist.h"
#include "drivers/x10drv/cm11.h"
#include "drivers/x10drv/insteon.h"
#include "drivers/x10drv/insteonusb.h"
#include "drivers/x10drv/lynx10.h"
#include "drivers/x10drv/powerlinc.h"
#include "drivers/x10drv/powerlincusb.h"
#include "drivers/x10drv/virtuallightdevicectlr.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kLightingCategory = 1;

struct CControllerRow {
    int typeId;
    const char* name;
};

constexpr CControllerRow kControllers[] = {
    {3000, "Virtual Lighting Device Controller"},
    {3001, "LynX-10 PLC"},
    {3006, "Smarthome PowerLinc II"},
    {3008, "Smarthome PowerLinc USB"},
    {3015, "X10 CM11x"},
    {3021, "Smarthome INSTEON RS232"},
    {3020, "Smarthome INSTEON USB"},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kLightingCategory || !list) return;
    for (const CControllerRow& row : kControllers)
        AppendSystemComponentDef(list, row.typeId, CQMString(row.name), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CVirtualLightDeviceCtlr::kTypeId: return new (std::nothrow) CVirtualLightDeviceCtlr(def);
        case CCM11::kTypeId: return new (std::nothrow) CCM11(def);
        case CLynx10Controller::kTypeId: return new (std::nothrow) CLynx10Controller(def);
        case CPowerLincController::kTypeId: return new (std::nothrow) CPowerLincController(def);
        case CPowerLincUSBController::kTypeId: return new (std::nothrow) CPowerLincUSBController(def);
        case CInsteonController::kTypeId: return new (std::nothrow) CInsteonController(def);
        case CInsteonUSBController::kTypeId: return new (std::nothrow) CInsteonUSBController(def);
        default: return nullptr;
    }
}
