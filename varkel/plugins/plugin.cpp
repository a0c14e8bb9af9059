/*
 * Loads a driver library, binds its exports to function pointers and forwards calls through them.
 * Load decides which exports are required and leaves the pointers of absent optional ones null.
 * Each forwarding method tests its pointer, so callers need not know what a plug-in offers: a
 * missing export adds nothing to the list or creates nothing.
 */
#include "varkel/plugins/plugin.h"

namespace {

// The cast takes its type from the member that receives the pointer. The lookup is by name alone,
// so neither compiler nor loader notices when that type differs from the exported function's.
template <typename Proc>
void Bind(const platform::SharedLibrary& library, const char* name, Proc* proc) {
    *proc = reinterpret_cast<Proc>(library.Symbol(name));
}

// An export of a pair the plug-in must have whole; the first one missing names the refusal.
template <typename Proc>
bool BindRequired(const platform::SharedLibrary& library, const char* name, Proc* proc, std::string* error) {
    Bind(library, name, proc);
    if (!*proc && error->empty()) *error = std::string("missing export ") + name;
    return *proc != nullptr;
}

bool Exports(const platform::SharedLibrary& library, const char* name) { return library.Symbol(name) != nullptr; }

}  // namespace

std::unique_ptr<CPlugIn> CPlugIn::Load(const std::string& path, std::string* error) {
    // The constructor is private, which rules out make_unique. Ownership from the start means an
    // early return also destroys the library member.
    std::unique_ptr<CPlugIn> plugIn(new CPlugIn);
    plugIn->m_path = path;
    // Must be empty before binding, because BindRequired keeps a text that is already there.
    error->clear();
    if (!plugIn->m_library.Open(path, error)) return nullptr;
    const platform::SharedLibrary& library = plugIn->m_library;
    // A plug-in of audio services alone has no component exports; any other has both.
    const bool servicesOnly = !Exports(library, "LoadSystemComponentDefs") && !Exports(library, "CreateSystemComponent") &&
                              Exports(library, "LoadAudioServices") && Exports(library, "CreateAudioService");
    // Audio exports excuse a plug-in only when both component exports are absent. One with
    // LoadSystemComponentDefs but no CreateSystemComponent is refused for the latter, even if it
    // has the audio pair; one with none of these exports is refused for LoadSystemComponentDefs.
    if (!servicesOnly) {
        bool bound = BindRequired(library, "LoadSystemComponentDefs", &plugIn->m_loadComponentDefs, error);
        bound = BindRequired(library, "CreateSystemComponent", &plugIn->m_createComponent, error) && bound;
        if (!bound) return nullptr;
    }
    // Many plug-ins have no port types of their own: their components are their own ports.
    Bind(library, "LoadDeviceInterfaces", &plugIn->m_loadInterfaces);
    // Optional exports are bound one by one and not checked as pairs: a plug-in with just one half
    // still loads, and the other half acts as absent.
    Bind(library, "CreateDeviceInterface", &plugIn->m_createInterface);
    // Only the media plug-ins serve audio services, file types and shares.
    Bind(library, "LoadAudioServices", &plugIn->m_loadServices);
    Bind(library, "CreateAudioService", &plugIn->m_createService);
    Bind(library, "LoadAudioFileTypes", &plugIn->m_loadFileTypes);
    Bind(library, "CreateAudioFile", &plugIn->m_createFile);
    Bind(library, "CreateAudioShare", &plugIn->m_createShare);
    return plugIn;
}

// Without the export the list stays as the caller passed it, so lists gathered over several
// plug-ins keep their earlier entries.
void CPlugIn::LoadSystemComponentDefs(int category, CQMObList* list) {
    if (m_loadComponentDefs) m_loadComponentDefs(category, list);
}

// Null can mean either that the export is absent or that the plug-in returned null; the caller
// cannot tell which.
CSystemComponent* CPlugIn::CreateSystemComponent(CSystemComponentDef* def) {
    return m_createComponent ? m_createComponent(def) : nullptr;
}

void CPlugIn::LoadDeviceInterfaces(CQMObList* list) {
    if (m_loadInterfaces) m_loadInterfaces(list);
}

CDeviceInterface* CPlugIn::CreateDeviceInterface(CDeviceInterfaceDef* def) {
    return m_createInterface ? m_createInterface(def) : nullptr;
}

void CPlugIn::LoadAudioServices(CQMObList* list) {
    if (m_loadServices) m_loadServices(list);
}

CAudioService* CPlugIn::CreateAudioService(CSystemComponentDef* def, CAudioSystem* system) {
    return m_createService ? m_createService(def, system) : nullptr;
}

void CPlugIn::LoadAudioFileTypes(CQMObList* list) {
    if (m_loadFileTypes) m_loadFileTypes(list);
}

CAudioFile* CPlugIn::CreateAudioFile(int type, QMT_TRACK* track) {
    return m_createFile ? m_createFile(type, track) : nullptr;
}

// The name and the link are handed on unchanged, and a null result again covers both an absent
// export and a share the plug-in did not create.
CAudioShare* CPlugIn::CreateAudioShare(int kind, const CQMString& name, CDeviceInterface* link) {
    return m_createShare ? m_createShare(kind, name, link) : nullptr;
}
