/*
 * Holds the running house: the plug-ins with the types they serve, and the links, bridges,
 * components and audio services built from them. Plug-ins are loaded first, since BuildHouse can
 * make only the types they offer; it joins the house file with the saved data, and then Start runs
 * the threads or StartStepping leaves them to CommPass. IdlePass does the periodic work and writes
 * the data once something has set m_bDirty. Lists are copied under the recursive m_lock and mostly
 * worked through after its release, because the objects called take locks of their own and call
 * back into the system.
 */
#include "varkel/system/system.h"

#include <algorithm>
#include <cstdarg>
#include <filesystem>
#include <optional>

#include "common/qmoblist.h"
#include "platform/debugoutput.h"
#include "platform/rootfolder.h"
#include "platform/videocodec.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/audio/recordingaudiosystem.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/peerlistener.h"
#include "varkel/system/houseconfig.h"
#include "varkel/climate/hvacsystem.h"
#include "varkel/displays/display.h"
#include "varkel/displays/videocontroller.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/weatherserver.h"
#include "varkel/system/housedata.h"
#include "varkel/system/housesources.h"
#include "varkel/house/housemodes.h"
#include "varkel/house/idserver.h"
#include "varkel/io/iocontroller.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/links/datagrambridge.h"
#include "varkel/links/networkbridge.h"
#include "varkel/links/networkcommthread.h"
#include "varkel/links/networkdevice.h"
#include "varkel/plugins/plugin.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/timeserver.h"
#include "varkel/links/serialbridge.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/house/systemfamily.h"
#include "varkel/house/systemlayout.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/security/securitysystem.h"

namespace {

CSystem* g_pInstance = nullptr;

template <typename T>
void ApplyTrace(T* object, bool on) {
    // The object's class need not be a trace producer; one that is not is passed over silently.
    if (auto* producer = dynamic_cast<CTraceProducer*>(object)) producer->SetTraceOn(on);
}

}  // namespace

const std::vector<int>& CSystem::Categories() {
    // LoadPlugIn asks each plug-in once for every number here, so that loop collects no definition
    // filed under another one, such as 2 or 5. A component of such a type can still be made for a
    // house through FindUnlistedType.
    static const std::vector<int> kCategories = {0, 1, 3, 4, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 23, 24};
    return kCategories;
}

CSystem::CSystem() {
    // Set before anything else, so that code reached from the rest of the constructor already
    // finds the system through Instance().
    g_pInstance = this;
    std::error_code ignored;
    // An existing folder is no error, and a failure lands in the error code instead of being
    // thrown out of the constructor.
    std::filesystem::create_directories(platform::RootFolder(), ignored);
    CTraceServer::Instance().Open((platform::RootFolder() / kTraceFile).string());
    // The core's own component type, which a house names like any plug-in's.
    m_componentTypes[CRecordingAudioSystem::kType] = {
        new CSystemComponentDef(CRecordingAudioSystem::kType, CQMString("Recording Audio System"), CQMString(""), 0, 0),
        nullptr, CRecordingAudioSystem::kCategory};
    // The listener captures this, so the destructor has to take it back before the components go.
    // The -1 asks for every category.
    CTimeServer::SetChangeListener([this] {
        for (CSystemComponent* component : ComponentsOf<CSystemComponent>(-1)) component->OnSystemTimeChange();
    });
}

CSystem::~CSystem() {
    // The order matters from here on: no time change may reach a component being freed, the
    // threads stop before the data is written, and the data is written while the components it
    // comes from still exist.
    CTimeServer::SetChangeListener({});
    Stop();
    if (m_bDirty) SaveData();
    // Objects first, while the plug-ins whose code they run are still loaded.
    FreeHouse();
    // The tables own their definitions, those handed over by plug-ins as well as the core's own,
    // and nothing else here frees them. They go after the components made from them and before the
    // plug-ins.
    for (auto& [id, type] : m_componentTypes) delete type.pDef;
    for (auto& [id, type] : m_interfaceTypes) delete type.pDef;
    m_plugIns.clear();
    CTraceServer::Instance().Close();
    // The last system constructed is the one Instance() gives. If a second was made after this
    // one, the pointer is already the second's and must survive this destructor.
    if (g_pInstance == this) g_pInstance = nullptr;
}

CSystem* CSystem::Instance() { return g_pInstance; }

// The arguments are read by the format alone, as with printf, so a std::string has to be passed as
// its c_str() and each number must match its conversion.
void CSystem::Report(const char* format, ...) {
    CQMString text(CQMSTRING_CHAR);
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    CTraceServer::Instance().Write("Varkel", text);
    platform::DebugOutput(std::string_view(static_cast<const char*>(text)));
}

int CSystem::LoadPlugIns(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // A folder that cannot be opened gives an empty iteration and sets the error, so the result is
    // a report and 0 plug-ins, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".so") files.push_back(entry.path().string());
    if (error) Report("drivers folder %s: %s", folder.c_str(), error.message().c_str());
    // The directory gives its entries in no particular order, and the first plug-in to offer a
    // type keeps it. Sorting the paths makes the same plug-in win at every start.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) loaded += LoadPlugIn(file) ? 1 : 0;
    LoadCodecs(std::filesystem::path(folder) / "codecs");
    return loaded;
}

// The video decompressors the cameras' drivers find through the codec manager come as modules in
// the drivers folder's "codecs", where there is one.
void CSystem::LoadCodecs(const std::filesystem::path& folder) {
    std::error_code error;
    // A missing folder ends here without a report, since having no codecs is a normal case. A
    // module that fails to load is reported, and the others are still tried.
    if (!std::filesystem::is_directory(folder, error)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".so") continue;
        std::string reason;
        if (!platform::ICLoadCodecModule(entry.path().string(), &reason))
            Report("%s: %s; skipped", entry.path().c_str(), reason.c_str());
    }
}

