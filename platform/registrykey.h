#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/registryfile.h"

namespace platform {

// The two trees of the registry: the machine's, and the user's (kept in the same file below
// "HKEY_CURRENT_USER\").
enum class RegistryRoot { LocalMachine, CurrentUser };

// An open key of HKEY_LOCAL_MACHINE (or of the user's tree) ("SOFTWARE\Quillmont\brevant\ProgramDefaults"). As on the
// original platform, a key opened for reading takes no writes and one opened for writing
// answers no queries. Every query reads the registry afresh, so values that another program
// wrote meanwhile are seen.
class RegistryKey {
public:
    // An existing key; null when there is none.
    static std::unique_ptr<RegistryKey> OpenForReading(std::u16string_view path,
                                                       RegistryRoot root = RegistryRoot::LocalMachine);
    // The key, created when missing.
    static std::unique_ptr<RegistryKey> OpenForWriting(std::u16string_view path,
                                                       RegistryRoot root = RegistryRoot::LocalMachine);

    bool QueryValue(std::u16string_view name, RegistryValue& value) const;
    bool SetValue(std::u16string_view name, const RegistryValue& value);

private:
    RegistryKey(std::u16string path, bool writable) : m_path(std::move(path)), m_bWritable(writable) {}
    static std::u16string StoredPath(std::u16string_view path, RegistryRoot root);

    std::u16string m_path;
    bool m_bWritable;
};

}  // namespace platform
