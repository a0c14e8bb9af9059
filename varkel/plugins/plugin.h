#pragma once
#include <memory>
#include <string>

#include "platform/sharedlibrary.h"

class CQMObList;
class CSystemComponent;
class CSystemComponentDef;
class CDeviceInterface;
class CDeviceInterfaceDef;

// One loaded driver plug-in: its two component exports, which every plug-in has, and the two
// port-type exports, which a plug-in without port types leaves out.
class CPlugIn {
public:
    // Loads the file; a file that cannot be loaded or lacks a component export gives null and the
    // reason.
    static std::unique_ptr<CPlugIn> Load(const std::string& path, std::string* error);

    const std::string& Path() const { return m_path; }
    void LoadSystemComponentDefs(int category, CQMObList* list) { m_loadComponentDefs(category, list); }
    CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) { return m_createComponent(def); }
    // Without the exports: no port types, and nothing is created.
    void LoadDeviceInterfaces(CQMObList* list);
    CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def);

private:
    CPlugIn() = default;

    std::string m_path;
    platform::SharedLibrary m_library;
    void (*m_loadComponentDefs)(int, CQMObList*) = nullptr;
    CSystemComponent* (*m_createComponent)(CSystemComponentDef*) = nullptr;
    void (*m_loadInterfaces)(CQMObList*) = nullptr;
    CDeviceInterface* (*m_createInterface)(CDeviceInterfaceDef*) = nullptr;
};
