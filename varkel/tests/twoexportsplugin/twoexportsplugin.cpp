// A plug-in with only the two component exports: its one type is its own port, so it has no
// port types.
#include "common/qmoblist.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/plugins/systemcomponentdef.h"

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == 18) AppendSystemComponentDef(list, 90101, "Two Exports Player", "");
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    return def->TypeID() == 90101 ? new CSystemComponent(def) : nullptr;
}
