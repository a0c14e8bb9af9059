#include "tessel/mainloop.h"

#include "common/qmserver.h"
#include "platform/clock.h"
#include "platform/programwindow.h"
#include "platform/stopsignal.h"
#include "tessel/brevantdownload.h"
#include "tessel/brevantprogram.h"
#include "tessel/tesselstate.h"
#include "tessel/tesselwnd.h"

namespace {

void Status(const char* text) { CTesselWnd::AddStatusLine(CQMString(text)); }

// The two version texts compared case-sensitively, the local one in the controller's width.
bool SameVersion(const CQMString& local, const CQMString& gateway) {
    CQMString localText(local);
    if (localText.GetType() != gateway.GetType()) {
        if (gateway.GetType() == CQMSTRING_CHAR)
            localText.ConvertTochar();
        else
            localText.ToWide();
    }
    return localText == gateway;
}

}  // namespace

MainLoop::MainLoop(TesselState& state)
    : m_state(state), m_dwLastTraffic(platform::TickCount()) {}

bool MainLoop::Pass() {
    CTesselWnd* window = CTesselWnd::Live();
    if (!window) return false;
    // A stop signal (SIGINT, SIGTERM) ends the program as "Exit" in its menu does.
    if (platform::StopRequested()) {
        platform::ClearStopRequest();
        window->Window()->Post(platform::kWmDestroy);
    }
    if (platform::TickCount() - m_dwLastTraffic > kIdleAfterMs) platform::Sleep(kIdleSleepMs);
    const int running = IsBrevantRunning();
    TrackRunning(*window, running);
    CQMServer* server = GetServer();
    if (running) {
        StepAside();
    } else if (server) {
        if (server->ProcessMessages(window, kBroadcastSender, kPumpWaitMs) == 2) m_dwLastTraffic = platform::TickCount();
        // The pump may have delivered the window's end.
        if (CTesselWnd::Live() == window && server->IsConnected()) Decide(*window);
    }
    return TakeMessage() && CTesselWnd::Live();
}

void MainLoop::TrackRunning(CTesselWnd& window, int running) {
    const bool changed = running != window.m_nLastRunning;
    if (!changed && (running || platform::TickCount() - m_dwLastCheck <= kRecheckMs)) return;
    m_dwLastCheck = platform::TickCount();
    window.m_nLastRunning = running;
    window.VersionText();
    if (!changed) return;
    Status(running ? "Hiding TESSEL" : "Restoring TESSEL");
    window.Window()->Show(!running);
}

// The panel program runs: no controller link of ours meanwhile, and an eye on whether it asks
// the monitor to stop restarting it.
void MainLoop::StepAside() {
    if (m_state.shutdownMutex) {
        if (!m_state.shutdownMutex->Lock(kMutexWaitMs)) {
            Status("ShutdownMutex");
            m_state.monitorMode = 0;
        }
        m_state.shutdownMutex->Unlock();
    }
    CQMServer* server = GetServer();
    if (server && server->Socket()->IsConnected()) server->Socket()->Disconnect();
    platform::Sleep(kIdleSleepMs);
}

void MainLoop::Decide(CTesselWnd& window) {
    if (m_state.firstConnection) {
        m_state.firstConnection = 0;
        LoadMissingBrevant();
    }
    if (!m_state.monitorMode) return;
    if (m_state.build->osImageStep) m_state.osImageStep.Run();
    if (m_state.downloadBackoff.Due()) CheckVersions(window);
}

// Once per run, whatever the monitor mode: a missing panel program is fetched and started.
void MainLoop::LoadMissingBrevant() {
    CQMString version;
    if (FileVersionText(version)) return;
    Status("No local version: loading...");
    if (!AutomaticDownload()) {
        Status("ERROR: Can't Load Brevant");
        return;
    }
    Status("Brevant Loaded OK");
    Status("Staring Brevant...");
    Status(LaunchBrevant(m_state, 0) ? "BREVANT.EXE Started OK" : "ERROR: Can't start BREVANT.EXE");
}

// A download does not launch: the next pass finds the versions equal and starts the program.
void MainLoop::CheckVersions(CTesselWnd& window) {
    Status("Getting Version Info...");
    const int local = FileVersionText(window.m_strLocalVersion);
    const int remote = QueryBrevantVersion(*m_state.build, window.m_strGatewayVersion);
    window.VersionText();
    if (remote && local) {
        Status("Got Version Info OK");
        if (SameVersion(window.m_strLocalVersion, window.m_strGatewayVersion)) {
            Status("OK to start: launching...");
            LaunchBrevant(m_state, 0);
        } else {
            Status("Wrong version, loading...");
            const int loaded = DownloadBrevant(*m_state.build);
            Status(loaded ? "Success" : "Error Loading Brevant");
            // A file that still carries another version than the controller names (its own
            // version text is out of step) fails as a failed download does, or the loop would
            // load it again on every pass.
            CQMString version;
            m_state.downloadBackoff.Record(loaded && FileVersionText(version) &&
                                           SameVersion(version, window.m_strGatewayVersion));
        }
    } else if (remote) {
        Status("Brevant missing: loading...");
        Status(AutomaticDownload() ? "Brevant Loaded OK" : "ERROR: Can't load Brevant");
    } else if (local) {
        Status("Error Getting Version Info From Gateway...");
    }
}

// The loop's own downloads wait out the back-off of a failed one; the menu's do not.
int MainLoop::AutomaticDownload() {
    const int loaded = DownloadBrevant(*m_state.build);
    m_state.downloadBackoff.Record(loaded);
    return loaded;
}

bool MainLoop::TakeMessage() {
    platform::WindowMessage message;
    if (!platform::PeekWindowMessage(message)) return true;
    m_nResult = message.wParam != 0;
    if (message.message != platform::kWmQuit) platform::DispatchWindowMessage(message);
    return message.message != platform::kWmQuit && message.message != platform::kWmClose &&
           message.message != platform::kWmDestroy;
}

int RunMainLoop(TesselState& state) {
    MainLoop loop(state);
    while (loop.Pass()) {
    }
    return loop.Result();
}