bool CSystem::LoadPlugIn(const std::string& path) {
    std::string error;
    std::unique_ptr<CPlugIn> plugIn = CPlugIn::Load(path, &error);
    if (!plugIn) {
        Report("%s: %s; skipped", path.c_str(), error.c_str());
        return false;
    }
    // Loading the module is done without the lock; it is needed only for the shared tables filled
    // from here on. The plain pointer p stays good after the move, because m_plugIns holds the
    // same object.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CPlugIn* p = plugIn.get();
    m_plugIns.push_back(std::move(plugIn));
    for (int category : Categories()) {
        CQMObList list;
        p->LoadSystemComponentDefs(category, &list);
        // RemoveHead leaves each definition to this loop, which must either file it in the table
        // or delete it. If two plug-ins both define type 7001, the one loaded first keeps it, and
        // the later definition is reported and deleted. The entry also records the plug-in, which
        // MakeComponent needs to have the component created.
        while (!list.IsEmpty()) {
            auto* def = static_cast<CSystemComponentDef*>(list.RemoveHead());
            if (!def || m_componentTypes.count(def->TypeID())) {
                if (def) Report("%s: type %d is served already; its second definition is dropped", path.c_str(), def->TypeID());
                delete def;
                continue;
            }
            m_componentTypes[def->TypeID()] = {def, p, category};
        }
    }
    CQMObList list;
    p->LoadDeviceInterfaces(&list);
    // The same rule as for component types: the first definition of an interface id stays, and a
    // later one is dropped with a report.
    while (!list.IsEmpty()) {
        auto* def = static_cast<CDeviceInterfaceDef*>(list.RemoveHead());
        if (!def || m_interfaceTypes.count(def->InterfaceID())) {
            if (def) Report("%s: interface %d is served already; its second definition is dropped", path.c_str(), def->InterfaceID());
            delete def;
            continue;
        }
        m_interfaceTypes[def->InterfaceID()] = {def, p};
    }
    LoadAudioTypes(p);
    return true;
}

// A plug-in may make types it does not offer for configuration (a controller's companions named
// in a stored house): the first plug-in that makes one from a definition of the type serves it,
// in the category its number gives. made is the component it made.
std::map<int, CSystem::CComponentType>::iterator CSystem::FindUnlistedType(int typeId, const std::string& name,
                                                                           CSystemComponent*& made) {
    // Plug-ins are asked in load order. A refusal frees the trial definition with its unique_ptr;
    // on success it is released into the table, which keeps it as long as a listed one. The
    // category is the type number without its last three digits: 15012 / 1000 gives 15. Later
    // entries of the same type are then found in the table directly.
    for (const auto& plugIn : m_plugIns) {
        auto def = std::make_unique<CSystemComponentDef>(typeId, CQMString(name.c_str()), CQMString(""), 0, 0);
        made = plugIn->CreateSystemComponent(def.get());
        if (made) return m_componentTypes.emplace(typeId, CComponentType{def.release(), plugIn.get(), typeId / 1000}).first;
    }
    return m_componentTypes.end();
}

CSystemComponent* CSystem::MakeComponent(const CComponentType& type) {
    // No plug-in in the entry marks the core's own type, registered by the constructor. The caller
    // owns the result, which can be null when the plug-in declines.
    if (!type.pPlugIn) return new CRecordingAudioSystem(type.pDef);
    return type.pPlugIn->CreateSystemComponent(type.pDef);
}

// Null for a type not in the table. The definition stays the table's property, so a caller must
// not delete it.
CSystemComponentDef* CSystem::ComponentDef(int typeId) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto found = m_componentTypes.find(typeId);
    return found == m_componentTypes.end() ? nullptr : found->second.pDef;
}

CDeviceInterfaceDef* CSystem::InterfaceDef(int interfaceId) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto found = m_interfaceTypes.find(interfaceId);
    return found == m_interfaceTypes.end() ? nullptr : found->second.pDef;
}

// Gives the link a bridge for the kind of port the house names, or returns null and leaves the
// link without one when none is named. m_bridges owns the bridge; the link and the caller get
// plain pointers. Attach passes 0 as the interface type for a component's own port.
CBridge* CSystem::MakeBridge(int interfaceType, CDeviceInterface* link, const CHousePort& port) {
    // Ids start at 1, because a bridge id of 0 stands for unattached in ClientsOf and
    // AddedComponents.
    const int id = static_cast<int>(m_bridges.size()) + 1;
    std::unique_ptr<CBridge> bridge;
    if (port.serial) bridge = std::make_unique<CSerialBridge>(id, interfaceType, link, *port.serial);
    if (port.tcp) bridge = std::make_unique<CNetworkBridge>(id, interfaceType, link, *port.tcp);
    if (port.udp) bridge = std::make_unique<CDatagramBridge>(id, interfaceType, link, *port.udp);
    if (!bridge) return nullptr;
    link->SetBridge(bridge.get());
    m_bridges.push_back(std::move(bridge));
    return m_bridges.back().get();
}

