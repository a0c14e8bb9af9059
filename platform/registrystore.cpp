#include "platform/registrystore.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/filelock.h"
#include "platform/rootfolder.h"

namespace platform {
namespace {

std::filesystem::path RegistryPath() { return RootFolder() / "registry.txt"; }

std::atomic<int> g_flushes{0};

// Writes the whole text to a temporary file beside path and renames it into place.
bool ReplaceFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".";
    temporary += std::to_string(::getpid());
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bool written = done == text.size() && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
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
    return ReplaceFile(RegistryPath(), file.Format());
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
