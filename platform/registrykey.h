#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/registryfile.h"

namespace platform {

// An open key of HKEY_LOCAL_MACHINE ("SOFTWARE\Quillmont\brevant\ProgramDefaults"). As on the
// original platform, a key opened for reading takes no writes and one opened for writing
// answers no queries. Every query reads the registry afresh, so values that another program
// wrote meanwhile are seen.
class RegistryKey {
public:
    // An existing key; null when there is none.
    static std::unique_ptr<RegistryKey> OpenForReading(std::u16string_view path);
    // The key, created when missing.
    static std::unique_ptr<RegistryKey> OpenForWriting(std::u16string_view path);

    bool QueryValue(std::u16string_view name, RegistryValue& value) const;
    bool SetValue(std::u16string_view name, const RegistryValue& value);

private:
    RegistryKey(std::u16string_view path, bool writable) : m_path(path), m_bWritable(writable) {}

    std::u16string m_path;
    bool m_bWritable;
};

}  // namespace platform
