#pragma once
#include "common/qmstring.h"

class CQMServer;

// The name of the system to look for: what follows "/NAME:" on the command line (at most 31
// characters), else the first line of "DEFAULT.TXT" beside the program.
void TakeSystemName(CQMServer& server, const CQMString& commandLine);
// 1 when "DEFAULT.TXT" was read; its first line is then the system name.
int ReadDefaultSystemName(CQMServer& server);
