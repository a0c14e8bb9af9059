#include "platform/modulefile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/diskfaults.h"
#include "platform/modulename.h"
#include "platform/moduleversionnote.h"

namespace platform {
namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// Notes of a section larger than this are not version blocks.
constexpr std::size_t kMaxNoteSection = 64 * 1024;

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

// Whether a table of count entries of size bytes at offset lies inside the file; no sum can wrap.
bool TableInside(std::uint64_t offset, std::uint64_t count, std::uint64_t size, off_t fileSize) {
    const auto file = static_cast<std::uint64_t>(fileSize);
    return offset <= file && count * size <= file - offset;
}

// Whether the executable asks for a program interpreter, as a dynamically linked program does
// and a shared library does not. Every program header must lie inside the file.
bool HasInterpreter(int fd, const Header& header, off_t fileSize) {
    if (header.e_phentsize != sizeof(ProgramHeader)) return false;
    if (header.e_phoff == 0 || !TableInside(header.e_phoff, header.e_phnum, header.e_phentsize, fileSize)) return false;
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

constexpr std::size_t Padded(std::size_t size) { return (size + 3) & ~std::size_t{3}; }

// Walks the notes of one section; every size is checked against the bytes there.
bool FindVersionNote(const std::vector<std::uint8_t>& notes, ModuleVersion& version) {
    constexpr std::size_t kNoteHeader = 12;
    std::size_t at = 0;
    while (notes.size() - at >= kNoteHeader) {
        std::uint32_t sizes[3];
        std::memcpy(sizes, notes.data() + at, sizeof sizes);
        const std::size_t owner = Padded(sizes[0]), description = Padded(sizes[1]);
        if (owner > notes.size() - at - kNoteHeader || description > notes.size() - at - kNoteHeader - owner) return false;
        const std::uint8_t* name = notes.data() + at + kNoteHeader;
        if (sizes[0] == sizeof kVersionNoteOwner && sizes[1] == 8 && sizes[2] == kVersionNoteType &&
            std::memcmp(name, kVersionNoteOwner, sizeof kVersionNoteOwner) == 0) {
            std::uint32_t words[2];
            std::memcpy(words, name + owner, sizeof words);
            version.mostSignificant = words[0];
            version.leastSignificant = words[1];
            return true;
        }
        at += kNoteHeader + owner + description;
    }
    return false;
}

bool ReadVersionFrom(int fd, off_t fileSize, ModuleVersion& version) {
    Header header;
    if (!ReadAt(fd, 0, &header, sizeof header) || !SameMachine(header)) return false;
    if (header.e_shentsize != sizeof(SectionHeader) || header.e_shoff == 0) return false;
    if (!TableInside(header.e_shoff, header.e_shnum, header.e_shentsize, fileSize)) return false;
    for (int i = 0; i < header.e_shnum; ++i) {
        SectionHeader section;
        if (!ReadAt(fd, static_cast<off_t>(header.e_shoff) + i * header.e_shentsize, &section, sizeof section)) return false;
        if (section.sh_type != SHT_NOTE || section.sh_size > kMaxNoteSection) continue;
        if (section.sh_offset > static_cast<std::uint64_t>(fileSize) ||
            section.sh_size > static_cast<std::uint64_t>(fileSize) - section.sh_offset)
            continue;
        std::vector<std::uint8_t> notes(section.sh_size);
        if (!ReadAt(fd, static_cast<off_t>(section.sh_offset), notes.data(), notes.size())) continue;
        if (FindVersionNote(notes, version)) return true;
    }
    return false;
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

bool RemoveModuleFile(std::u16string_view windowsPath) { return ::unlink(MapModulePath(windowsPath).c_str()) == 0; }

bool MakeModuleRunnable(std::u16string_view windowsPath) {
    return ::chmod(MapModulePath(windowsPath).c_str(), 0755) == 0;
}

bool ReadModuleVersion(std::u16string_view windowsPath, ModuleVersion& version) {
    const int fd = ::open(MapModulePath(windowsPath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool found = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadVersionFrom(fd, st.st_size, version);
    ::close(fd);
    return found;
}

bool ReplaceModuleFile(std::u16string_view from, std::u16string_view to) {
    return DiskStepAllowed(DiskStep::Rename) && ::rename(MapModulePath(from).c_str(), MapModulePath(to).c_str()) == 0;
}

}  // namespace platform