void CSystem::BuildLinks(const CHouse& house, const CHouseData& saved,
                         std::map<std::string, CDeviceInterface*>* links) {
    for (const CHouseLink& entry : house.links) {
        // A link left out here or below gets no entry in the name map, so the components that name
        // it reach Attach with a null link and are still built, only unattached.
        auto type = m_interfaceTypes.find(entry.interfaceId);
        if (type == m_interfaceTypes.end()) {
            Report("line %d: no plug-in serves interface %d; link \"%s\" left out", entry.line, entry.interfaceId,
                   entry.name.c_str());
            continue;
        }
        CDeviceInterface* link = type->second.pPlugIn->CreateDeviceInterface(type->second.pDef);
        if (!link) {
            Report("line %d: interface %d was not created; link \"%s\" left out", entry.line, entry.interfaceId,
                   entry.name.c_str());
            continue;
        }
        // Ownership is taken at once, before anything else is done with the link; the plain
        // pointer goes on being used below and in the name map.
        m_links.push_back({entry.name, std::unique_ptr<CDeviceInterface>(link)});
        link->SetTraceOn(entry.trace.value_or(house.trace));
        MakeBridge(entry.interfaceId, link, entry.port);
        if (entry.peer) {
            auto listener = std::make_unique<CPeerListener>(link, *entry.peer);
            // A listener is kept only when its port could be opened. The link itself stays in use
            // either way.
            if (listener->Listening()) m_peerListeners.push_back(std::move(listener));
            else Report("line %d: link \"%s\" cannot listen for peers on %s port %d; it takes none", entry.line, entry.name.c_str(),
                        entry.peer->host.c_str(), entry.peer->port);
        }
        CQMFile* data = saved.FindLink(entry.interfaceId, entry.name);
        if (data && !link->ReadClientData(data, saved.Version()))
            Report("line %d: the saved data of link \"%s\" could not be read", entry.line, entry.name.c_str());
        // Applied after the saved data, so a value written in the house file replaces the one the
        // link had stored.
        ApplyHouseSettings(link, "link", entry.name, entry.settings);
        (*links)[entry.name] = link;
    }
}

// Connects a component to its link, its own socket or its own port, and then gives it its address
// on the line. BuildHouse must have set the component's ID before, since the link is asked about
// that ID as well as the type.
void CSystem::Attach(CSystemComponent* component, const CHouseComponent& entry, CDeviceInterface* link) {
    auto* client = dynamic_cast<CBridgeClient*>(component);
    if (link) {
        // Three things must hold: the component can use a bridge at all, the link takes its type,
        // and the link takes this particular ID. If one fails, the return also skips the port and
        // the address.
        if (!client || !link->CanAccept(entry.typeId) || !link->CanAccept(entry.typeId, component->ID())) {
            Report("line %d: link \"%s\" does not take component \"%s\" (type %d); it stays unattached",
                   entry.line, entry.link.c_str(), entry.name.c_str(), entry.typeId);
            return;
        }
        client->SetBridge(link->CommThread());
    }
    auto* device = dynamic_cast<CNetworkDevice*>(component);
    if (device && entry.port.tcp && !dynamic_cast<CDeviceInterface*>(component)) {
        // A device that keeps its own socket: the house names where it sits.
        device->SetHouseAddress(entry.port.tcp->host, entry.port.tcp->port);
    } else if (entry.port.serial || entry.port.tcp) {
        // A component with a port of its own is itself a device interface, so it gets a bridge
        // just as a link does, and DeleteComponent later finds that bridge through it.
        auto* port = dynamic_cast<CDeviceInterface*>(component);
        if (!port) {
            Report("line %d: component \"%s\" has no port of its own; its port is not opened", entry.line,
                   entry.name.c_str());
            return;
        }
        MakeBridge(0, port, entry.port);
    }
    if (client) client->SetDeviceNetID(entry.address);
}

// The MP3 file the house gives a player to play.
void CSystem::ApplyHousePlay(CSystemComponent* component, const CHouseComponent& entry) {
    if (entry.play.empty()) return;
    if (auto* player = dynamic_cast<CAudioSystem*>(component))
        player->MP3Source().SetFeedFile(entry.play);
    else
        Report("line %d: component \"%s\" plays no file; its \"play\" is left out", entry.line, entry.name.c_str());
}

// The house's settings for a link or component; one it refuses is reported with its line, and a
// secret's text is shown nowhere. Only a setting of the object's table shows its text: one the
// object keeps itself (a code, a community) may be a secret the table does not know of.
template <typename Object>
void CSystem::ApplyHouseSettings(Object* object, const char* what, const std::string& name,
                                 const std::vector<CHouseSetting>& settings) {
    for (const CHouseSetting& setting : settings) {
        if (object->SetSetting(setting.name, setting.text)) {
            const std::string shown = object->Settings().Declared(setting.name)
                                          ? CSettingTable::Shown(setting.name, setting.text)
                                          : std::string("(kept by the driver)");
            Report("line %d: %s \"%s\" takes setting \"%s\" = %s", setting.line, what, name.c_str(), setting.name.c_str(),
                   shown.c_str());
            // The setting is now part of the object's state, so the data is marked for the next
            // save.
            NotifyWrite();
            continue;
        }
        Report("line %d: %s \"%s\" takes no setting \"%s\" of that form; it is left out", setting.line, what,
               name.c_str(), setting.name.c_str());
    }
}

void CSystem::AttachHouseServices(CSystemComponent* component, const CHouseComponent& entry, const CHouseData& saved) {
    if (entry.services.empty()) return;
    auto* player = dynamic_cast<CAudioSystem*>(component);
    if (!player) {
        Report("line %d: component \"%s\" is no player; its services are left out", entry.line, entry.name.c_str());
        return;
    }
    for (const CHouseService& listed : entry.services) {
        std::unique_ptr<CAudioService> service(CreateAudioService(listed.id, player));
        if (!service) {
            Report("line %d: no plug-in serves the audio service %d; it is left out", listed.line, listed.id);
            continue;
        }
        if (!listed.name.empty()) service->SetName(CQMString(listed.name.c_str()));
        // The name comes from the house's entry if it has one, else from what the service already
        // carries, and as a last resort from the type name in the matching definition.
        if (service->Name().IsEmpty())
            for (CSystemComponentDef* def : AudioServices())
                if (def->TypeID() == listed.id) service->SetName(def->TypeName());
        service->SetAttachedID(CIDServer::NewID());
        ApplyHouseSettings(service.get(), "service", entry.name, listed.settings);
        CQMFile* data = saved.FindService(entry.name, service->ID());
        if (data && !service->Read(data, saved.Version()))
            Report("line %d: the saved data of service %d of \"%s\" could not be read; it starts without it", listed.line,
                   service->ID(), entry.name.c_str());
        // The player is handed a plain pointer while the ownership goes to m_services below, so
        // the service must stay there for as long as the player uses it.
        player->AttachService(service.get());
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_services.push_back(std::move(service));
    }
}

