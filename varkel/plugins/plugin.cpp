#include "varkel/plugins/plugin.h"

namespace {

template <typename Proc>
void Bind(const platform::SharedLibrary& library, const char* name, Proc* proc) {
    *proc = reinterpret_cast<Proc>(library.Symbol(name));
}

// A component export every plug-in must have; the first one missing names the refusal.
template <typename Proc>
bool BindRequired(const platform::SharedLibrary& library, const char* name, Proc* proc, std::string* error) {
    Bind(library, name, proc);
    if (!*proc && error->empty()) *error = std::string("missing export ") + name;
    return *proc != nullptr;
}

}  // namespace

std::unique_ptr<CPlugIn> CPlugIn::Load(const std::string& path, std::string* error) {
    std::unique_ptr<CPlugIn> plugIn(new CPlugIn);
    plugIn->m_path = path;
    error->clear();
    if (!plugIn->m_library.Open(path, error)) return nullptr;
    const platform::SharedLibrary& library = plugIn->m_library;
    bool bound = BindRequired(library, "LoadSystemComponentDefs", &plugIn->m_loadComponentDefs, error);
    bound = BindRequired(library, "CreateSystemComponent", &plugIn->m_createComponent, error) && bound;
    if (!bound) return nullptr;
    // Many plug-ins have no port types of their own: their components are their own ports.
    Bind(library, "LoadDeviceInterfaces", &plugIn->m_loadInterfaces);
    Bind(library, "CreateDeviceInterface", &plugIn->m_createInterface);
    return plugIn;
}

void CPlugIn::LoadDeviceInterfaces(CQMObList* list) {
    if (m_loadInterfaces) m_loadInterfaces(list);
}

CDeviceInterface* CPlugIn::CreateDeviceInterface(CDeviceInterfaceDef* def) {
    return m_createInterface ? m_createInterface(def) : nullptr;
}
