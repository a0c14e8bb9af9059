// The plug-in's exports: the three pool controller types.
#include <new>

#include "drivers/pooldrv/jandycontroller.h"
#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/vpoolcontroller.h"
#include "varkel/plugins/componentrows.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kPool = 12;

constexpr CComponentRow kComponents[] = {
    {kPool, CVirtualPoolController::kType, "Virtual Pool Controller", ""},
    {kPool, CPentairController::kType, "Pentair IntelliTouch, EasyTouch", ""},
    {kPool, CJandyController::kType, "Jandy AquaLink RS", ""},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    AppendComponentRows(kComponents, category, list);
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CPentairController::kType) return new (std::nothrow) CPentairController(def);
    if (def->TypeID() == CJandyController::kType) return new (std::nothrow) CJandyController(def);
    if (def->TypeID() == CVirtualPoolController::kType) return new (std::nothrow) CVirtualPoolController(def);
    return nullptr;
}
