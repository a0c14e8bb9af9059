#pragma once
#include <functional>
#include <string>

class CQMFile;

// Writes a file below the root whole or not at all: write fills a temporary file beside it, which
// then replaces the old one; on any failure the old file stays as it was. Nonzero on success.
// An owner-only file (it holds device passwords) is readable by its owner alone before anything is
// written to it.
enum class WholeFileAccess { kShared, kOwnerOnly };
int WriteWholeFile(const std::u16string& windowsPath, const std::function<bool(CQMFile&)>& write,
                   WholeFileAccess access = WholeFileAccess::kShared);
