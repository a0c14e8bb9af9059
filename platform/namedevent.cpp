#include "platform/namedevent.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "platform/clock.h"
#include "platform/waitguard.h"
#include "platform/runfolder.h"

namespace platform {

// The mapped state; every process sees the same two words.
struct NamedEvent::Shared {
    std::uint32_t signalled;
    std::uint32_t autoReset;
};

namespace {

// A name becomes one plain file name inside the run folder, never a path.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string EventPath(std::string_view name) { return RunFolder() + "/" + std::string(name) + ".event"; }

void* MapState(int fd, std::size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : p;
}

}  // namespace

NamedEvent::NamedEvent(Shared* shared, std::string path, bool owner)
    : m_pShared(shared), m_path(std::move(path)), m_bOwner(owner) {}

NamedEvent::~NamedEvent() {
    munmap(m_pShared, sizeof(Shared));
    if (m_bOwner) unlink(m_path.c_str());
}

std::unique_ptr<NamedEvent> NamedEvent::Create(std::string_view name, EventReset reset, bool initiallySet) {
    if (!IsPlainName(name)) return nullptr;
    std::string path = EventPath(name);
    bool created = true;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        created = false;
        fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0) return nullptr;
    struct stat st {};
    bool sized = fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof(Shared));
    if (!sized && ftruncate(fd, sizeof(Shared)) != 0) {
        close(fd);
        return nullptr;
    }
    auto* shared = static_cast<Shared*>(MapState(fd, sizeof(Shared)));
    close(fd);
    if (!shared) return nullptr;
    if (created || !sized) {
        std::atomic_ref<std::uint32_t>(shared->autoReset).store(reset == EventReset::Auto ? 1 : 0);
        std::atomic_ref<std::uint32_t>(shared->signalled).store(initiallySet ? 1 : 0);
    }
    return std::unique_ptr<NamedEvent>(new NamedEvent(shared, std::move(path), true));
}

std::unique_ptr<NamedEvent> NamedEvent::Open(std::string_view name) {
    if (!IsPlainName(name)) return nullptr;
    std::string path = EventPath(name);
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    // A file still being made by its creator is not an event yet.
    bool sized = fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof(Shared));
    auto* shared = sized ? static_cast<Shared*>(MapState(fd, sizeof(Shared))) : nullptr;
    close(fd);
    if (!shared) return nullptr;
    return std::unique_ptr<NamedEvent>(new NamedEvent(shared, std::move(path), false));
}

void NamedEvent::Set() { std::atomic_ref<std::uint32_t>(m_pShared->signalled).store(1); }

void NamedEvent::Reset() { std::atomic_ref<std::uint32_t>(m_pShared->signalled).store(0); }

bool NamedEvent::IsSet() const { return std::atomic_ref<std::uint32_t>(m_pShared->signalled).load() != 0; }

bool NamedEvent::TryTake() {
    std::atomic_ref<std::uint32_t> signalled(m_pShared->signalled);
    if (std::atomic_ref<std::uint32_t>(m_pShared->autoReset).load() == 0) return signalled.load() != 0;
    return signalled.exchange(0) != 0;
}

bool NamedEvent::Wait(std::uint32_t ms) {
    if (TryTake()) return true;
    const std::uint32_t start = TickCount();
    const WaitGuard guard("NamedEvent::Wait");
    while (TickCount() - start < ms) {
        guard.Check();
        PauseInWait(1);
        if (TryTake()) return true;
    }
    return false;
}

}  // namespace platform
