#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "varkel/house/deviceconfig.h"
#include "varkel/house/house.h"

class CAudioFile;
class CAudioKeypad;
class CDVDPlayer;
class CDisplay;
class CAudioService;
class CAudioShare;
class CAudioSystem;
class CAudioTuner;
class CAudioZoneCtlr;
class CBridge;
class CBridgeClient;
class CDeviceInterface;
class CGeneralCommThread;
class CHVACSystem;
class CVideoController;
class CDeviceInterfaceDef;
class CHouseData;
struct CAddedComponent;
class CInputController;
class CLightDeviceCtlr;
class COutputController;
class CPeerListener;
class CPlugIn;
class CSecuritySystem;
class CSystemComponent;
class CSystemComponentDef;
class CServerClient;
class CSystemFamily;
struct QMT_TRACK;

// The controller core as the drivers see it: the loaded plug-ins and their types, the house's
// links and components, the idle loop and the comm threads. One system exists at a time
// (Instance). Real mode runs the links on threads; step mode lets a test run comm and idle passes
// itself while it advances the fake clock.
class CSystem {
public:
    // The version of the data the components write and read: the newest record form any of them
    // knows, so none saves an older, poorer one.
    static constexpr int kDataVersion = 363;
    // The categories the core asks every plug-in for.
    static const std::vector<int>& Categories();
    static constexpr const char* kTraceFile = "trace.log";

    CSystem();
    ~CSystem();
    CSystem(const CSystem&) = delete;
    CSystem& operator=(const CSystem&) = delete;

    static CSystem* Instance();
    // The core's own report: a line of the trace log and of the debug output.
    static void Report(const char* format, ...);

    // Plug-ins: every .so of a folder, or one file. A file that fails is reported and skipped.
    // Every plug-in of the folder, then the codec modules of its "codecs" folder; the plug-ins loaded.
    int LoadPlugIns(const std::string& folder);
    bool LoadPlugIn(const std::string& path);
    CSystemComponentDef* ComponentDef(int typeId) const;
    CDeviceInterfaceDef* InterfaceDef(int interfaceId) const;

    // Creates the house's links and components, reads their saved data (a component without
    // data is installed) and runs their initialisation. Items no plug-in serves are reported and
    // left out; false only when nothing could be built.
    bool BuildHouse(const CHouse& house);
    // Writes every component's data to the data file, atomically; nonzero on success.
    int SaveData();
    // The house as it was last built, its resets done: what a restart builds again.
    CHouse House();
    // The configuration version the panels are told: 1, and one more at each build of the house
    // after the first and at each change of a driver's interface, so that a panel that knew the
    // house before rebuilds its pages.
    int ConfigVersion();

    void Start();
    void StartStepping();
    // The links run in step mode: threads the drivers start step with them.
    bool IsStepping();
    // Started (in either mode) and not yet stopped: the drivers' own servers serve only then.
    bool IsRunning();
    // Step mode: one pass of every link's comm work; one idle pass.
    void CommPass();
    void IdlePass();
    // A component joined the house by itself (a remote or keypad its link enrolled): the record the
    // house file gives its name goes to it now, before it shows anything, as the configuration
    // client's message would.
    void ComponentEnrolled(CSystemComponent* component);
    // Ends the link threads and every thread the drivers started.
    void Stop();

    // A driver's restart of the system, OnSystemExit then OnSystemInit (a search added
    // components that bind to its link as the house is built). The driver asks in a step of its
    // own, which the restart frees, so the two only ask: the owner of the idle loop carries the
    // restart out between passes, with ExitHouse and the house built and started again.
    void OnSystemExit(int code);
    void OnSystemInit();
    bool RestartRequested();
    // Stops the links, saves the data and frees the house's links and components, with what the
    // process keeps of them (events, ids, tab layouts, scenes, areas, tuner lists): the house can
    // be built again as at a fresh start.
    void ExitHouse();

