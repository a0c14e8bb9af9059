#include "varkel/minidumper.h"

#include "common/crashreport.h"

CMiniDumper::CMiniDumper() { InstallCrashReport(); }
