#pragma once
#include <cstdint>
#include <string_view>

#include "platform/clock.h"

// One file of the platform's file system, named by its Windows path (see MapPath). Sharing and
// attribute flags of the original platform have no counterpart here: every file is shared.
namespace platform {

enum class FileMode {
    Read,    // an existing file
    Write,   // created anew, replacing an existing one
    Append,  // opened or created, positioned at the end
    CreateNew,  // created where nothing (no file, no link) has that name yet
};

enum class SeekOrigin { Begin, Current, End };

// The file's times in local time; creation is the birth time where the file system keeps one.
struct FileTimes {
    SystemTime creation;
    SystemTime lastAccess;
    SystemTime lastWrite;
};

class DiskFile {
public:
    DiskFile() = default;
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    bool Open(std::u16string_view windowsPath, FileMode mode);
    bool IsOpen() const { return m_fd >= 0; }
    bool Close();  // false when the platform reports a failed close (and the file is closed)

    // Both move as many bytes as they can and return that count, or -1 on an error.
    int Read(void* bytes, int count);
    int Write(const void* bytes, int count);

    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);  // the new position, or -1
    std::int64_t Position() { return Seek(0, SeekOrigin::Current); }
    std::int64_t Size() const;                                   // -1 when unknown
    bool Sync();                                                 // down to the disk
    bool Times(FileTimes& times) const;

private:
    int m_fd = -1;
    bool m_writing = false;
};

// The path names a file or a folder.
bool PathExists(std::u16string_view windowsPath);
// Puts the file at source in the place of target in one step (an existing target is replaced).
bool ReplaceFile(std::u16string_view source, std::u16string_view target);
bool RemoveFile(std::u16string_view windowsPath);

}  // namespace platform
