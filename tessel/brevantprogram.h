#pragma once
#include "common/qmstring.h"

struct TesselState;

// The panel program file and its process, as the monitor sees them.

// "BREVANT.EXE" in the folder of this program.
CQMString BrevantPath();
// The file version of the panel program as "a.b.c.d"; 0 (text unchanged) when the file or its
// version is missing.
int FileVersionText(CQMString& text);
// 1 while another process holds the panel program's single-instance mutex.
int IsBrevantRunning();
// Starts the panel program with "/R" (remote 1) or "/NAME:" and the system name; 1 when it
// was started, after giving it time to take its mutex.
int LaunchBrevant(TesselState& state, int remote);
