#pragma once
#include <string>
#include <string_view>

// The shell of the panel's operating system, on the root folder: its special folders, shortcut
// files and the start of a program by its file.
namespace platform {

// The folder numbers of the original shell.
inline constexpr int kFolderDesktop = 0;
inline constexpr int kFolderStartup = 7;

// The Windows path of a special folder ("\Windows\Desktop"); empty for one the shell lacks.
std::u16string SpecialFolderPath(int folder);

// A shortcut is a small text file, as on the panels: the target's length, "#", the target (a
// path, in double quotes when it holds spaces). Creating one replaces an existing one; its
// folder is made when missing.
bool CreateShortcut(std::u16string_view shortcutPath, std::u16string_view target);
// The target of a shortcut file, quotes removed; false for a file that is not a shortcut.
bool ResolveShortcut(std::u16string_view shortcutPath, std::u16string& target);

// The shell's "Open" of a program file: started in its own folder with the parameters as its
// command line (one argument; none when empty). False when it is not a program or cannot start.
bool OpenProgram(std::u16string_view programPath, std::u16string_view parameters);

}  // namespace platform
