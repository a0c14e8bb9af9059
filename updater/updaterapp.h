#pragma once
#include "platform/display.h"

// The program: the flash driver's registry key written and the driver loaded, then the dialog;
// the dialog's end code is the program's.
int UpdaterMain(platform::DisplayBackEnd backEnd);
