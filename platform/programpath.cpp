#include "platform/programpath.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/modulename.h"

namespace platform {
namespace {

std::mutex g_overrideLock;
std::u16string g_override;

}  // namespace

std::u16string ProgramPath() {
    {
        std::lock_guard<std::mutex> lock(g_overrideLock);
        if (!g_override.empty()) return g_override;
    }
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return u"\\" + WindowsModuleName(self.filename().string());
}

void OverrideProgramPath(std::u16string path) {
    std::lock_guard<std::mutex> lock(g_overrideLock);
    g_override = std::move(path);
}

}  // namespace platform
