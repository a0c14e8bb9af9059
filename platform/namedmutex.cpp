#include "platform/namedmutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/waitguard.h"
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
    const std::string turnstile = (folder / (PlainName(name) + ".wait")).string();
    m_turnstileFd = ::open(turnstile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

NamedMutex::~NamedMutex() {
    Unlock();
    if (m_fd >= 0) ::close(m_fd);
    if (m_turnstileFd >= 0) ::close(m_turnstileFd);
}

bool NamedMutex::TakeWithin(int fd, std::uint32_t start, std::uint32_t waitMs) {
    const WaitGuard guard("NamedMutex::TakeWithin");
    for (;;) {
        guard.Check();
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (TickCount() - start >= waitMs) return false;
        PauseInWait(10);
    }
}

// The waiter holds the turnstile until it has the mutex, so a holder that lets go and asks again
// at once cannot take the mutex back before it.
bool NamedMutex::Lock(std::uint32_t waitMs) {
    if (m_held) return true;
    if (m_fd < 0 || m_turnstileFd < 0) return false;
    const std::uint32_t start = TickCount();
    if (!TakeWithin(m_turnstileFd, start, waitMs)) return false;
    m_held = TakeWithin(m_fd, start, waitMs);
    ::flock(m_turnstileFd, LOCK_UN);
    return m_held;
}

void NamedMutex::Unlock() {
    if (m_held) ::flock(m_fd, LOCK_UN);
    m_held = false;
}

}  // namespace platform