// The sub-devices the house file lists for a lighting controller; one it holds by that name
// already (from its saved data) is kept as it is.
void CSystem::AddHouseDevices(CSystemComponent* component, const CHouseComponent& entry) {
    if (entry.devices.empty()) return;
    auto* controller = dynamic_cast<CLightDeviceCtlr*>(component);
    if (!controller) {
        Report("line %d: component \"%s\" is no lighting controller; its devices are left out", entry.line,
               entry.name.c_str());
        return;
    }
    for (const CHouseDevice& listed : entry.devices) {
        const CQMString name(listed.name.c_str());
        // 0 stands for no area given. The two cases below treat it differently: a known device
        // keeps the area it has, while a new one is set to 0.
        const int area = listed.area.empty() ? 0 : CSystemLayout::AreaNamed(CQMString(listed.area.c_str()))->ID();
        // Matching is by name alone, so the listed type and address are not applied to a device
        // the controller already holds. This keeps a restart from adding the same device twice.
        if (CLightingDevice* known = controller->SubDeviceByName(name)) {
            if (area) known->SetAreaID(area);
            continue;
        }
        CLightingDevice* device = controller->AddNewSubDevice(listed.typeId, name, 0);
        if (!device) {
            Report("line %d: device type %d was not created; device \"%s\" left out", listed.line, listed.typeId,
                   listed.name.c_str());
            continue;
        }
        device->SetAreaID(area);
        if (!listed.address.empty() && !device->DeviceID(CQMString(listed.address.c_str())))
            Report("line %d: device \"%s\" does not take the address \"%s\"", listed.line, listed.name.c_str(),
                   listed.address.c_str());
        NotifyWrite();
    }
}

CSystemComponent* CSystem::BuildComponent(const CHouse& house, const CHouseComponent& entry) {
    CSystemComponent* component = nullptr;
    auto type = m_componentTypes.find(entry.typeId);
    // When a plug-in recognises the type, this call has already made the component, and the null
    // test further down keeps a second one from being created.
    if (type == m_componentTypes.end()) type = FindUnlistedType(entry.typeId, entry.name, component);
    if (type == m_componentTypes.end()) {
        Report("line %d: no plug-in serves type %d; component \"%s\" left out", entry.line, entry.typeId,
               entry.name.c_str());
        return nullptr;
    }
    if (!component) component = MakeComponent(type->second);
    if (!component) {
        Report("line %d: type %d was not created; component \"%s\" left out", entry.line, entry.typeId,
               entry.name.c_str());
        return nullptr;
    }
    // From here m_components owns the component. BuildHouse relies on this entry being the last
    // one right after the call, when it sets the marks through back().
    m_components.push_back({std::unique_ptr<CSystemComponent>(component), type->second.category});
    component->SetName(CQMString(entry.name.c_str()));
    ApplyTrace(component, entry.trace.value_or(house.trace));
    return component;
}

// Returns a copy of the house with the components added at run time put back. They are appended
// behind the listed ones, and BuildHouse tells the two kinds apart by that position alone.
CHouse CSystem::WithAddedComponents(const CHouse& house, const CHouseData& saved) {
    CHouse full = house;
    for (const CAddedComponent& added : saved.Added()) {
        const auto same = [&](const CHouseComponent& entry) {
            return entry.typeId == added.typeId && entry.name == added.name;
        };
        const auto link = [&](const CHouseLink& entry) { return entry.name == added.link; };
        // An added component that has since been written into the house file, with the same type
        // and name, is built from the file's entry only. As the list being filled is the one
        // searched, a repeated saved entry is dropped too.
        if (std::any_of(full.components.begin(), full.components.end(), same)) continue;
        // An empty link name is allowed: it belongs to a component adopted from a device search,
        // which comes back without a link.
        if (!added.link.empty() && std::none_of(full.links.begin(), full.links.end(), link)) {
            Report("added component \"%s\" was on link \"%s\", which the house no longer has; it is left out",
                   added.name.c_str(), added.link.c_str());
            continue;
        }
        CHouseComponent entry;
        entry.name = added.name;
        entry.typeId = added.typeId;
        entry.link = added.link;
        entry.address = added.address;
        full.components.push_back(entry);
    }
    return full;
}

