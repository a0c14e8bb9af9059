#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A mutex shared between programs by name: a lock file in RootFolder()/run/ held with flock, so a
// holder that dies releases it. Each object is one holder, also within one process.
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
    std::string m_path;
    int m_fd = -1;
    bool m_held = false;
};

}  // namespace platform
