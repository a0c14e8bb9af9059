/*
 * Takes the header from the running executable, so that word size, byte order and machine match
 * the host, and clears its table offsets and counts because nothing follows the header.
 */
#include "tests/support/elfimage.h"

#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>

namespace qmtest {

std::string ElfImage(ElfKind kind) {
    ElfW(Ehdr) header{};
    std::ifstream("/proc/self/exe", std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
    header.e_type = kind == ElfKind::Program ? ET_EXEC : ET_DYN;
    header.e_phoff = 0;
    header.e_phnum = 0;
    header.e_shoff = 0;
    header.e_shnum = 0;
    header.e_shstrndx = 0;
    std::string image(sizeof header, '\0');
    std::memcpy(image.data(), &header, sizeof header);
    return image;
}

}  // namespace qmtest