bool CSystem::BuildHouse(const CHouse& listed) {
    // Held for the whole build. The lock is recursive because methods called below, such as
    // Components and NotifyWrite, take it again on the same thread.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CTraceServer::Instance().SetEchoToStderr(listed.traceToStderr);
    CTraceServer::Instance().SetDefaultTraceOn(listed.trace);
    CServerHost::SetAddress(listed.address);
    std::map<std::string, CDeviceInterface*> links;
    CHouseData saved;
    saved.Read();
    // Before any new id is handed out, so that none repeats a saved one.
    CQMFile* lighting = saved.FindLighting();
    if (lighting && !CLightingServer::ReadSaved(lighting))
        Report("the saved lighting record is damaged; the house file's scenes and schedules are used as written");
    CQMFile* tuners = saved.FindTuners();
    if (tuners && !CTunerServer::ReadData(tuners)) Report("the saved tuner favourites are damaged; they are left out");
    const CHouse house = WithAddedComponents(listed, saved);
    const std::size_t nListed = listed.components.size();
    // Links come before components, since Attach needs the finished link and its bridge.
    BuildLinks(house, saved, &links);
    CQMFile* shares = saved.FindShares();
    if (shares && !CAudioServer::Instance()->ReadShares(shares)) Report("the saved audio shares are damaged; the rest are left out");
    std::vector<CSystemComponent*> fresh, reset;
    std::vector<std::pair<CSystemComponent*, const CHouseComponent*>> placed;
    for (const CHouseComponent& entry : house.components) {
        CSystemComponent* component = BuildComponent(house, entry);
        if (!component) continue;
        // The entry's place in the vector tells where it came from. With 5 listed components and 2
        // saved ones appended, the places 5 and 6 are marked as added, so that SaveData records
        // them again.
        if (static_cast<std::size_t>(&entry - house.components.data()) >= nListed) {
            m_components.back().added = true;
            // One saved without a link was adopted from the device search.
            m_components.back().adopted = entry.link.empty();
        }
        placed.emplace_back(component, &entry);
        if (entry.reset) reset.push_back(component);
        int id = 0;
        // Saved under the type the component took (the same as the house's unless its driver changed it).
        CQMFile* data = saved.Find(component->ComponentType(), entry.name, &id);
        // A component with saved data gets its old ID back, so what refers to it by ID still fits
        // after a restart; otherwise it gets a new one. This has to come before Attach, which
        // shows the ID to the link.
        component->SetID(data ? id : CIDServer::NewID());
        CIDServer::Reserve(component->ID());
        auto link = links.find(entry.link);
        Attach(component, entry, link == links.end() ? nullptr : link->second);
        // A component that read its data is not installed again. One without data, or with data it
        // cannot read, goes on the fresh list.
        if (data && component->ReadData(data, saved.Version())) continue;
        if (data) Report("line %d: the saved data of \"%s\" could not be read; it is installed anew", entry.line,
                         entry.name.c_str());
        fresh.push_back(component);
    }
    // Installed only after the loop, when all the house's components are in the list and an
    // Install that looks for another one can find it.
    for (CSystemComponent* component : fresh) component->Install();
    // The house has the last word on the sources, over what the saved data held.
    for (const auto& [component, entry] : placed) {
        ApplyHouseSources(component, *entry);
        ApplyHousePlay(component, *entry);
        ApplyHouseSettings(component, "component", entry->name, entry->settings);
        AttachHouseServices(component, *entry, saved);
        if (!entry->area.empty()) component->SetAreaID(CSystemLayout::AreaNamed(CQMString(entry->area.c_str()))->ID());
    }
    for (const CHouseComponent& entry : house.components)
        if (CSystemComponent* component = ComponentByName(entry.name)) {
            AddHouseDevices(component, entry);
            AddHousePoints(component, entry);
            AddHouseZones(component, entry);
            ApplyHouseConfig(component, entry);
        }
    for (const std::string& warning : house.warnings) Report("%s; it is left out", warning.c_str());
    CLightingServer::TakeHouse(house);
    CTunerServer::TakeHouse(house);
    CWeatherServer::TakeHouse(house);
    CTimeServer::SetTimeZone(house.timeZone);
    CHVACServer::TakeHouse(house);
    // Newly installed components have IDs and state that are not on disk yet; the mark has them
    // written by the next idle pass.
    if (!fresh.empty()) NotifyWrite();
    for (auto& link : m_links) link.pLink->OnInterfaceInit();
    // The components of the house; those they add meanwhile (a receiver's trigger outputs) are
    // initialised by the family that adds them.
    const std::vector<CSystemComponent*> built = Components();
    for (CSystemComponent* component : built) component->OnComponentInit();
    // A separate round after the one above, so that when the first OnPostSystemInit runs, each
    // component in built has had its OnComponentInit.
    for (CSystemComponent* component : built) component->OnPostSystemInit();
    for (const CHouseLink& entry : house.links)
        if (auto link = links.find(entry.name); entry.choice && link != links.end()) link->second->SetConfigDropList(*entry.choice);
    for (const auto& [component, entry] : placed)
        if (entry->choice) component->SetConfigDropList(*entry->choice);
    for (const CHouseLink& entry : house.links)
        if (auto link = links.find(entry.name); entry.reset && link != links.end()) link->second->Reset();
    // Resets come last, links before components, so they act on objects that are already attached,
    // configured and initialised.
    for (CSystemComponent* component : reset) component->Reset();
    // The house is remembered as listed, without the components put back from the saved data.
    RememberHouse(listed);
    // False means the house asked for something and got nothing. With 3 components listed and none
    // served the answer is false; with 1 of the 3 built it is true, as it is for a house that
    // lists neither links nor components.
    return !m_links.empty() || !m_components.empty() || (house.links.empty() && house.components.empty());
}

int CSystem::SaveData() {
    std::vector<CHouseData::CLink> links;
    std::vector<CSystemComponent*> components;
    std::vector<CAddedComponent> added;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // Cleared before the lists are taken, not after the writing: a change that arrives while
        // the data is being written sets the flag again and is saved by the next pass.
        m_bDirty = false;
        for (const CLinkEntry& entry : m_links) links.push_back({entry.name, entry.pLink.get()});
        components = Components();
        added = AddedComponents();
    }
    const std::vector<CAudioService*> services = AttachedServices();
    // Written outside the lock, as the idle pass runs the components: a component's writer takes
    // its own lock, which its link's thread holds while it asks the system (a remote looking up
    // its zone), so holding both here would deadlock the two.
    return CHouseData::Write(links, components, kDataVersion, added, services);
}

std::vector<CAudioService*> CSystem::AttachedServices() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<CAudioService*> services;
    for (auto& service : m_services) services.push_back(service.get());
    return services;
}

