#include "varkel/startup/qmstartup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/clock.h"
#include "platform/programfolder.h"
#include "platform/rootfolder.h"
#include "platform/stopsignal.h"
#include "platform/threadmessage.h"
#include "varkel/house/house.h"
#include "varkel/runtime/idlewake.h"
#include "varkel/system/system.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/climateservice.h"
#include "varkel/panels/discservice.h"
#include "varkel/panels/houseservices.h"
#include "varkel/panels/keypadservice.h"
#include "varkel/panels/lightingservice.h"
#include "varkel/panels/panelanswers.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/panels/poolservice.h"
#include "varkel/panels/securityservice.h"
#include "varkel/panels/sourceservice.h"

namespace {

// The idle loop's pass when nothing wakes it sooner (CIdleWake); its drivers' idle steps count in
// hundreds of milliseconds and more.
constexpr std::uint32_t kIdlePassMs = 100;
constexpr std::uint32_t kAreYouAlive = 0x401;
std::unique_ptr<CSystem> g_pSystem;
// The services outlive the client server that calls them.
CAudioZoneService g_zoneService;
CSourceService g_sourceService{g_zoneService};
CClimateService g_climateService;
CLightingService g_lightingService;
CDiscService g_discService;
CKeypadService g_keypadService;
CSecurityService g_securityService;
CPoolService g_poolService;
std::unique_ptr<CHouseServices> g_pHouseServices;
std::unique_ptr<CClientServer> g_pClientServer;
CPanelFolder g_panelFolder;

// Installed, the drivers lie beside the gateway; in the build tree, beside its folder.
std::string DriversFolder() {
    const char* folder = std::getenv("QM_DRIVERS");
    if (folder && *folder) return folder;
    const std::filesystem::path installed = platform::ProgramFolder() / "DRIVERS";
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) return installed.string();
    return (platform::ProgramFolder().parent_path() / "DRIVERS").string();
}

// The watchdog asks the main thread whether it is alive and names its own thread for the answer.
void AnswerWatchdog(platform::ThreadMessageQueue& queue) {
    platform::ThreadMessage question;
    while (queue.Take(question))
        if (question.message == kAreYouAlive) platform::PostToThread(static_cast<int>(question.wParam), {kAreYouAlive, 0, 0});
}

}  // namespace

int QMStartup() {
    platform::InstallStopSignals();
    CHouse house;
    std::string error;
    const std::string path = (platform::RootFolder() / "house.json").string();
    g_pSystem = std::make_unique<CSystem>();
    if (!LoadHouse(path, &house, &error)) {
        std::fprintf(stderr, "gateway: %s\n", error.c_str());
        CSystem::Report("%s", error.c_str());
        g_pSystem.reset();
        return 0;
    }
    const std::string drivers = DriversFolder();
    int loaded = g_pSystem->LoadPlugIns(drivers);
    CSystem::Report("%d plug-ins loaded from %s", loaded, drivers.c_str());
    g_pSystem->BuildHouse(house);
    // Before the house runs, so its schedules start in the saved house mode.
    g_pHouseServices = std::make_unique<CHouseServices>(g_panelFolder);
    g_pHouseServices->Configure(house);
    g_pSystem->Start();
    // Without its port the controller still runs its house; panels cannot reach it until restarted.
    g_pClientServer = std::make_unique<CClientServer>();
    const CClientServer::Settings settings = CClientServer::ReadSettings();
    RegisterPanelAnswers(*g_pClientServer, g_panelFolder, settings.systemName);
    g_zoneService.SetKeypadService(&g_keypadService);
    g_zoneService.Register(*g_pClientServer);
    g_pClientServer->AddService(g_sourceService);
    g_pClientServer->AddService(g_climateService);
    g_pClientServer->AddService(g_discService);
    g_pClientServer->AddService(g_keypadService);
    g_pClientServer->AddService(g_securityService);
    g_poolService.Register(*g_pClientServer);
    g_lightingService.Register(*g_pClientServer);
    g_pHouseServices->Register(*g_pClientServer);
    g_pClientServer->Start(settings);
    CSystem::Report("started: %zu components", g_pSystem->Components().size());
    return 1;
}

int QMRun() {
    platform::ThreadMessageQueue queue;
    bool news = false;
    while (g_pSystem && !platform::StopRequested()) {
        AnswerWatchdog(queue);
        g_pSystem->IdlePass();
        // What came from the devices may change what the panels show without a push (a tuner's
        // text): the client server looks at once, not at its next quiet pass.
        if (news && g_pClientServer) g_pClientServer->Wake();
        news = CIdleWake::Wait(kIdlePassMs);
    }
    return 0;
}

void QMShutDown() {
    if (!g_pSystem) return;
    CSystem::Report("shutting down");
    g_pClientServer.reset();
    g_pHouseServices.reset();
    g_pSystem->Stop();
    g_pSystem->SaveData();
    g_pSystem.reset();
}
