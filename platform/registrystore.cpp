#include "platform/registrystore.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/diskfile.h"
#include "platform/filelock.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"

namespace platform {
namespace {

std::filesystem::path RegistryPath() { return RootFolder() / "registry.txt"; }

std::atomic<int> g_flushes{0};

// Writes the whole text to a temporary file beside the registry, down to the disk, and renames
// it into place; on any failure the old file stays and the temporary one goes.
bool WriteRegistryFile(const std::string& text) {
    const std::u16string temporary = u"\\registry.txt." + FromUtf8(std::to_string(::getpid())) + u".tmp";
    bool written = false;
    {
        DiskFile file;
        written = file.Open(temporary, FileMode::Write) &&
                  file.Write(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size()) &&
                  file.Sync();
        written = file.Close() && written;
    }
    if (written && ReplaceFile(temporary, u"\\registry.txt")) return true;
    RemoveFile(temporary);
    return false;
}

}  // namespace

RegistryFile LoadRegistry() {
    std::ifstream in(RegistryPath(), std::ios::binary);
    return RegistryFile::Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

bool UpdateRegistry(const std::function<bool(RegistryFile&)>& change) {
    std::error_code error;
    std::filesystem::create_directories(RootFolder(), error);
    FileLock lock(RootFolder() / "registry.lock");
    if (!lock.Held()) return false;
    RegistryFile file = LoadRegistry();
    if (!change(file)) return false;
    return WriteRegistryFile(file.Format());
}

bool FlushRegistry() {
    ++g_flushes;
    const int fd = ::open(RootFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

int RegistryFlushCount() { return g_flushes.load(); }

}  // namespace platform
