#pragma once
#include "common/qmstring.h"

// The full path of a file kept beside the tablet-monitor program: in the folder of the start-up
// entry ("Launch20", "Launch30", ... of HKEY_LOCAL_MACHINE\Init) that starts it, else in
// "\NANDFlash" when its program is there, else beside this program. False, with the path left
// as it was, when the key "Init" cannot be opened.
bool GetLauncherFilePath(CQMString& path, const CQMString& fileName);
