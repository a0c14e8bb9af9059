#pragma once

// The panel's desktop as this program leaves it at start-up.

struct TesselBuild;

// Deletes the shortcuts of the Startup folder, except those to a volume control or a button
// program ("volume", "qmbtn" in the target).
void CleanStartupFolder();
// Puts "zqLauncher.lnk", a shortcut to this program, on the desktop.
void CreateDesktopShortcut(const TesselBuild& build);
