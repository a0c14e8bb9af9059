#pragma once
#include <memory>

#include "platform/namedmutex.h"
#include "tessel/downloadbackoff.h"
#include "tessel/osimagestep.h"
#include "tessel/tesselbuild.h"

// What the program keeps for its whole run besides its window and its connection.
struct TesselState {
    const TesselBuild* build = &kX86InWallPanel;  // which of the program's builds runs
    int monitorMode = 1;      // while 1 the loop checks, downloads and launches on its own
    int firstConnection = 1;  // until the first pass that finds the link up
    int launchListDone = 0;   // the start-up list is written once per run
    std::unique_ptr<platform::NamedMutex> shutdownMutex;
    DownloadBackoff downloadBackoff;
    OsImageStep osImageStep;
};
