// The browser program: one process for the whole panel program, reached only through its
// window and its command line.
#include <string>
#include <vector>

#include "brevant/core/launcherpath.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/webpage.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/screenlayout.h"
#include "common/programdownload.h"
#include "common/qmmsg.h"
#include "common/tickdifference.h"
#include "common/widetext.h"
#include "platform/clock.h"
#include "platform/modulefile.h"
#include "platform/modulename.h"
#include "platform/processcontrol.h"
#include "platform/programwindow.h"
#include "platform/utf8.h"
#include "platform/windowmetrics.h"

namespace {

std::u16string BrowserPath() {
    CQMString path;
    GetProgramPaths(nullptr, nullptr, nullptr, &path);
    return WideText(path);
}

std::string Switch(const char* name, long long value) { return name + std::to_string(value); }

}  // namespace

void CWebPage::SetBusy(int flag) { s_bBusy = flag ? 1 : 0; }

int CWebPage::IsBusy() { return s_bBusy; }

void CWebPage::Clear() {
    s_bBusy = 0;
    s_bFavouritesFetched = 0;
    s_nLastNoNavigation = 0;
    s_bFontInstalled = 0;
}

int CWebPage::IsBrowserWindowPresent() {
    // A window of that class counts only when the browser program owns it.
    const int owner = platform::FindWindowProcess(kBrowserWindowClass);
    return owner && platform::ProcessRunsProgram(owner, platform::MapModulePath(BrowserPath())) ? 1 : 0;
}

int CWebPage::IsBrowserRunning() { return s_nBrowserThread && IsBrowserWindowPresent() ? 1 : 0; }

int CWebPage::IsBrowserProcess(int processId) { return processId && processId == s_nBrowserProcess ? 1 : 0; }

void CWebPage::ShowBrowserWindow() {
    platform::ControlWindowOfClass(kBrowserWindowClass, platform::WindowControl::Show);
    platform::ControlWindowOfClass(kBrowserWindowClass, platform::WindowControl::TopMost);
}

void CWebPage::HideBrowserWindow() {
    platform::ControlWindowOfClass(kBrowserWindowClass, platform::WindowControl::Hide);
    platform::ActivateWindow(g_hMainWnd);
}

void CWebPage::HandScreenToBrowser(int barHeight) {
    platform::PlaceWindow(g_hMainWnd, {0, 0, platform::ScreenRect().Width(), barHeight, false});
    platform::ControlWindowOfClass(kBrowserWindowClass, platform::WindowControl::Focus);
}

void CWebPage::CloseBrowser() {
    if (!IsBrowserRunning()) return;
    const platform::Rect screen = platform::ScreenRect();
    platform::PlaceWindow(g_hMainWnd, {0, 0, screen.Width(), screen.Height(), true});
    platform::ControlWindowOfClass(kBrowserWindowClass, platform::WindowControl::Hide);
    platform::PostToWindowClass(kBrowserWindowClass, platform::kWmClose, 0, 0);
    const std::uint32_t start = platform::TickCount();
    while (IsBrowserWindowPresent() && TicksSince(start) < kCloseWaitMs) platform::Sleep(kWaitStepMs);
    // One that ignored the request would run on untracked, and the next start would make a second.
    if (IsBrowserWindowPresent()) {
        platform::KillProcess(s_nBrowserProcess);
        s_bBusy = 0;
    }
    s_nBrowserProcess = 0;
    s_nBrowserThread = 0;
}

void CWebPage::CloseBrowserNoWait() {
    s_nBrowserProcess = 0;
    s_nBrowserThread = 0;
    if (IsBrowserWindowPresent()) platform::PostToWindowClass(kBrowserWindowClass, platform::kWmClose, 0, 0);
}

int CWebPage::EnsureBrowserProgram() {
    const std::u16string path = BrowserPath();
    if (platform::CheckModuleFile(path, platform::ModuleKind::Program) == platform::ModuleFileState::Module) return 1;
    CDownloadCallback ignoreProgress;
    CQMMSG request(0, kMsgGetBrowser);
    request.PutInt(GetScreenLayoutType());
    request.PutInt(kPlatformCode);
    request.PutInt(kProtocol);
    return DownloadProgramFile(&ignoreProgress, request, path);
}

int CWebPage::LaunchBrowserProgram(const CQMString& address, int noNavigation) {
    const std::u16string path = BrowserPath();
    if (platform::CheckModuleFile(path, platform::ModuleKind::Program) != platform::ModuleFileState::Module) return 0;
    const CQMRect place = GetScreenRect();
    // Each switch is an argument of its own, so an address cannot add switches.
    const std::vector<std::string> arguments = {
        Switch("/WNDX=", place.x),
        Switch("/WNDY=", place.y),
        Switch("/WNDDX=", place.width),
        Switch("/WNDDY=", place.height),
        Switch("/HPARENT=", static_cast<long long>(reinterpret_cast<std::intptr_t>(g_hMainWnd))),
        "/URL=" + platform::ToUtf8(WideText(address).substr(0, kMaxAddress)),
        Switch("/NONAV=", noNavigation),
    };
    const std::filesystem::path program = platform::MapModulePath(path);
    platform::StartedProcess started;
    int error = 0;
    if (!platform::StartProgram(program, program.parent_path(), started, error, arguments)) return 0;
    s_nBrowserProcess = started.processId;
    s_nBrowserThread = started.threadId;
    return 1;
}
