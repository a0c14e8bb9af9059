#pragma once
#include <string>

class CDownloadCallback;
class CQMMSG;

// Fetches a program from the controller into its place (a Windows path). The bytes land beside
// it as its update file ("_NAME.EXE") and replace it only once they are a whole program of this
// machine; otherwise the old program stays and the update file goes. 1 on success.
int DownloadProgramFile(CDownloadCallback* callback, CQMMSG& request, const std::u16string& programPath);
