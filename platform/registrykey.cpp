#include "platform/registrykey.h"

#include "platform/registrystore.h"

namespace platform {

std::u16string RegistryKey::StoredPath(std::u16string_view path, RegistryRoot root) {
    return (root == RegistryRoot::CurrentUser ? u"HKEY_CURRENT_USER\\" : u"") + std::u16string(path);
}

std::unique_ptr<RegistryKey> RegistryKey::OpenForReading(std::u16string_view path, RegistryRoot root) {
    std::u16string stored = StoredPath(path, root);
    if (!LoadRegistry().HasKey(stored)) return nullptr;
    return std::unique_ptr<RegistryKey>(new RegistryKey(std::move(stored), false));
}

std::unique_ptr<RegistryKey> RegistryKey::OpenForWriting(std::u16string_view path, RegistryRoot root) {
    return std::unique_ptr<RegistryKey>(new RegistryKey(StoredPath(path, root), true));
}

bool RegistryKey::QueryValue(std::u16string_view name, RegistryValue& value) const {
    if (m_bWritable) return false;
    RegistryFile file = LoadRegistry();
    const RegistryValue* found = file.Find(m_path, name);
    if (!found) return false;
    value = *found;
    return true;
}

bool RegistryKey::SetValue(std::u16string_view name, const RegistryValue& value) {
    if (!m_bWritable) return false;
    return UpdateRegistry([&](RegistryFile& file) { return file.Set(m_path, name, value); });
}

}  // namespace platform
