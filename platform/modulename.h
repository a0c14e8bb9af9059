#pragma once
#include <string>
#include <string_view>

// Windows file names of programs and libraries ("VARKEL.DLL", "GATEWAY.EXE", "DRIVERS\KEVADRV.DLL")
// and their native names ("libvarkel.so", "gateway", "DRIVERS/kevadrv.so"). A leading underscore
// (an update file) and the folders are kept, so the logic above works on either form.
namespace platform {

std::string NativeModuleName(std::u16string_view windowsName);
std::u16string WindowsModuleName(std::string_view nativeName);

}  // namespace platform
