#pragma once

class CMonitorConsole;

// Installs the update files of the install folder while the gateway is stopped. Only when both
// the core library update and the gateway update are there does it replace each driver plug-in
// by its update, then the core library, then the gateway program; otherwise it deletes the driver
// updates, which belong to a core that has not come. Each file is replaced in one step, so a
// failed replacement leaves the old module in place. An update is marked while it is under way
// (installfolder::kUpdateMark), so that one cut short by a failed replacement or a stop is
// finished at the next call. Only modules of the expected format are installed.
void UpdateProgramFiles(CMonitorConsole& console);
