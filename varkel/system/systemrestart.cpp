// The system's restart: the drivers' request, and the house freed with what the process keeps of
// it, so that it can be built again.
#include "varkel/system/system.h"

#include <algorithm>

#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/tablayoutmanager.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/house/systemfamily.h"
#include "varkel/house/systemlayout.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/links/bridge.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/peerlistener.h"
#include "varkel/runtime/calllog.h"

namespace {

// What the process keeps of a house besides its scenes and areas, as a fresh process has it.
void ClearRegistries() {
    CEventServer::Clear();
    CIDServer::Reset();
    CTabLayoutManager::Instance().Clear();
    CTunerServer::Clear();
    CAudioServer::Instance()->ClearInterfaces();
}

}  // namespace

void CSystem::OnSystemExit(int code) {
    CCallLog::Record("OnSystemExit(%d)", code);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_bExitRequested = true;
}

void CSystem::OnSystemInit() {
    CCallLog::Record("OnSystemInit()");
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Without an exit before it the house runs already.
    m_bRestartRequested = m_bExitRequested;
}

bool CSystem::RestartRequested() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_bRestartRequested;
}

void CSystem::ExitHouse() {
    Stop();
    SaveData();
    FreeHouse();
    ClearRegistries();
}

// Links last: their clients go first. Taken out under the lock and freed outside it, so that a
// destructor that asks the system finds the house already gone; the scenes and areas with them.
void CSystem::FreeHouse() {
    std::vector<std::unique_ptr<CPeerListener>> listeners;
    std::vector<std::unique_ptr<CBridge>> bridges;
    std::vector<CComponentEntry> components;
    std::vector<std::unique_ptr<CAudioService>> services;
    std::vector<CLinkEntry> links;
    std::map<int, std::unique_ptr<CSystemFamily>> families;
    // Before the links they may point at.
    CAudioServer::Instance()->FreeShares();
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        listeners.swap(m_peerListeners);
        bridges.swap(m_bridges);
        components.swap(m_components);
        services.swap(m_services);
        links.swap(m_links);
        families.swap(m_families);
        m_bExitRequested = m_bRestartRequested = false;
    }
    listeners.clear();
    bridges.clear();
    // Before their players, which they play through; detached first so no watcher sees them.
    for (auto& service : services)
        if (service->AudioSystem()) service->AudioSystem()->DetachService(service.get());
    services.clear();
    components.clear();
    links.clear();
    CLightingServer::Clear();
    CSystemLayout::Clear();
}

void CSystem::RememberHouse(const CHouse& house) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_house = house;
    for (CHouseLink& link : m_house.links) link.reset = false;
    for (CHouseComponent& component : m_house.components) component.reset = false;
    ++m_nBuilds;
}

CHouse CSystem::House() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_house;
}

int CSystem::ConfigVersion() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return std::max(m_nBuilds, 1) + m_nInterfaceChanges;
}
