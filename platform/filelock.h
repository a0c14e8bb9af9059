#pragma once
#include <filesystem>

namespace platform {

// An exclusive lock on a lock file, held while the object lives, so that programs take turns.
// A holder that dies releases it.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace platform
