#include "tessel/osimagestep.h"

#include <string>
#include <vector>

#include "common/downloader.h"
#include "common/programdownload.h"
#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "platform/clock.h"
#include "platform/modulename.h"
#include "platform/processcontrol.h"
#include "tessel/brevantdownload.h"
#include "tessel/osversion.h"
#include "tessel/screenclass.h"
#include "tessel/tesselbuild.h"
#include "tessel/tesselwnd.h"

namespace {

constexpr char kVersionFilePath[] = "\\windows\\version.txt";
// A version file is a few lines; one past this size is not read into memory.
constexpr int kMaxVersionFileBytes = 1 << 20;
constexpr std::uint32_t kAfterUpdaterDownloadMs = 1000;

void Status(const std::string& text) { CTesselWnd::AddStatusLine(CQMString(text.c_str())); }

// The request carries the screen class, this build's platform code and the request protocol.
CQMMSG PanelRequest(std::int16_t messageId) {
    CQMMSG request(0, messageId);
    request.PutInt(ScreenClass());
    request.PutInt(kPxa310InWallPanel.platformCode);
    request.PutInt(kBrevantRequestProtocol);
    return request;
}

// The file read whole; false when it cannot be read (or is far larger than a version file).
bool ReadWhole(CQMFile& file, std::string& text) {
    const int length = file.GetLength();
    if (length < 0 || length > kMaxVersionFileBytes) return false;
    text.resize(static_cast<std::size_t>(length));
    return length == 0 || file.Read(text.data(), length);
}

}  // namespace

bool CheckOsVersion() {
    CQMFile file{CQMString(kVersionFilePath)};
    if (!file.Open(CQMFile::kRead)) {
        Status("ERROR: version.txt not found");
        return false;
    }
    std::string text;
    const bool read = ReadWhole(file, text);
    file.Close();
    if (!read) {
        Status("ERROR: Can't Read version.txt");
        return false;
    }
    const VersionFile version = ReadVersionFile(text);
    for (const std::string& line : version.lines) Status(line);
    if (PackOsVersion(kWantedOsVersion) > PackOsVersion(version.installed)) {
        Status("OS Version Mismatch: Have " + version.installed + " Want " + kWantedOsVersion);
        return true;
    }
    Status("OS Version OK");
    return false;
}

bool DownloadOsImage() {
    Status("Downloading NK.BIN");
    CQMMSG request = PanelRequest(kMsgGetOsImage);
    request.PutString(CQMString(kWantedOsVersion));
    CDownloadCallback ignoreProgress;
    const bool loaded = DownloadFile(&ignoreProgress, request, kOsImagePath);
    Status(loaded ? "Download Sucess" : "ERROR: Could not Download NK.BIN");
    return loaded;
}

bool DownloadOsUpdater() {
    Status("Downloading OS Updater");
    CQMMSG request = PanelRequest(kMsgGetOsUpdater);
    CDownloadCallback ignoreProgress;
    if (!DownloadProgramFile(&ignoreProgress, request, kOsUpdaterPath)) {
        Status("ERROR: Could not OS Updater");
        return false;
    }
    Status("Download Success");
    platform::Sleep(kAfterUpdaterDownloadMs);
    return true;
}

bool RunOsUpdater(std::uint32_t timeoutMs) {
    const std::filesystem::path program = platform::MapModulePath(kOsUpdaterPath);
    platform::StartedProcess started;
    int error = 0;
    if (!platform::StartProgram(program, program.parent_path(), started, error)) return false;
    const std::uint32_t startedAt = platform::TickCount();
    for (;;) {
        std::uint32_t code = platform::kStillActive;
        const bool asked = platform::GetExitCodeProcess(started.processId, code);
        platform::Sleep(kUpdaterPollMs);
        if (asked && code != platform::kStillActive) return true;
        if (platform::TickCount() - startedAt >= timeoutMs) {
            platform::KillProcess(started.processId);
            Status("ERROR: OS Updater still running after " + std::to_string(timeoutMs / 60000) + " minutes: stopped");
            return true;
        }
    }
}

std::uint32_t OsUpdaterTimeoutMs() {
    int minutes = OsImageStep::kDefaultTimeoutMinutes;
    CQMRegistry(CQMString("ProgramDefaults")).ReadInt(CQMString("OSUpdaterTimeoutMinutes"), minutes);
    constexpr int kLongest = 0xFFFFFFFFu / 60000;  // what the millisecond tick can measure
    if (minutes < 1 || minutes > kLongest) minutes = OsImageStep::kDefaultTimeoutMinutes;
    return static_cast<std::uint32_t>(minutes) * 60000;
}

void OsImageStep::Run() {
    if (m_nEndedRuns >= kMostRuns || !m_backoff.Due() || !CheckOsVersion()) return;
    const bool ran = DownloadOsImage() && DownloadOsUpdater() && RunOsUpdater(OsUpdaterTimeoutMs());
    // The updater restarts the panel when it succeeds: any attempt that gets here failed.
    m_backoff.Record(0);
    if (ran && ++m_nEndedRuns == kMostRuns)
        Status("ERROR: OS Updater ran " + std::to_string(kMostRuns) + " times without a restart: no more tries for " +
               kWantedOsVersion);
}
