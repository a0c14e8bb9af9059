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
#include "varkel/panels/cameraservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/climateservice.h"
#include "varkel/panels/discservice.h"
#include "varkel/panels/houseservices.h"
#include "varkel/panels/irrigationservice.h"
#include "varkel/panels/keypadservice.h"
#include "varkel/panels/lightingservice.h"
#include "varkel/panels/mediaservice.h"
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

// What the panels reach of the house, made anew at each build of it: the services, and the client
// server that calls them, declared last so that it goes first.
struct CPanelSide {
    explicit CPanelSide(const CPanelFolder& folder) : houseServices(folder) {}

    CAudioZoneService zoneService;
    CSourceService sourceService{zoneService};
    CMediaService mediaService{zoneService};
    CClimateService climateService;
    CLightingService lightingService;
    CDiscService discService;
    CKeypadService keypadService;
    CSecurityService securityService;
    CPoolService poolService;
    CHouseServices houseServices;
    CIrrigationService irrigationService{houseServices.State(), houseServices.Clock()};
    CCameraService cameraService;
    CClientServer clientServer;
};

std::unique_ptr<CSystem> g_pSystem;
CPanelFolder g_panelFolder;
std::unique_ptr<CPanelSide> g_pPanels;
// Those the first start read; a restart listens on the ports it found.
CClientServer::Settings g_settings;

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

// Builds the house, its panel side, starts its links and then the client server.
void StartHouse(const CHouse& house) {
    g_pSystem->BuildHouse(house);
    g_pPanels = std::make_unique<CPanelSide>(g_panelFolder);
    // Before the house runs, so its schedules start in the saved house mode.
    g_pPanels->houseServices.Configure(house);
    g_pSystem->Start();
    CPanelSide& panels = *g_pPanels;
    CClientServer& server = panels.clientServer;
    RegisterPanelAnswers(server, g_panelFolder, g_settings.systemName);
    panels.zoneService.SetKeypadService(&panels.keypadService);
    panels.zoneService.Register(server);
    server.AddService(panels.sourceService);
    server.AddService(panels.mediaService);
    server.AddService(panels.climateService);
    server.AddService(panels.discService);
    server.AddService(panels.keypadService);
    server.AddService(panels.securityService);
    panels.poolService.Register(server);
    server.AddService(panels.irrigationService);
    server.AddService(panels.cameraService);
    panels.lightingService.Register(server);
    panels.houseServices.Register(server);
    // Without its port the controller still runs its house; panels cannot reach it until restarted.
    if (server.Start(g_settings)) {
        g_settings.listen.port = platform::NetworkOrder16(server.Port());
        if (server.PingPort()) g_settings.pingPort = server.PingPort();
    }
}

// The panels' links end first, then the links of the house, and only then the services that the
// drivers' threads may call.
void StopHouse() {
    g_pPanels->clientServer.Stop();
    g_pSystem->Stop();
    g_pPanels.reset();
}

// A driver asked for the system to restart (a search added components): the house goes as at shut
// down and is built again from its saved data. The panels, whose links ended, connect again and
// are told the house's new configuration version, on which they rebuild their pages.
void RestartHouse() {
    CSystem::Report("restarting: the house is built again from its saved data");
    const CHouse house = g_pSystem->House();
    StopHouse();
    g_pSystem->ExitHouse();
    StartHouse(house);
    CSystem::Report("restarted: %zu components", g_pSystem->Components().size());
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
    g_settings = CClientServer::ReadSettings();
    StartHouse(house);
    CSystem::Report("started: %zu components", g_pSystem->Components().size());
    return 1;
}

int QMRun() {
    platform::ThreadMessageQueue queue;
    bool news = false;
    while (g_pSystem && !platform::StopRequested()) {
        AnswerWatchdog(queue);
        g_pSystem->IdlePass();
        // Outside every link's and component's step, which the restart frees.
        if (g_pSystem->RestartRequested()) RestartHouse();
        // What came from the devices may change what the panels show without a push (a tuner's
        // text): the client server looks at once, not at its next quiet pass.
        if (news) g_pPanels->clientServer.Wake();
        news = CIdleWake::Wait(kIdlePassMs);
    }
    return 0;
}

void QMShutDown() {
    if (!g_pSystem) return;
    CSystem::Report("shutting down");
    StopHouse();
    g_pSystem->SaveData();
    g_pSystem.reset();
}
