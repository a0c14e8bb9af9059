/*
 * Each operation on an open file maps onto one POSIX call on m_fd, and the Windows path is mapped
 * only when a file is opened or named. The steps that can lose data (Write, Sync, ReplaceFile and
 * the Close of a file opened for writing) ask DiskStepAllowed first, so a planned fault comes out
 * through the same return values as a real one. m_writing is set by Open and read by Close, which
 * keeps files opened for reading out of the Close count.
 */
#include "platform/diskfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/diskfaults.h"
#include "platform/rootfolder.h"

namespace platform {
namespace {

// Append has no O_APPEND: Open moves to the end once, and a later Seek can put writes over older
// bytes. With O_EXCL, CreateNew fails even on a link that points nowhere.
int OpenFlags(FileMode mode) {
    switch (mode) {
        case FileMode::Read: return O_RDONLY;
        case FileMode::Write: return O_WRONLY | O_CREAT | O_TRUNC;
        case FileMode::Append: return O_WRONLY | O_CREAT;
        case FileMode::CreateNew: return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    }
    return O_RDONLY;
}

SystemTime LocalTimeOf(const struct statx_timestamp& t) {
    return LocalTimeFromEpochMs(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

}  // namespace

DiskFile::~DiskFile() { Close(); }

bool DiskFile::Open(std::u16string_view windowsPath, FileMode mode) {
    // The result for a file still open is dropped here; a caller who needs it calls Close first.
    Close();
    std::string native = MapPath(windowsPath).string();
    do {
        m_fd = ::open(native.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) return false;
    m_writing = mode != FileMode::Read;
    struct stat st;
    // The system opens a folder for reading without complaint, so only this check keeps folders
    // out.
    if (::fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode) || (mode == FileMode::Append && Seek(0, SeekOrigin::End) < 0)) {
        Close();
        return false;
    }
    return true;
}

bool DiskFile::Close() {
    if (m_fd < 0) return true;
    // The answer is kept, not acted on at once: the descriptor is closed even when the step must
    // fail, so nothing leaks.
    const bool allowed = !m_writing || DiskStepAllowed(DiskStep::Close);
    int result = ::close(m_fd);
    m_fd = -1;
    return allowed && result == 0;
}

int DiskFile::Read(void* bytes, int count) {
    if (m_fd < 0 || count < 0) return -1;
    auto* at = static_cast<char*>(bytes);
    int done = 0;
    while (done < count) {
        ssize_t n = ::read(m_fd, at + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        // An error after some bytes still gives -1, unlike Write, which then returns the count so
        // far. End of file gives a short count, or 0.
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

int DiskFile::Write(const void* bytes, int count) {
    if (m_fd < 0 || count < 0) return -1;
    const auto* at = static_cast<const char*>(bytes);
    int done = 0;
    while (done < count) {
        // Asked on each turn, so a write the system takes in two pieces counts as two steps. If 60
        // of 100 bytes go out before a failure, the result is 60, and the caller must compare it
        // with count.
        if (!DiskStepAllowed(DiskStep::Write)) return done > 0 ? done : -1;
        ssize_t n = ::write(m_fd, at + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return done > 0 ? done : -1;
        done += static_cast<int>(n);
    }
    return done;
}

std::int64_t DiskFile::Seek(std::int64_t offset, SeekOrigin origin) {
    if (m_fd < 0) return -1;
    int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    return static_cast<std::int64_t>(::lseek(m_fd, static_cast<off_t>(offset), whence));
}

std::int64_t DiskFile::Size() const {
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool DiskFile::Sync() { return m_fd >= 0 && DiskStepAllowed(DiskStep::Sync) && ::fsync(m_fd) == 0; }

bool DiskFile::Times(FileTimes& times) const {
    struct statx st;
    if (m_fd < 0 || ::statx(m_fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return false;
    // The mask tells whether the file system filled in a birth time; without one, the last status
    // change stands in.
    times.creation = LocalTimeOf((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime);
    times.lastAccess = LocalTimeOf(st.stx_atime);
    times.lastWrite = LocalTimeOf(st.stx_mtime);
    return true;
}

bool PathExists(std::u16string_view windowsPath) {
    struct stat st;
    // This follows links, so a link to nothing counts as absent although CreateNew refuses its
    // name.
    return ::stat(MapPath(windowsPath).string().c_str(), &st) == 0;
}

bool ReplaceFile(std::u16string_view source, std::u16string_view target) {
    // A rename works only within one file system, so source belongs on the same one as target.
    return DiskStepAllowed(DiskStep::Rename) && ::rename(MapPath(source).string().c_str(), MapPath(target).string().c_str()) == 0;
}

bool RemoveFile(std::u16string_view windowsPath) { return ::unlink(MapPath(windowsPath).string().c_str()) == 0; }

}  // namespace platform
