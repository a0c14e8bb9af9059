/*
 * Loads a driver library and binds its four exports, all of them required; if one is missing, the
 * result is null and the error names it.
 */
#include "varkel/plugin.h"

namespace {

template <typename Proc>
bool Bind(const platform::SharedLibrary& library, const char* name, Proc* proc, std::string* error) {
    *proc = reinterpret_cast<Proc>(library.Symbol(name));
    // Writes only into an empty error, so the first missing export is the one named; Load clears
    // the text beforehand for this.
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
    bool bound = Bind(library, "LoadSystemComponentDefs", &plugIn->m_loadComponentDefs, error);
    // The call stands before "&& bound" so that it runs even after an earlier miss.
    bound = Bind(library, "CreateSystemComponent", &plugIn->m_createComponent, error) && bound;
    bound = Bind(library, "LoadDeviceInterfaces", &plugIn->m_loadInterfaces, error) && bound;
    bound = Bind(library, "CreateDeviceInterface", &plugIn->m_createInterface, error) && bound;
    if (!bound) return nullptr;
    return plugIn;
}
