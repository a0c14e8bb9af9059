#pragma once
#include <string>

namespace qmtest {

enum class ElfKind { Program, Library };

// The smallest file in this machine's executable format of the kind asked for: the running
// test program's own ELF header, typed as a static program or a shared library, with no
// contents. Enough for a format check, never for running.
std::string ElfImage(ElfKind kind);

}  // namespace qmtest
