#pragma once
#include <string_view>

// Module files named by their Windows paths (see MapModulePath): the installed programs, the core
// library and the plug-ins, and their update files.
namespace platform {

enum class ModuleKind { Program, Library };
enum class ModuleFileState { Missing, Module, NotModule };

// A module is a regular file (not a link, not a folder) in this machine's executable format, of
// the kind asked for: a program is an executable, a library a shared object.
ModuleFileState CheckModuleFile(std::u16string_view windowsPath, ModuleKind kind);

bool RemoveFile(std::u16string_view windowsPath);

// Renames from over to in one step: to is either still the old file or already the new one,
// never missing. On failure both stay as they were.
bool ReplaceFile(std::u16string_view from, std::u16string_view to);

}  // namespace platform