// Takes no lock itself, so the caller must hold m_lock while it walks the components and links, as
// SaveData does.
std::vector<CAddedComponent> CSystem::AddedComponents() {
    std::vector<CAddedComponent> added;
    for (const CComponentEntry& entry : m_components) {
        if (!entry.added) continue;
        auto* client = dynamic_cast<CBridgeClient*>(entry.pComponent.get());
        // A component adopted from the device search (no link of its own) comes back by its type
        // and name.
        if (entry.adopted) {
            // The empty link and address 0 make WithAddedComponents append an entry without a
            // link, from which BuildHouse sets the adopted mark again.
            added.push_back({entry.pComponent->ComponentType(), NarrowText(entry.pComponent->Name()), "", 0});
            continue;
        }
        // Bridge ids depend on the order in which bridges are made, so the record names the link
        // instead. A component with no bridge, or on one that belongs to none of the house's
        // links, gets no entry.
        if (!client || !client->BridgeID()) continue;
        for (const CLinkEntry& link : m_links)
            if (link.pLink->BridgeID() == client->BridgeID())
                added.push_back({entry.pComponent->ComponentType(), NarrowText(entry.pComponent->Name()), link.name,
                                 client->DeviceNetID()});
    }
    return added;
}

void CSystem::Start() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The bridges start first, so the links can talk by the time peers are listened to and the
    // components' own loops run. The argument false gives a loop that runs by itself;
    // StartStepping passes true.
    for (auto& bridge : m_bridges) bridge->Start();
    for (auto& listener : m_peerListeners) listener->Start();
    for (CGeneralCommThread* thread : OwnCommLoops()) thread->StartThread(false);
    m_bRunning = true;
    m_bStepping = false;
}

// The components whose comm loop runs with the house. A network link's Run goes on its bridge's
// thread, and a network component's worker starts with its first viewer.
std::vector<CGeneralCommThread*> CSystem::OwnCommLoops() {
    std::vector<CGeneralCommThread*> loops;
    for (CGeneralCommThread* thread : ComponentsOf<CGeneralCommThread>(-1))
        if (!dynamic_cast<CNetworkCommThread*>(thread)) loops.push_back(thread);
    return loops;
}

void CSystem::StartStepping() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The peer listeners are not started here: in this mode CommPass steps them on its caller's
    // thread, along with the bridges and the comm threads.
    for (auto& bridge : m_bridges) bridge->StartStepping();
    for (CGeneralCommThread* thread : OwnCommLoops()) thread->StartThread(true);
    m_bRunning = true;
    m_bStepping = true;
}

bool CSystem::IsStepping() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_bStepping;
}

bool CSystem::IsRunning() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_bRunning;
}

void CSystem::CommPass() {
    std::vector<CBridge*> bridges;
    std::vector<CPeerListener*> listeners;
    {
        // Only the pointers are collected under the lock. The work follows without it, as a
        // bridge's or listener's pass may call into the system and wait for another thread that
        // wants m_lock.
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        for (auto& bridge : m_bridges) bridges.push_back(bridge.get());
        for (auto& listener : m_peerListeners) listeners.push_back(listener.get());
    }
    for (CPeerListener* listener : listeners) listener->Step();
    for (CBridge* bridge : bridges) bridge->CommPass();
    // Goes over every comm thread, including the network ones that OwnCommLoops leaves out.
    for (CGeneralCommThread* thread : ComponentsOf<CGeneralCommThread>(-1)) thread->StepThread();
}

void CSystem::ComponentEnrolled(CSystemComponent* component) {
    std::optional<CHouseComponent> entry;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        const std::string name = NarrowText(component->Name());
        // There is no early exit, so the last listed entry with this name counts. It is copied
        // out, because the configuration is applied after the lock is released.
        for (const CHouseComponent& listed : m_house.enrolled)
            if (listed.name == name) entry = listed;
    }
    if (entry) ApplyHouseConfig(component, *entry);
}

void CSystem::IdlePass() {
    std::vector<CDeviceInterface*> links;
    std::vector<CSystemComponent*> components = Components();
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        for (auto& link : m_links) links.push_back(link.pLink.get());
    }
    // Links get their turn before the components that depend on them, followed by the players'
    // file sources, the services, the lighting and the thermostats.
    for (CDeviceInterface* link : links) link->OnInterfaceIdle();
    for (CSystemComponent* component : components) component->OnComponentIdle();
    for (CSystemComponent* component : components)
        if (auto* media = dynamic_cast<CAudioSystem*>(component)) media->MP3Source().OnIdle();
    for (CAudioService* service : AttachedServices()) service->OnIdle();
    CLightingServer::OnIdle();
    // The core runs the thermostats' schedules and holds itself.
    for (CSystemComponent* component : components)
        if (auto* thermostat = dynamic_cast<CHVACSystem*>(component)) thermostat->RunSchedule();
    // The flag is read after all the idle work, so a change made earlier in this same pass is
    // written at its end.
    bool dirty;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        dirty = m_bDirty;
    }
    if (dirty) SaveData();
}

void CSystem::Stop() {
    std::vector<CBridge*> bridges;
    std::vector<CAudioService*> services;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // A second call returns here, which lets the destructor call Stop whether or not the house
        // was stopped before.
        if (!m_bRunning) return;
        m_bRunning = false;
        for (auto& bridge : m_bridges) bridges.push_back(bridge.get());
        for (auto& service : m_services) services.push_back(service.get());
    }
    // No peer's line reaches a link that stopped.
    for (auto& listener : m_peerListeners) listener->Stop();
    // Done without the lock: a bridge's thread may be in a call that needs m_lock, and waiting for
    // its end while holding the lock could hang both. The components hear OnSystemStop only after
    // the bridges and comm threads were told to stop, and the join at the end waits for the
    // threads.
    for (CBridge* bridge : bridges) bridge->Stop();
    for (CGeneralCommThread* thread : ComponentsOf<CGeneralCommThread>(-1)) thread->StopThread();
    for (CSystemComponent* component : ComponentsOf<CSystemComponent>(-1)) component->OnSystemStop();
    for (CAudioService* service : services) service->StopService();
    QMJoinThreads();
}

