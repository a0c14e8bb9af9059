#include "platform/shell.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/diskfile.h"
#include "platform/modulefile.h"
#include "platform/modulename.h"
#include "platform/processcontrol.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// A shortcut file is a line of text; anything longer is something else.
constexpr int kMaxShortcutBytes = 1024;

std::u16string Unquoted(std::u16string_view text) {
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') text = text.substr(1, text.size() - 2);
    return std::u16string(text);
}

}  // namespace

std::u16string SpecialFolderPath(int folder) {
    switch (folder) {
        case kFolderDesktop: return u"\\Windows\\Desktop";
        case kFolderStartup: return u"\\Windows\\Startup";
        default: return {};
    }
}

bool CreateShortcut(std::u16string_view shortcutPath, std::u16string_view target) {
    std::error_code error;
    std::filesystem::create_directories(MapPath(shortcutPath).parent_path(), error);
    const std::string text = std::to_string(target.size()) + "#" + ToUtf8(target);
    DiskFile file;
    if (!file.Open(shortcutPath, FileMode::Write)) return false;
    const bool written = file.Write(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
    return file.Close() && written;
}

bool ResolveShortcut(std::u16string_view shortcutPath, std::u16string& target) {
    DiskFile file;
    if (!file.Open(shortcutPath, FileMode::Read)) return false;
    char bytes[kMaxShortcutBytes];
    const int count = file.Read(bytes, sizeof bytes);
    if (count <= 0 || count == kMaxShortcutBytes) return false;
    std::string_view text(bytes, static_cast<std::size_t>(count));
    const std::size_t hash = text.find('#');
    if (hash == 0 || hash == std::string_view::npos || text.substr(0, hash).find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    text = text.substr(hash + 1);
    text = text.substr(0, text.find_first_of("\r\n"));
    if (text.empty()) return false;
    target = Unquoted(FromUtf8(text));
    return true;
}

bool OpenProgram(std::u16string_view programPath, std::u16string_view parameters) {
    if (CheckModuleFile(programPath, ModuleKind::Program) != ModuleFileState::Module) return false;
    const std::filesystem::path program = MapModulePath(programPath);
    std::vector<std::string> arguments;
    if (!parameters.empty()) arguments.push_back(ToUtf8(parameters));
    StartedProcess started;
    int error = 0;
    return StartProgram(program, program.parent_path(), started, error, arguments);
}

}  // namespace platform
