#pragma once
#include <filesystem>
#include <string_view>

// Every Windows path of the system ("\windows\version.txt", "C:\QUILLMONT\ERRORS.LOG", a bare name
// beside the program) lies below one root folder: QM_ROOT from the environment, else ./var under
// the working folder. It is read at every use, so a test can point it elsewhere.
namespace platform {

std::filesystem::path RootFolder();

// The native path of a Windows path below the root. Either slash separates; a drive ("C:") is
// dropped; "." and ".." are resolved and never climb above the root. Each folder and the file
// name are matched without case against what exists; what does not exist keeps its spelling.
std::filesystem::path MapPath(std::u16string_view windowsPath);

}  // namespace platform