// Only sets the flag, so it is cheap to call often. The writing is left to IdlePass or, at the
// latest, the destructor.
void CSystem::NotifyWrite() {
    CCallLog::Record("NotifyWrite()");
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_bDirty = true;
}

void CSystem::NotifyConfigChanged() { CCallLog::Record("NotifyConfigChanged()"); }
void CSystem::NotifyLayoutChanged() { CCallLog::Record("NotifyLayoutChanged()"); }
void CSystem::NotifyInterfaceChanged() {
    CCallLog::Record("NotifyInterfaceChanged()");
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    ++m_nInterfaceChanges;
}

// Collects the components that are of class T and, unless category is negative, filed under that
// category. The list keeps the order of m_components and holds plain pointers; the lock is
// released on return, so it does not keep the components alive.
template <typename T>
std::vector<T*> CSystem::ComponentsOf(int category) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<T*> found;
    for (auto& entry : m_components)
        if (category < 0 || entry.category == category)
            if (T* object = dynamic_cast<T*>(entry.pComponent.get())) found.push_back(object);
    return found;
}

namespace {
template <typename T>
T* At(const std::vector<T*>& list, int i) {
    // An index outside the list gives null, so callers may count upwards until they get it.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}
template <typename T>
T* WithID(const std::vector<T*>& list, int id) {
    for (T* item : list)
        if (item->ID() == id) return item;
    return nullptr;
}
}  // namespace

// The counts and indexed getters below build a fresh list at each call, and an index is a place
// among the components of that class only. After one of 3 players is deleted, AudioSystem(2) gives
// null and those behind the deleted one have moved down by one.
int CSystem::NAudio() { return static_cast<int>(ComponentsOf<CAudioSystem>().size()); }
CAudioSystem* CSystem::AudioSystem(int i) { return At(ComponentsOf<CAudioSystem>(), i); }
int CSystem::NAudioZoneCtlr() { return static_cast<int>(ComponentsOf<CAudioZoneCtlr>().size()); }
CAudioZoneCtlr* CSystem::AudioZoneCtlr(int i) { return At(ComponentsOf<CAudioZoneCtlr>(), i); }
CAudioZoneCtlr* CSystem::AudioZoneCtlrByID(int id) { return WithID(ComponentsOf<CAudioZoneCtlr>(), id); }
CAudioTuner* CSystem::AudioTunerByID(int id) { return WithID(ComponentsOf<CAudioTuner>(), id); }
CAudioKeypad* CSystem::AudioKeypadByID(int id) { return WithID(ComponentsOf<CAudioKeypad>(), id); }
CDVDPlayer* CSystem::DVDPlayerByID(int id) { return WithID(ComponentsOf<CDVDPlayer>(), id); }
CDisplay* CSystem::DisplayByID(int id) { return WithID(ComponentsOf<CDisplay>(), id); }
int CSystem::NAudioTuner() { return static_cast<int>(ComponentsOf<CAudioTuner>().size()); }
CAudioTuner* CSystem::AudioTuner(int i) { return At(ComponentsOf<CAudioTuner>(), i); }
int CSystem::NGenInputs() { return static_cast<int>(ComponentsOf<CInputController>().size()); }
CInputController* CSystem::InputController(int i) { return At(ComponentsOf<CInputController>(), i); }
// The IR senders are the components of category 15.
int CSystem::NIRSenders() { return static_cast<int>(ComponentsOf<CSystemComponent>(kIRSenderCategory).size()); }
// Chosen by category and not by class, so the result is a plain system component.
CSystemComponent* CSystem::IRSender(int i) { return At(ComponentsOf<CSystemComponent>(kIRSenderCategory), i); }
int CSystem::NGenOutputs() { return static_cast<int>(ComponentsOf<COutputController>().size()); }
COutputController* CSystem::OutputController(int i) { return At(ComponentsOf<COutputController>(), i); }

int CSystem::NLightDeviceCtlr() { return static_cast<int>(ComponentsOf<CLightDeviceCtlr>().size()); }
CLightDeviceCtlr* CSystem::LightDeviceCtlr(int i) { return At(ComponentsOf<CLightDeviceCtlr>(), i); }
CLightDeviceCtlr* CSystem::LightDeviceCtlrByID(int id) { return WithID(ComponentsOf<CLightDeviceCtlr>(), id); }
CSecuritySystem* CSystem::SecuritySystemByID(int id) { return WithID(ComponentsOf<CSecuritySystem>(), id); }
CVideoController* CSystem::VideoControllerByID(int id) { return WithID(ComponentsOf<CVideoController>(), id); }
std::vector<CSecuritySystem*> CSystem::SecuritySystems() { return ComponentsOf<CSecuritySystem>(); }

int CSystem::Mode() { return CHouseModes::Current(); }

bool CSystem::SetMode(int mode, CServerClient*) {
    if (!CHouseModes::Select(mode)) return false;
    Report("house modes: the house is put in mode %d", mode);
    return true;
}

CSystemFamily* CSystem::FamilyByFamily(int category) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The family is made at the first request for its category and kept, so later calls give the
    // same object and the result is never null. The map owns it.
    auto& family = m_families[category];
    if (!family) family = std::make_unique<CSystemFamily>(category);
    return family.get();
}

void CSystem::BroadcastConfigUpdate(int percent, const CQMString& text, int state) {
    CCallLog::Record("BroadcastConfigUpdate(%d, %s, %d)", percent, NarrowText(text).c_str(), state);
}

void CSystem::BroadcastConfigPopup(const CQMString& text) { CCallLog::Record("BroadcastConfigPopup(%s)", NarrowText(text).c_str()); }

CSystemComponent* CSystem::ComponentByID(int id) { return WithID(ComponentsOf<CSystemComponent>(), id); }

