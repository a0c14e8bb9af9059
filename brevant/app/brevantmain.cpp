/*
 * Runs the panel from the instance check to the last cleanup. BrevantMain first takes the instance
 * mutex, and a copy that cannot get it ends through HandOver. The command line then sets up the
 * server object and its connection, the global services are built, and the page registrations run
 * before the main window is constructed. The main loop's result is kept while windows, services
 * and server are taken down, and the mutexes are released only after the server is gone.
 */
#include "brevant/app/brevantmain.h"

#include <cstdio>
#include <memory>

#include "brevant/app/startupoptions.h"
#include "brevant/core/launcherpath.h"
#include "brevant/core/gcudisplay.h"
#include "brevant/core/perftimer.h"
#include "brevant/frame/cameraregistry.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/sidecontrols/sidecontrols.h"
#include "brevant/frame/webpage.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/pages/control/climate/climatetile.h"
#include "brevant/pages/control/climate/hvacstatuswnd.h"
#include "brevant/pages/irrigation/irrigationtile.h"
#include "brevant/pages/security/securitycontrols.h"
#include "brevant/pages/security/securitytile.h"
#include "brevant/pages/control/pool/poolpages.h"
#include "brevant/pages/lighting/lightingcontrols.h"
#include "brevant/pages/email/emailcontrols.h"
#include "brevant/pages/media/controls/mediacontrols.h"
#include "brevant/pages/media/zone/mediatab.h"
#include "brevant/pages/messaging/messagingtile.h"
#include "brevant/pages/photos/photostab.h"
#include "brevant/pages/video/cameratab.h"
#include "brevant/pages/video/videocontrols.h"
#include "brevant/pages/video/videodecoder.h"
#include "brevant/pages/weather/weathercontrols.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/queryitem.h"
#include "common/stringlib.h"
#include "platform/namedmutex.h"
#include "platform/programwindow.h"
#include "platform/rootfolder.h"
#include "platform/screenpower.h"
#include "platform/windowmetrics.h"

namespace {

constexpr std::uint32_t kInstanceWaitMs = 100;
constexpr int kShowWindow = 5;
constexpr std::int16_t kMsgSocketCheck = 8120;
constexpr std::int16_t kMsgStringTable = 17504;
constexpr ClientBuild kPanelBuild{kPanelPlatformCode, 0};

// The named mutexes the program holds for its life.
struct InstanceLocks {
    // Locked before any other start-up work; failing to get it within kInstanceWaitMs makes this
    // copy hand over and leave.
    std::unique_ptr<platform::NamedMutex> instance;
    // Stays null in a copy that hands over, because it is created only once the instance lock is
    // held.
    std::unique_ptr<platform::NamedMutex> shutdown;
};

// Another copy runs: its window comes forward.
// A second copy on the same root says why it ends, for a person who started it by hand.
void HandOver() {
    std::fprintf(stderr, "brevant: another panel program runs on this root (%s); it is brought to the front and "
                 "this one exits\n", platform::RootFolder().c_str());
    // The message is posted only if a program window is found; a running copy that has no window
    // yet gets none.
    if (platform::FindProgramWindow("Brevant", u"Brevant"))
        platform::PostToWindowClass("Brevant", platform::kWmActivate, 1, 0);
}

// The login user defaults to the system name and "/USER:" replaces it: "/NAME:Home" alone logs in
// as "Home" with an empty password. BrevantMain calls this before Connect, so name, login and mode
// are set when the connection starts.
void ApplyCommandLine(CQMServer& server, const StartupOptions& options) {
    CQMString user;
    CQMString password;
    if (options.hasSystemName) {
        server.SetSystemName(options.systemName.c_str());
        user = CQMString(options.systemName.c_str());
    }
    if (options.hasUser) user = CQMString(options.user.c_str());
    if (options.hasPassword) password = CQMString(options.password.c_str());
    server.SetCommandLineLogin(user, password);
    // Stays 0 while connecting and building the services; BrevantMain sets it to 1 after the theme
    // download.
    server.SetKeepAlive(0);
    server.SetLoginMode(options.remote ? 1 : 0);
}

// An adopted socket counts only when the controller answers on it.
bool AdoptSocket(CQMServer& server, int socket) {
    // Attached before the question is asked, since the reply is meant to prove this very socket.
    server.Socket()->Attach(static_cast<platform::SocketHandle>(socket));
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (query.AskReply(&reply, kMsgSocketCheck, {}) && reply) return true;
    // The handle is taken off again so that Connect can go on to the address or the system name
    // with no socket attached.
    server.Socket()->Attach(platform::kNoSocket);
    return false;
}

// Tries the ways in order: the handed-over socket, then the given address, then the system lookup.
// A socket that gives no reply is not final, the next way follows. The outcome is not returned;
// BrevantMain asks IsConnected later.
void Connect(CQMServer& server, const StartupOptions& options, std::uint16_t basePort) {
    if (options.socket && AdoptSocket(server, options.socket)) return;
    if (!options.address) {
        server.ConnectToSystem(nullptr);
        return;
    }
    // ParseIPv4 already yields network byte order, so only the port is converted here.
    server.ConnectLocal({options.address, platform::NetworkOrder16(basePort)}, 0);
}

// Needs the CStringLib instance to exist. Without a reply nothing is loaded and start-up goes on.
void LoadStringTable() {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (query.AskReply(&reply, kMsgStringTable, {}) && reply) CStringLib::Instance()->Load(*reply);
}

// Deletes a service and clears its global.
template <typename T>
void Drop(T*& service) {
    // The global still points to the object while its destructor runs and is null afterwards. A
    // null service is fine, as deleting null does nothing.
    delete service;
    service = nullptr;
}

}  // namespace

