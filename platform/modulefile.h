#pragma once
#include <cstdint>
#include <string_view>

// Module files named by their Windows paths (see MapModulePath): the installed programs, the core
// library and the plug-ins, and their update files.
namespace platform {

enum class ModuleKind { Program, Library };
enum class ModuleFileState { Missing, Module, NotModule };

// A module is a regular file (not a link, not a folder) in this machine's executable format, of
// the kind asked for: a program is an executable, a library a shared object.
ModuleFileState CheckModuleFile(std::u16string_view windowsPath, ModuleKind kind);

bool RemoveModuleFile(std::u16string_view windowsPath);

// Renames from over to in one step: to is either still the old file or already the new one,
// never missing. On failure both stay as they were.
bool ReplaceModuleFile(std::u16string_view from, std::u16string_view to);

// Lets the module file be run (a downloaded program arrives as plain data).
bool MakeModuleRunnable(std::u16string_view windowsPath);

// A module's file version as the original platform's version block holds it: two 32-bit words,
// so 1.2.3.4 is 0x00010002, 0x00030004.
struct ModuleVersion {
    std::uint32_t mostSignificant = 0;
    std::uint32_t leastSignificant = 0;
};

// Here the version block is an ELF note (see moduleversionnote.h). False when the file, the
// note or any part of it is missing.
bool ReadModuleVersion(std::u16string_view windowsPath, ModuleVersion& version);

}  // namespace platform