    // Services the drivers call.
    void NotifyWrite();
    // A driver added or changed components (zones or sources came or went: the panels reload
    // them), the layouts built from them, or their interface.
    void NotifyConfigChanged();
    void NotifyLayoutChanged();
    void NotifyInterfaceChanged();
    // The media systems (players, media-server streams) in the order the house lists them.
    int NAudio();
    CAudioSystem* AudioSystem(int i);
    int NAudioZoneCtlr();
    CAudioZoneCtlr* AudioZoneCtlr(int i);
    CAudioZoneCtlr* AudioZoneCtlrByID(int id);
    CAudioTuner* AudioTunerByID(int id);
    CAudioKeypad* AudioKeypadByID(int id);
    CDVDPlayer* DVDPlayerByID(int id);
    CDisplay* DisplayByID(int id);
    int NAudioTuner();
    CAudioTuner* AudioTuner(int i);
    int NGenInputs();
    CInputController* InputController(int i);
    static constexpr int kIRSenderCategory = 15;
    int NIRSenders();
    CSystemComponent* IRSender(int i);
    int NGenOutputs();
    COutputController* OutputController(int i);
    int NLightDeviceCtlr();
    CLightDeviceCtlr* LightDeviceCtlr(int i);
    CLightDeviceCtlr* LightDeviceCtlrByID(int id);
    // The security system of that component id, or null.
    CSecuritySystem* SecuritySystemByID(int id);
    std::vector<CSecuritySystem*> SecuritySystems();
    CSystemFamily* FamilyByFamily(int category);
    // The climate components of the house.
    int NHVAC();
    // The climate system of that component id, or null.
    CHVACSystem* HVACSystemByID(int id);
    // The pan, tilt and zoom head of that component id, or null.
    CVideoController* VideoControllerByID(int id);
    // The modes the climate keeps a week map for: one, whatever modes the house names (CHouseModes),
    // so that a thermostat's saved schedules read back as they were written.
    int NSystemModes() { return 1; }
    // The house mode now in force (CHouseModes).
    int Mode();
    // Puts the house in the mode for a client (null: a driver); false for a mode it lacks.
    bool SetMode(int mode, CServerClient* client);
    void BroadcastConfigUpdate(int percent, const CQMString& text, int state);
    // A message the configuration clients show their user in a window of its own.
    void BroadcastConfigPopup(const CQMString& text);
    // The name this controller host goes by.
    static CQMString SystemName();

    // Lookups of the core and of tests.
    CSystemComponent* ComponentByID(int id);
    CSystemComponent* ComponentByName(const std::string& name);
    std::vector<CSystemComponent*> Components();
    int ComponentCategory(const CSystemComponent* component);
    CBridge* BridgeByID(int id);
    // The house's bridges in the order the house lists their links.
    int NBridges();
    CBridge* Bridge(int i);
    CDeviceInterface* LinkByName(const std::string& name);
    std::vector<CBridgeClient*> ClientsOf(int bridgeId, const CBridgeClient* except);

    // The media plug-ins' audio types. A share of a kind is made by the first plug-in that serves
    // it; a track's file by the plug-in that registered a file type whose bit its type word holds;
    // a service by the plug-in that lists its id, or else the first that makes it on request.
    CAudioShare* CreateAudioShare(int kind, const CQMString& name, CDeviceInterface* link);
    CAudioFile* CreateAudioFile(QMT_TRACK* track);
    CAudioService* CreateAudioService(int id, CAudioSystem* system);
    std::vector<CSystemComponentDef*> AudioFileTypes() const;
    std::vector<CSystemComponentDef*> AudioServices() const;

