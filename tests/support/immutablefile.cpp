/*
 * Sets the immutable inode flag on construction and clears it on destruction, but only when the
 * constructor managed to set it.
 */
#include "tests/support/immutablefile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qmtest {
namespace {

bool SetImmutable(const std::filesystem::path& file, bool on) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // FS_IOC_SETFLAGS writes the whole set, so the file's other flags go back as they were read.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

}  // namespace

ImmutableFile::ImmutableFile(const std::filesystem::path& file) : m_file(file), m_marked(SetImmutable(file, true)) {}

ImmutableFile::~ImmutableFile() {
    if (m_marked) SetImmutable(m_file, false);
}

}  // namespace qmtest
