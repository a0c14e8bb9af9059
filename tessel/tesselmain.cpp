#include "tessel/tesselmain.h"

#include "common/networkutilities.h"
#include "common/qmregistry.h"
#include "common/qmserver.h"
#include "platform/debugoutput.h"
#include "platform/namedmutex.h"
#include "platform/programpath.h"
#include "platform/trayicon.h"
#include "tessel/mainloop.h"
#include "tessel/shellsetup.h"
#include "tessel/systemname.h"
#include "tessel/tesselbuild.h"
#include "tessel/tesselstate.h"
#include "tessel/tesselwnd.h"

namespace {

constexpr std::uint32_t kInstanceWaitMs = 100;
constexpr int kShowWindow = 5;

// A second copy shows the first one's window and puts it back in monitor mode.
void HandOver() {
    if (platform::FindProgramWindow(kWindowClass, kWindowTitle))
        platform::PostToWindowClass(kWindowClass, platform::kWmCommand, CTesselWnd::kCmdStartupDefaults, 0);
}

// Where the discovery ping goes and the controller's base port: settings of "ProgramDefaults".
void ApplyConnectionSettings(CQMServer& server) {
    CQMRegistry defaults(CQMString("ProgramDefaults"));
    int basePort = CQMSocket::kDefaultBasePort;
    defaults.ReadInt(CQMString("BasePort"), basePort);
    server.Socket()->SetBasePort(static_cast<std::uint16_t>(basePort));
    CQMString address("255.255.255.255");
    int port = CQMSocket::kDefaultPingPort;
    defaults.ReadString(CQMString("DiscoveryAddress"), address);
    defaults.ReadInt(CQMString("DiscoveryPort"), port);
    address.ConvertTochar();
    server.Socket()->SetPingTarget(
        {AddressFromText(address), platform::NetworkOrder16(static_cast<std::uint16_t>(port))});
}

// The name this machine gives itself: the setting, else its adapter's hardware address, kept.
CQMString MachineName() {
    CQMString name;
    CQMRegistry(CQMString("ProgramDefaults")).ReadString(CQMString("MachineName"), name);
    if (name.IsEmpty() && FormatAdapterMac(name)) CQMRegistry(CQMString("ProgramDefaults")).WriteString(CQMString("MachineName"), name);
    return name;
}

}  // namespace

int TesselMain(const CQMString& commandLine, platform::DisplayBackEnd backEnd, const TesselBuild& build) {
    platform::NamedMutex instance(kInstanceMutexName);
    if (!instance.Lock(kInstanceWaitMs)) {
        HandOver();
        return 0;
    }
    if (platform::ProgramPath().starts_with(u"\\\\")) {
        platform::ShowWarningBox(u"Quillmont Tessel: ERROR: Tessel Should not be run from a network drive");
        return 0;
    }
    TesselState state;
    state.build = &build;
    state.shutdownMutex = std::make_unique<platform::NamedMutex>(kShutdownMutexName);
    CleanStartupFolder();
    CreateDesktopShortcut(build);

    CQMServer server(TesselClientBuild(build));
    ApplyConnectionSettings(server);
    server.SetIdentityText(0, MachineName());
    TakeSystemName(server, commandLine);
    server.ConnectToSystem(nullptr);

    auto* window = new CTesselWnd(state, backEnd);
    if (!window->Create(kShowWindow)) {
        delete window;
        return 0;
    }
    const platform::WindowHandle handle = window->Window()->Handle();
    platform::NotifyTrayIcon(platform::TrayAction::Add, CTesselWnd::TrayIcon(handle, server.IsConnected()
                                                                                       ? CTesselWnd::kConnectedIcon
                                                                                       : CTesselWnd::kDisconnectedIcon));
    const int result = RunMainLoop(state);
    platform::NotifyTrayIcon(platform::TrayAction::Delete, CTesselWnd::TrayIcon(handle, 0));
    // A loop ended by a quit or close message leaves the window object behind.
    delete CTesselWnd::Live();
    return result;
}
