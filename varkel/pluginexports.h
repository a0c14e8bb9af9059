#pragma once

class CQMObList;
class CSystemComponent;
class CSystemComponentDef;
class CDeviceInterface;
class CDeviceInterfaceDef;

// The functions every driver plug-in exports by these undecorated names. The core finds them
// with the loader; a plug-in defines them with QM_PLUGIN_EXPORT.
#define QM_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {
// Appends a new CSystemComponentDef for each component type served in the category.
void LoadSystemComponentDefs(int category, CQMObList* list);
// A new component for the definition's type id, or null.
CSystemComponent* CreateSystemComponent(CSystemComponentDef* def);
// Appends a new CDeviceInterfaceDef for each link type served.
void LoadDeviceInterfaces(CQMObList* list);
// A new link object for the definition's interface id, or null.
CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def);
}
