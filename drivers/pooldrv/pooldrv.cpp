// The plug-in's exports: the three pool controller types, of which the Pentair controller is built.
#include <new>

#include "drivers/pooldrv/pentaircontroller.h"
#include "varkel/plugins/componentrows.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr int kPool = 12;
constexpr int kVirtualType = 12000;
constexpr int kJandyType = 12002;

constexpr CComponentRow kComponents[] = {
    {kPool, kVirtualType, "Virtual Pool Controller", ""},
    {kPool, CPentairController::kType, "Pentair IntelliTouch, EasyTouch", ""},
    {kPool, kJandyType, "Jandy AquaLink RS", ""},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    AppendComponentRows(kComponents, category, list);
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CPentairController::kType) return new (std::nothrow) CPentairController(def);
    // The virtual and Jandy controllers come with their own drivers.
    if (def->TypeID() == kVirtualType || def->TypeID() == kJandyType)
        CTraceProducer("pooldrv").Trace("type %d not available yet", def->TypeID());
    return nullptr;
}
