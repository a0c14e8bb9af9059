#pragma once
#include <string_view>

#include "common/qmstring.h"

// The full path of a file kept beside the tablet-monitor program: in the folder of the start-up
// entry ("Launch20", "Launch30", ... of HKEY_LOCAL_MACHINE\Init) that starts it, else in
// "\NANDFlash" when its program is there, else beside this program. False, with the path left
// as it was, when the key "Init" cannot be opened.
bool GetLauncherFilePath(CQMString& path, const CQMString& fileName);
// The file in the folder of the start-up entry that names the program (upper case, "POOLSETUP");
// false, with the path left as it was, when no entry does.
bool GetStartUpFilePath(CQMString& path, const CQMString& fileName, std::u16string_view program);

// Names derived from this program's own path P: P itself, P with its last character made "_",
// P with its last two made "__" (the copy an install leaves behind), and the browser program
// beside it. Any output may be null.
void GetProgramPaths(CQMString* program, CQMString* oneUnderscore, CQMString* twoUnderscores, CQMString* browser);
// Deletes the copy an earlier install left behind.
void DeleteOldProgramCopy();
