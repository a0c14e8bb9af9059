#pragma once
#include <cstdint>

#include "tessel/downloadbackoff.h"

// The PXA310 panel build keeps the panel's OS image at the version it was built for. In a pass
// with monitor mode on and the link up it reads the installed version; when that is older it
// fetches the image to "\NANDFLASH\NK.BIN" and the updater to "\UPDATER.EXE" and runs the
// updater, which flashes the image and restarts the panel. Each sub-step reports its progress as
// status lines of the window.
class OsImageStep {
public:
    static constexpr int kMostRuns = 3;
    static constexpr int kDefaultTimeoutMinutes = 15;

    // The four sub-steps, each only when the one before succeeded. An attempt that did not end
    // in the restart (a failed download, an updater that ended) waits out a back-off before the
    // next one, and after three updater runs the step gives up for the rest of the run.
    void Run();

private:
    DownloadBackoff m_backoff;
    int m_nEndedRuns = 0;
};

inline constexpr std::int16_t kMsgGetOsImage = 8118;
inline constexpr std::int16_t kMsgGetOsUpdater = 8116;
inline constexpr char16_t kOsImagePath[] = u"\\NANDFLASH\\NK.BIN";
inline constexpr char16_t kOsUpdaterPath[] = u"\\UPDATER.EXE";
inline constexpr std::uint32_t kUpdaterPollMs = 500;

// True when the installed version is older than the wanted one.
bool CheckOsVersion();
// True when the image arrived whole; an earlier image stays otherwise.
bool DownloadOsImage();
// True when a whole program of this machine arrived; an earlier updater stays otherwise.
bool DownloadOsUpdater();
// Starts the updater with no command line and waits for its end, asking its exit code every
// 500 ms (a failed query counts as still running). False when it cannot start. One that runs
// past the time-out is ended, with a status line; true then too, as it ran and no longer runs.
bool RunOsUpdater(std::uint32_t timeoutMs);
// The "OSUpdaterTimeoutMinutes" setting of "ProgramDefaults", 15 minutes without it.
std::uint32_t OsUpdaterTimeoutMs();