    // Components made at run time: created by the type's plug-in (null when none serves it),
    // then added; an added component belongs to the system.
    CSystemComponent* CreateComponent(int typeId, const CQMString& name);
    void AddComponent(CSystemComponent* component, int category);
    // The device search of a type: a component of that type (the house's, or one made for the
    // search) finds the new devices; adopting one adds a component that takes it, installed and
    // saved with the house (null when the type's plug-in made none or it refused the device).
    std::vector<CDeviceConfig> SearchNewDevices(int typeId);
    CSystemComponent* AdoptDevice(const CDeviceConfig& device);
    void DeleteComponent(CSystemComponent* component);

private:
    void LoadCodecs(const std::filesystem::path& folder);
    // A type of the core's own has no plug-in.
    struct CComponentType {
        CSystemComponentDef* pDef;
        CPlugIn* pPlugIn;
        int category;
    };
    static CSystemComponent* MakeComponent(const CComponentType& type);
    struct CInterfaceType {
        CDeviceInterfaceDef* pDef;
        CPlugIn* pPlugIn;
    };
    std::map<int, CComponentType>::iterator FindUnlistedType(int typeId, const std::string& name,
                                                             CSystemComponent*& made);
    struct CAudioType {
        std::unique_ptr<CSystemComponentDef> pDef;
        CPlugIn* pPlugIn;
    };
    void LoadAudioTypes(CPlugIn* plugIn);
    struct CLinkEntry {
        std::string name;
        std::unique_ptr<CDeviceInterface> pLink;
    };
    struct CComponentEntry {
        std::unique_ptr<CSystemComponent> pComponent;
        int category;
        // Added by a driver at run time rather than listed by the house.
        bool added = false;
        // Adopted from the device search: kept with the house though it has no link.
        bool adopted = false;
    };

    template <typename T>
    std::vector<T*> ComponentsOf(int category = -1);
    CBridge* MakeBridge(int interfaceType, CDeviceInterface* link, const CHousePort& port);
    void BuildLinks(const CHouse& house, const CHouseData& saved, std::map<std::string, CDeviceInterface*>* links);
    CSystemComponent* BuildComponent(const CHouse& house, const CHouseComponent& entry);
    void Attach(CSystemComponent* component, const CHouseComponent& entry, CDeviceInterface* link);
    void AddHouseDevices(CSystemComponent* component, const CHouseComponent& entry);
    // The house with the components drivers added before (on its links, or found on the network),
    // as saved.
    CHouse WithAddedComponents(const CHouse& house, const CHouseData& saved);
    std::vector<CAddedComponent> AddedComponents();
    // The services the house attached to its players.
    std::vector<CAudioService*> AttachedServices();
    std::vector<CGeneralCommThread*> OwnCommLoops();
    void ApplyHousePlay(CSystemComponent* component, const CHouseComponent& entry);
    // The audio services the house lists for a player, created, set and attached to it.
    void AttachHouseServices(CSystemComponent* component, const CHouseComponent& entry, const CHouseData& saved);
    // The settings the house gives a link or component, over its saved ones.
    template <typename Object>
    void ApplyHouseSettings(Object* object, const char* what, const std::string& name,
                            const std::vector<CHouseSetting>& settings);
    void FreeHouse();
    // Keeps the house as built for a restart, its resets done: they are the owner's, asked once.
    void RememberHouse(const CHouse& house);

    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<CPlugIn>> m_plugIns;
    std::map<int, CComponentType> m_componentTypes;
    std::map<int, CInterfaceType> m_interfaceTypes;
    std::vector<CAudioType> m_fileTypes;
    std::vector<CAudioType> m_serviceTypes;
    std::vector<CLinkEntry> m_links;
    std::vector<CComponentEntry> m_components;
    // The services attached to the players, freed before the players.
    std::vector<std::unique_ptr<CAudioService>> m_services;
    std::vector<std::unique_ptr<CBridge>> m_bridges;
    // The links' peer listeners the house configures.
    std::vector<std::unique_ptr<CPeerListener>> m_peerListeners;
    std::map<int, std::unique_ptr<CSystemFamily>> m_families;
    bool m_bDirty = false;
    bool m_bRunning = false;
    bool m_bStepping = false;
    CHouse m_house;
    int m_nBuilds = 0;
    int m_nInterfaceChanges = 0;
    bool m_bExitRequested = false;
    bool m_bRestartRequested = false;
};
