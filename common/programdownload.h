#pragma once
#include <string>

class CDownloadCallback;
class CQMMSG;

// Fetches a file from the controller into its place (a Windows path): the bytes are written
// beside it, measured against the size the answer announces, and only then renamed into place,
// so that a failed download keeps the file that was there. 1 on success.
int DownloadFile(CDownloadCallback* callback, CQMMSG& request, const std::u16string& path);

// Fetches a program the same way onto its update file ("_NAME.EXE") beside it, which replaces
// the program only once it is a whole program of this machine; otherwise the old program stays
// and the update file goes. 1 on success.
int DownloadProgramFile(CDownloadCallback* callback, CQMMSG& request, const std::u16string& programPath);
