#pragma once
#include "common/qmserver.h"

// What sets the builds of this program apart. Each build has its start-up list, Startup folder
// clean-up and desktop shortcut, and leaves the taskbar alone.
struct TesselBuild {
    int platformCode;
    const char* targetCpu;
    const char16_t* desktopFolder;  // of the shortcut; nullptr: the shell's desktop folder
    bool osImageStep;               // keeps the panel's OS image at the version the build wants
};

inline constexpr TesselBuild kX86InWallPanel{6, "x86 In-Wall Panel", nullptr, false};
inline constexpr TesselBuild kPxa310InWallPanel{12, "ARM PXA310 In-Wall Panel", u"\\Windows\\Desktop", true};

// It logs in anonymously only: the challenge login is not in this program.
constexpr ClientBuild TesselClientBuild(const TesselBuild& build) {
    return {build.platformCode, kTabletMonitorBuild.defaultClientType, 0};
}

inline constexpr char kWindowClass[] = "CTesselWnd";
inline constexpr char16_t kWindowTitle[] = u"zqLauncher: Tap Below for Options";
inline constexpr char kInstanceMutexName[] = "TesselMutex";
inline constexpr char kShutdownMutexName[] = "ShutdownTesselMutex";
inline constexpr char kBrevantMutexName[] = "BrevantMutex";
