#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A mutex shared between programs by name: a lock file in RootFolder()/run/ held with flock, so a
// holder that dies releases it. Each object is one holder, also within one process. As on the
// original platform, a holder that lets go and asks again at once comes after one that waits.
class NamedMutex {
public:
    explicit NamedMutex(const std::string& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Takes the mutex, waiting up to waitMs of the process clock; false when another holds it.
    bool Lock(std::uint32_t waitMs);
    void Unlock();
    bool IsHeld() const { return m_held; }

private:
    bool TakeWithin(int fd, std::uint32_t start, std::uint32_t waitMs);

    std::string m_path;
    int m_fd = -1;
    int m_turnstileFd = -1;  // held while waiting: who comes later waits behind
    bool m_held = false;
};

}  // namespace platform
