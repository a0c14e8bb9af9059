#pragma once
#include "common/qmstring.h"

// A running program and one of its threads, found in the platform's process and thread
// snapshots. Both answer 1 when found and 0 otherwise (also where the platform has no snapshot).

// The first process whose executable file name equals exeName, case and all ("BREVANT.EXE").
int FindProcess(const CQMString& exeName, int& processId);
// The first thread owned by the process.
int FindThread(int processId, int& threadId);
