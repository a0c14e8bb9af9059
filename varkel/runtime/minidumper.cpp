/*
 * Constructing the object installs the crash report; it holds no state itself.
 */
#include "varkel/runtime/minidumper.h"

#include "common/crashreport.h"

CMiniDumper::CMiniDumper() { InstallCrashReport(); }
