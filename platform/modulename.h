#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Windows file names of programs and libraries ("VARKEL.DLL", "GATEWAY.EXE", "DRIVERS\KEVADRV.DLL")
// and their native names ("libvarkel.so", "gateway", "DRIVERS/kevadrv.so"). A leading underscore
// (an update file) and the folders are kept, so the logic above works on either form.
namespace platform {

std::string NativeModuleName(std::u16string_view windowsName);
std::u16string WindowsModuleName(std::string_view nativeName);

// The native path below the root folder of a Windows path whose file may be a module
// ("C:\QUILLMONT\DRIVERS\_KEVADRV.DLL" is QM_ROOT/QUILLMONT/DRIVERS/_kevadrv.so).
std::filesystem::path MapModulePath(std::u16string_view windowsPath);

}  // namespace platform
