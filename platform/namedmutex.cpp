#include "platform/namedmutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/rootfolder.h"

namespace platform {
namespace {

// A name never leaves the run folder.
std::string PlainName(const std::string& name) {
    std::string plain;
    for (char c : name) plain.push_back(c == '/' || c == '\\' || c == '\0' ? '_' : c);
    return plain == "." || plain == ".." || plain.empty() ? "_" + plain : plain;
}

}  // namespace

NamedMutex::NamedMutex(const std::string& name) {
    std::filesystem::path folder = RootFolder() / "run";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    m_path = (folder / (PlainName(name) + ".lock")).string();
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

NamedMutex::~NamedMutex() {
    Unlock();
    if (m_fd >= 0) ::close(m_fd);
}

bool NamedMutex::Lock(std::uint32_t waitMs) {
    if (m_held) return true;
    if (m_fd < 0) return false;
    const std::uint32_t start = TickCount();
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return m_held = true;
        if (TickCount() - start >= waitMs) return false;
        Sleep(10);
    }
}

void NamedMutex::Unlock() {
    if (m_held) ::flock(m_fd, LOCK_UN);
    m_held = false;
}

}  // namespace platform
