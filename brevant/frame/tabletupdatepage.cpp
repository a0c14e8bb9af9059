#include "brevant/frame/tabletupdatepage.h"

#include "brevant/core/launcherpath.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/windowhost.h"
#include "common/programdownload.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/qmsocket.h"
#include "common/tickdifference.h"
#include "common/widetext.h"
#include "platform/clock.h"
#include "platform/modulename.h"
#include "platform/processcontrol.h"
#include "platform/programwindow.h"
#include "platform/shell.h"

namespace {

constexpr int kLevelBarHeight = 30;
constexpr int kLevelBarLift = 10;
constexpr std::uint32_t kLevelMsPerRange = 250;

void PumpLink() {
    if (CQMServer* server = GetServer()) server->Pump(CTabletUpdatePage::kPumpMs);
}

}  // namespace

CTabletUpdatePage::CTabletUpdatePage(CQMWindow* parent, const CQMRect& rect) : CPageWnd(parent, rect, nullptr) {
    SetColors(RGB(0, 0, 0), RGB(0, 0, 0));
    CreateLabelAligned({10, 10, m_width, 32}, CQMString("Updating System, Please Wait..."), kTitleFontSize, 0);
    m_pLevelBar = new CEditWnd(this, {0, m_height - kLevelBarHeight - kLevelBarLift, m_width, kLevelBarHeight}, 1, 0);
    AddChild(m_pLevelBar);
}

void CTabletUpdatePage::SetActive(int flag) {
    CPageWnd::SetActive(flag);
    if (!m_bUpdatePending || !flag) return;
    m_bUpdatePending = 0;
    if (!RunUpdate()) {
        AddStatusLine(CQMString("ERROR: Unable to Update Tablet"));
        platform::Sleep(kFailurePauseMs);
        Invalidate();
        // The connection layer reconnects, and the version check runs again.
        if (CQMServer* server = GetServer()) server->Socket()->Disconnect();
        return;
    }
    platform::Sleep(kShutdownPauseMs);
    AddStatusLine(CQMString("Shutting Down..."));
    platform::PostWindowMessage(g_hMainWnd, platform::kWmDestroy, 0, 0);
}

void CTabletUpdatePage::AddStatusLine(const CQMString& text) {
    CTextLabel* line = CreateLabelAligned({10, m_nNextStatusY, m_width - 9, 21}, text, kStatusFontSize, 0);
    line->SetTextFormat(1);
    line->Invalidate();
    m_nNextStatusY += kStatusStep;
    // The run blocks the main loop: each line goes to the screen as it is written.
    if (g_pMainWnd) g_pMainWnd->UpdateScreen();
}

void CTabletUpdatePage::OnProgress(int received, int total) {
    CQMString text;
    text.Format("Received %d of %d bytes", received, total);
    m_pLevelBar->SetText(text, 0, 1);
    const int percent = total > 0 ? static_cast<int>(static_cast<std::int64_t>(received) * 100 / total) : 0;
    m_pLevelBar->SetValue(percent, 1, 0, kLevelMsPerRange);
    if (g_pMainWnd) g_pMainWnd->UpdateScreen();
}

int CTabletUpdatePage::RunUpdate() {
    std::int16_t record = kMsgGetMonitor;
    bool pool = false;
    // A panel whose start-up list runs the pool program instead of the monitor gets that one.
    if (!GetStartUpFilePath(m_strProgramPath, CQMString("TESSEL.EXE"), u"TESSEL") &&
        GetStartUpFilePath(m_strProgramPath, CQMString("POOLSETUP.EXE"), u"POOLSETUP")) {
        record = kMsgGetPoolSetup;
        pool = true;
    } else if (!GetLauncherFilePath(m_strProgramPath, CQMString("TESSEL.EXE"))) {
        // Nothing was updated: ending the panel program now would leave it at the wrong version.
        AddStatusLine(CQMString("WARNING: TESSEL/POOLSETUP Entry not found in Registry"));
        m_strProgramPath = CQMString("\\InternalStorage\\tessel.exe");
        return 0;
    }
    if (!StopMonitor() || !DownloadProgram(record)) return 0;
    return StartProgram() || pool ? 1 : 0;
}

bool CTabletUpdatePage::IsMonitorWindowPresent() const {
    // Only a window of the program this page replaces counts.
    const int owner = platform::FindWindowProcess(kMonitorWindowClass);
    return owner && platform::ProcessRunsProgram(owner, platform::MapModulePath(WideText(m_strProgramPath)));
}

bool CTabletUpdatePage::WaitForMonitorWindow(bool present) {
    const std::uint32_t start = platform::TickCount();
    while (IsMonitorWindowPresent() != present) {
        if (TicksSince(start) >= kMonitorWaitMs) return false;
        PumpLink();
        platform::Sleep(kWaitStepMs);
    }
    return true;
}

int CTabletUpdatePage::StopMonitor() {
    if (!IsMonitorWindowPresent()) {
        AddStatusLine(CQMString("WARNING: TESSEL Not Running"));
        return 1;
    }
    AddStatusLine(CQMString("Found Tessel, Shutting Down..."));
    if (!platform::PostToWindowClass(kMonitorWindowClass, platform::kWmDestroy, 0, 0)) {
        AddStatusLine(CQMString("Can't send WM_DESTROY"));
        return 0;
    }
    if (!WaitForMonitorWindow(false)) return 0;
    AddStatusLine(CQMString("TESSEL Shutdown OK"));
    return 1;
}

int CTabletUpdatePage::DownloadProgram(std::int16_t recordId) {
    AddStatusLine(CQMString("Getting New TESSEL..."));
    CQMMSG request(0, recordId);
    request.PutInt(GetScreenLayoutType());
    request.PutInt(kPlatformCode);
    request.PutInt(kProtocol);
    if (!DownloadProgramFile(this, request, WideText(m_strProgramPath))) {
        AddStatusLine(CQMString("ERROR: an error occurred while getting tessel"));
        return 0;
    }
    CQMString text;
    text.Format(u"%s Write OK", WideText(m_strProgramPath).c_str());
    AddStatusLine(text);
    return 1;
}

int CTabletUpdatePage::StartProgram() {
    CQMString text;
    text.Format(u"Starting: %s", WideText(m_strProgramPath).c_str());
    AddStatusLine(text);
    if (!platform::OpenProgram(WideText(m_strProgramPath), u"") || !WaitForMonitorWindow(true)) return 0;
    AddStatusLine(CQMString("TESSEL Start OK"));
    return 1;
}
