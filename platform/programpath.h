#pragma once
#include <string>

namespace platform {

// The program's own path, Windows-style, because names are derived from it. The program lies in
// the root folder under its Windows module name: the native "brevant" is "\BREVANT.EXE".
std::u16string ProgramPath();

// Lets a test run as another program ("\Windows\brevant.exe"); an empty path undoes it.
void OverrideProgramPath(std::u16string path);

}  // namespace platform
