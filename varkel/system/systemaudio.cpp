/*
 * Turns the audio types plug-ins offer into tables that remember which plug-in serves each one,
 * and makes shares, track files and services by asking those plug-ins in load order. Loading fills
 * the tables, and the create calls search them under the system's lock. A service request can also
 * add to its table, so the list of services may grow after loading.
 */
#include "common/qmoblist.h"
#include "varkel/audio/audioshare.h"
#include "varkel/audio/audiotrack.h"
#include "varkel/plugins/plugin.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/system/system.h"

namespace {

// The definitions a plug-in appended, taken over one by one.
template <typename Load>
std::vector<std::unique_ptr<CSystemComponentDef>> TakeDefs(Load load) {
    CQMObList list;
    load(&list);
    std::vector<std::unique_ptr<CSystemComponentDef>> defs;
    while (!list.IsEmpty())
        if (auto* def = static_cast<CSystemComponentDef*>(list.RemoveHead())) defs.emplace_back(def);
    return defs;
}

}  // namespace

void CSystem::LoadAudioTypes(CPlugIn* plugIn) {
    for (auto& def : TakeDefs([plugIn](CQMObList* list) { plugIn->LoadAudioFileTypes(list); }))
        m_fileTypes.push_back({std::move(def), plugIn});
    for (auto& def : TakeDefs([plugIn](CQMObList* list) { plugIn->LoadAudioServices(list); }))
        m_serviceTypes.push_back({std::move(def), plugIn});
}

CAudioShare* CSystem::CreateAudioShare(int kind, const CQMString& name, CDeviceInterface* link) {
    // The core makes file shares itself, so they need no plug-in.
    if (kind == CAudioShare::kFileShare) return new CAudioShare(kind, name, link);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const auto& plugIn : m_plugIns)
        if (CAudioShare* share = plugIn->CreateAudioShare(kind, name, link)) return share;
    return nullptr;
}

CAudioFile* CSystem::CreateAudioFile(QMT_TRACK* track) {
    if (!track) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const CAudioType& type : m_fileTypes) {
        const int bits = type.pDef->TypeID();
        // Every bit of the type must be set in the track: type 6 matches a track type of 7 but not
        // 5. Zero is ruled out because it would match every track. A plug-in that returns null
        // passes the track to the next matching type.
        if (bits && (track->nType & bits) == bits)
            if (CAudioFile* file = type.pPlugIn->CreateAudioFile(bits, track)) return file;
    }
    return nullptr;
}

CAudioService* CSystem::CreateAudioService(int id, CAudioSystem* system) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // A listed id is settled here: if its plug-in returns null, no other is asked.
    for (const CAudioType& type : m_serviceTypes)
        if (type.pDef->TypeID() == id) return type.pPlugIn->CreateAudioService(type.pDef.get(), system);
    // The definition stays with the plug-in that made the service: its service may keep it.
    auto asked = std::make_unique<CSystemComponentDef>(id, CQMString(""), CQMString(""), 0, 0);
    for (const auto& plugIn : m_plugIns)
        if (CAudioService* service = plugIn->CreateAudioService(asked.get(), system)) {
            // Later requests for this id now go straight to this plug-in with the same definition.
            m_serviceTypes.push_back({std::move(asked), plugIn.get()});
            return service;
        }
    return nullptr;
}

// The pointers are borrowed: the table keeps ownership of the definitions.
std::vector<CSystemComponentDef*> CSystem::AudioFileTypes() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<CSystemComponentDef*> defs;
    for (const CAudioType& type : m_fileTypes) defs.push_back(type.pDef.get());
    return defs;
}

std::vector<CSystemComponentDef*> CSystem::AudioServices() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<CSystemComponentDef*> defs;
    for (const CAudioType& type : m_serviceTypes) defs.push_back(type.pDef.get());
    return defs;
}