int BrevantMain(const std::string& commandLine, platform::DisplayBackEnd backEnd) {
    InstanceLocks locks;
    locks.instance = std::make_unique<platform::NamedMutex>("BrevantMutex");
    if (!locks.instance->Lock(kInstanceWaitMs)) {
        HandOver();
        return 0;
    }
    // Reached only by the copy holding the instance mutex, so a second copy changes nothing from
    // here on.
    DeleteOldProgramCopy();
    InitPerfFrequency();
    platform::ScreenPower backlight;
    locks.shutdown = std::make_unique<platform::NamedMutex>("ShutdownBrevantMutex");
    // No waiting here: this copy already owns the instance mutex, so a shutdown mutex held
    // elsewhere is unexpected and asserts.
    if (!locks.shutdown->Lock(0)) QMAssert("Brevant", __LINE__, 1);

    const StartupOptions options = ReadStartupOptions(commandLine);
    const std::uint16_t basePort = BasePort(options);
    auto* server = new CQMServer(kPanelBuild);
    server->Socket()->SetBasePort(basePort);
    server->SetIdentityText(0, ReadMachineName());
    server->SetIdentityText(1, CQMString("none"));
    server->SetIdentityText(2, ReadSdkVersion());
    ApplyCommandLine(*server, options);
    Connect(*server, options, basePort);

    CStringLib::CreateInstance();
    g_pFontServer = new CFontServer();
    g_pFontServer->EnumerateFamilies();
    g_pDisplay = new CGCUDisplay();
    g_pTheme = new CTheme();
    g_pMathTables = new CMathTables();
    // Sound goes to SDL only with a real window; a headless run gets the null device.
    g_pWaveDevice = new CStreamWavDevice(backEnd == platform::DisplayBackEnd::Window ? platform::WaveBackEnd::Sdl
                                                                                      : platform::WaveBackEnd::Null);
    g_pImageService = new CDIBServer();
    g_pIconCache = new CIconCache();
    QueryListCreate();

    const platform::Rect screen = platform::ScreenRect();
    const int width = options.width ? options.width : screen.Width();
    // A height counts only together with a width. On a 1280x800 screen, a width of 1024 alone
    // gives 1024x800.
    const int height = options.width && options.height ? options.height : screen.Height();
    g_pTheme->Download();
    server->SetKeepAlive(1);
    if (g_pMainWnd) QMAssert("Brevant", __LINE__, 1);
    CWebPage::CloseBrowserNoWait();
    // Set before the main window is constructed, as are the registrations below.
    CMainWnd::SetWindowBackEnd(backEnd);
    RegisterClimateTab();
    RegisterIrrigationTab();
    RegisterSecurityTab();
    RegisterSecurityControls();
    RegisterEmailControls();
    RegisterHVACStatusControls();
    RegisterLightingControls();
    RegisterMediaControls();
    RegisterMediaTab();
    RegisterMessagingTab();
    RegisterPhotosTab();
    RegisterPoolPages();
    RegisterSideControls();
    RegisterCameraTab();
    RegisterVideoControls();
    RegisterWeatherControls();
    InitVideoRegistries();
    auto* mainWnd = new CMainWnd({0, 0, width, height}, options.OptionFlags());
    mainWnd->OnConnectionChanged(server->IsConnected() ? 1 : 0);
    // Loaded before CreateWin32Window and InitialFrame, so the strings are there for the first
    // frame if the controller replied.
    LoadStringTable();
    mainWnd->CreateWin32Window(kShowWindow);
    mainWnd->InitialFrame();
    // A local panel that could not connect shows so while the connection object retries.
    if (!server->IsConnected() && !server->IsLoginMode()) mainWnd->OnConnectionChanged(0);
    // Kept in a local because everything below tears down what the loop used.
    const int result = mainWnd->RunMainLoop();

    // The main window went with its program window; a loop left otherwise leaves it behind.
    if (g_pLiveMainWnd) delete g_pLiveMainWnd;
    FreeVideoRegistries();
    VideoDecoderShutdown();
    QueryListDestroy();
    Drop(g_pIconCache);
    Drop(g_pImageService);
    Drop(g_pWaveDevice);
    Drop(g_pTheme);
    Drop(g_pFontServer);
    Drop(g_pDisplay);
    Drop(g_pMathTables);
    // Deleted after the windows and services, which may still refer to the connection while they
    // go.
    delete server;
    locks.shutdown->Unlock();
    // Released last of the two; from here a newly started copy can get past its own instance
    // check.
    locks.instance->Unlock();
    CStringLib::DestroyInstance();
    return result;
}
