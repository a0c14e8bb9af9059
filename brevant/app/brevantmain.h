#pragma once
#include <string>

#include "platform/display.h"

// The panel program: hands over to a copy that runs already (0), else starts the connection,
// the services and the main window, runs the main loop and answers its result.
int BrevantMain(const std::string& commandLine, platform::DisplayBackEnd backEnd);
