#include "platform/modulefile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/modulename.h"

namespace platform {
namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// Reads up to count bytes at offset; false unless all of them were there.
bool ReadAt(int fd, off_t offset, void* bytes, std::size_t count) {
    auto* out = static_cast<char*>(bytes);
    while (count > 0) {
        ssize_t n = ::pread(fd, out, count, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        offset += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadHeader(const char* path, int flags, Header& header, int& fd) {
    fd = ::open(path, O_RDONLY | O_CLOEXEC | flags);
    return fd >= 0 && ReadAt(fd, 0, &header, sizeof header);
}

// Whether the executable asks for a program interpreter, as a dynamically linked program does
// and a shared library does not. Every program header must lie inside the file.
bool HasInterpreter(int fd, const Header& header, off_t fileSize) {
    if (header.e_phentsize != sizeof(ProgramHeader)) return false;
    const off_t end = static_cast<off_t>(header.e_phoff) + static_cast<off_t>(header.e_phnum) * header.e_phentsize;
    if (header.e_phoff == 0 || end > fileSize) return false;
    for (int i = 0; i < header.e_phnum; ++i) {
        ProgramHeader entry;
        if (!ReadAt(fd, static_cast<off_t>(header.e_phoff) + i * header.e_phentsize, &entry, sizeof entry)) return false;
        if (entry.p_type == PT_INTERP) return true;
    }
    return false;
}

// The identity an installable module must share with the running program.
bool SameMachine(const Header& header) {
    static const Header own = [] {
        Header h{};
        int fd = -1;
        if (!ReadHeader("/proc/self/exe", 0, h, fd)) h = Header{};
        if (fd >= 0) ::close(fd);
        return h;
    }();
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == own.e_ident[EI_CLASS] &&
           header.e_ident[EI_DATA] == own.e_ident[EI_DATA] && header.e_machine == own.e_machine &&
           header.e_ehsize == sizeof(Header);
}

}  // namespace

ModuleFileState CheckModuleFile(std::u16string_view windowsPath, ModuleKind kind) {
    const std::string path = MapModulePath(windowsPath).string();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return ModuleFileState::Missing;
    if (!S_ISREG(st.st_mode)) return ModuleFileState::NotModule;
    Header header;
    int fd = -1;
    bool ok = ReadHeader(path.c_str(), O_NOFOLLOW, header, fd) && SameMachine(header);
    if (ok && kind == ModuleKind::Library) ok = header.e_type == ET_DYN && !HasInterpreter(fd, header, st.st_size);
    if (ok && kind == ModuleKind::Program)
        ok = header.e_type == ET_EXEC || (header.e_type == ET_DYN && HasInterpreter(fd, header, st.st_size));
    if (fd >= 0) ::close(fd);
    return ok ? ModuleFileState::Module : ModuleFileState::NotModule;
}

bool RemoveFile(std::u16string_view windowsPath) { return ::unlink(MapModulePath(windowsPath).c_str()) == 0; }

bool ReplaceFile(std::u16string_view from, std::u16string_view to) {
    return ::rename(MapModulePath(from).c_str(), MapModulePath(to).c_str()) == 0;
}

}  // namespace platform
