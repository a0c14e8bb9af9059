// A plug-in that lacks three of its four exports: the core reports it and goes on without it.
#include "varkel/plugins/pluginexports.h"

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int, CQMObList*) {}
