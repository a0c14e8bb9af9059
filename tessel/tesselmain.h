#pragma once
#include "common/qmstring.h"
#include "platform/display.h"

struct TesselBuild;

// The program: hands over to a copy that runs already, else sets up the connection, the window
// and the tray icon and runs the main loop; the loop's result, 0 on every early exit.
int TesselMain(const CQMString& commandLine, platform::DisplayBackEnd backEnd, const TesselBuild& build);
