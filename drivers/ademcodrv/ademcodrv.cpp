// The plug-in's exports: the two VISTA panel types, each its own serial port.
#include <new>

#include "drivers/ademcodrv/ademcocontrollerfbp.h"
#include "varkel/plugins/pluginexports.h"

namespace {

constexpr int kSecurity = 0;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    // For another category the list is left as it was.
    if (category != kSecurity) return;
    AppendSystemComponentDef(list, CAdemcoController::kType, CQMString("Ademco VISTA-128BP,250BP,FA1660C"), CQMString(""));
    AppendSystemComponentDef(list, CAdemcoControllerFBP::kType, CQMString("Ademco VISTA-128FBP,250FBP"), CQMString(""));
}

// The type ID picks the class. The result is null for a null definition, for a type that neither
// class claims, and when the object's memory can't be had, which the nothrow form of new reports
// as null.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CAdemcoController::kType) return new (std::nothrow) CAdemcoController(def);
    if (def->TypeID() == CAdemcoControllerFBP::kType) return new (std::nothrow) CAdemcoControllerFBP(def);
    return nullptr;
}
