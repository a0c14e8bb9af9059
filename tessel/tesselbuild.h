#pragma once
#include "common/qmserver.h"

// This program is the x86 in-wall panel build: platform code 6, the panel program beside it,
// start-up list, Startup folder clean-up and desktop shortcut, no taskbar work, no OS-image step.
inline constexpr int kTesselPlatformCode = 6;
inline constexpr char kTargetCpu[] = "x86 In-Wall Panel";

// It logs in anonymously only: the challenge login is not in this program.
inline constexpr ClientBuild kTesselClientBuild{kTesselPlatformCode, kTabletMonitorBuild.defaultClientType, 0};

inline constexpr char kWindowClass[] = "CTesselWnd";
inline constexpr char16_t kWindowTitle[] = u"zqLauncher: Tap Below for Options";
inline constexpr char kInstanceMutexName[] = "TesselMutex";
inline constexpr char kShutdownMutexName[] = "ShutdownTesselMutex";
inline constexpr char kBrevantMutexName[] = "BrevantMutex";
