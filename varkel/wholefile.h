#pragma once
#include <functional>
#include <string>

class CQMFile;

// Writes a file below the root whole or not at all: write fills a temporary file beside it, which
// then replaces the old one; on any failure the old file stays as it was. Nonzero on success.
int WriteWholeFile(const std::u16string& windowsPath, const std::function<bool(CQMFile&)>& write);