CSystemComponent* CSystem::ComponentByName(const std::string& name) {
    // Names are compared in their narrow form, the form used by the house file, and the first
    // match in building order is returned.
    for (CSystemComponent* component : Components())
        if (NarrowText(component->Name()) == name) return component;
    return nullptr;
}

std::vector<CSystemComponent*> CSystem::Components() { return ComponentsOf<CSystemComponent>(); }

int CSystem::ComponentCategory(const CSystemComponent* component) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (auto& entry : m_components)
        if (entry.pComponent.get() == component) return entry.category;
    // -1 means the component is not in the list. ComponentsOf reads a negative category as all of
    // them, so this value must not be passed on to it as a filter.
    return -1;
}

CBridge* CSystem::BridgeByID(int id) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (auto& bridge : m_bridges)
        if (bridge->BridgeID() == id) return bridge.get();
    return nullptr;
}

int CSystem::NBridges() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return static_cast<int>(m_bridges.size());
}

CBridge* CSystem::Bridge(int i) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return i >= 0 && i < static_cast<int>(m_bridges.size()) ? m_bridges[static_cast<std::size_t>(i)].get() : nullptr;
}

CDeviceInterface* CSystem::LinkByName(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (auto& link : m_links)
        if (link.name == name) return link.pLink.get();
    return nullptr;
}

std::vector<CBridgeClient*> CSystem::ClientsOf(int bridgeId, const CBridgeClient* except) {
    std::vector<CBridgeClient*> clients;
    // Components without a bridge report 0 too, so without this test they would be returned as if
    // they shared one line.
    if (bridgeId == 0) return clients;
    for (CBridgeClient* client : ComponentsOf<CBridgeClient>())
        if (client != except && client->BridgeID() == bridgeId) clients.push_back(client);
    return clients;
}

// Makes a component at run time from a type already in the table; unlike BuildComponent it does
// not ask the plug-ins about an unlisted one. The result is owned by the system but not yet
// installed, which is left to the caller, as in AdoptDevice.
CSystemComponent* CSystem::CreateComponent(int typeId, const CQMString& name) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto type = m_componentTypes.find(typeId);
    if (type == m_componentTypes.end()) return nullptr;
    CSystemComponent* component = MakeComponent(type->second);
    if (!component) return nullptr;
    component->SetName(name);
    component->SetID(CIDServer::NewID());
    ApplyTrace(component, CTraceServer::Instance().DefaultTraceOn());
    AddComponent(component, type->second.category);
    // The last entry is still the one just added, because the lock has been held since the start
    // of the method.
    m_components.back().added = true;
    return component;
}

void CSystem::AddComponent(CSystemComponent* component, int category) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // An ID of 0 counts as none given yet. An ID the component brought along is kept and reserved.
    if (component->ID() == 0) component->SetID(CIDServer::NewID());
    CIDServer::Reserve(component->ID());
    m_components.push_back({std::unique_ptr<CSystemComponent>(component), category});
}

std::vector<CDeviceConfig> CSystem::SearchNewDevices(int typeId) {
    std::vector<CDeviceConfig> found;
    CSystemComponent* searcher = nullptr;
    // A component already in the house does the search if there is one of this type, the last in
    // the list where there are several.
    for (CSystemComponent* component : Components())
        if (component->ComponentType() == typeId) searcher = component;
    std::unique_ptr<CSystemComponent> made;
    if (!searcher) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        auto type = m_componentTypes.find(typeId);
        if (type == m_componentTypes.end()) return found;
        // Otherwise a temporary component searches. It gets no ID, is not entered in the list and
        // is freed by made when the method returns.
        made.reset(MakeComponent(type->second));
        searcher = made.get();
    }
    // The search takes its time on the caller's thread, with the system unlocked.
    if (searcher) searcher->FindNewDevices(found);
    return found;
}

CSystemComponent* CSystem::AdoptDevice(const CDeviceConfig& device) {
    CSystemComponent* component = CreateComponent(device.type, device.name);
    if (!component) return nullptr;
    // A device that cannot be loaded must not stay behind as an empty component. DeleteComponent
    // takes it out of the list and frees it, so the pointer is not to be used afterwards.
    if (!component->LoadFrom(device)) {
        DeleteComponent(component);
        return nullptr;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // CreateComponent has set only the added mark. This second one makes AddedComponents save
        // the device by type and name even though it sits on no link.
        for (CComponentEntry& entry : m_components)
            if (entry.pComponent.get() == component) entry.adopted = true;
    }
    component->Install();
    NotifyWrite();
    NotifyConfigChanged();
    return component;
}

// Takes the component out of the list under the lock and frees it after the release, so its
// destructor does not run with m_lock held by this method. A pointer that is not in the list is
// ignored.
void CSystem::DeleteComponent(CSystemComponent* component) {
    // The order of these two declarations counts: locals are destroyed in reverse, so the bridge
    // goes first, while the component it points to still exists.
    std::unique_ptr<CSystemComponent> owned;
    std::unique_ptr<CBridge> ownPort;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        auto found = std::find_if(m_components.begin(), m_components.end(),
                                  [&](const CComponentEntry& e) { return e.pComponent.get() == component; });
        if (found == m_components.end()) return;
        owned = std::move(found->pComponent);
        m_components.erase(found);
        m_bDirty = true;
        // Finds the bridge Attach made for a component with its own port. A component on a shared
        // link leaves that link's bridge in place for the others.
        auto port = std::find_if(m_bridges.begin(), m_bridges.end(), [&](const std::unique_ptr<CBridge>& b) {
            return b->DeviceInterface() == dynamic_cast<CDeviceInterface*>(component);
        });
        if (port != m_bridges.end()) {
            ownPort = std::move(*port);
            m_bridges.erase(port);
        }
    }
    // Stopped before both objects are freed, and outside the lock, as the bridge's thread may be
    // waiting for it.
    if (ownPort) ownPort->Stop();
}
