// The plug-in's exports. The remote link's classes come first; the remote server and the remote's
// components, which these exports will register, follow them.
#include "varkel/plugins/pluginexports.h"

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int, CQMObList*) {}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef*) { return nullptr; }
