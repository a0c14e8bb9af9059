#include "platform/registrykey.h"

#include "platform/registrystore.h"

namespace platform {

std::unique_ptr<RegistryKey> RegistryKey::OpenForReading(std::u16string_view path) {
    if (!LoadRegistry().HasKey(path)) return nullptr;
    return std::unique_ptr<RegistryKey>(new RegistryKey(path, false));
}

std::unique_ptr<RegistryKey> RegistryKey::OpenForWriting(std::u16string_view path) {
    return std::unique_ptr<RegistryKey>(new RegistryKey(path, true));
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
