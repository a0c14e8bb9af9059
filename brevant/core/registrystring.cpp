#include "brevant/core/registrystring.h"

#include <algorithm>
#include <cstring>

bool ReadRegistryString(const platform::RegistryKey& key, std::u16string_view name, std::u16string& text) {
    platform::RegistryValue value;
    if (!key.QueryValue(name, value) || value.type != platform::RegistryType::String) return false;
    text.assign(value.data.size() / 2, u'\0');
    if (!text.empty()) std::memcpy(text.data(), value.data.data(), text.size() * 2);
    text.resize(std::min(text.size(), text.find(u'\0')));
    return true;
}

platform::RegistryValue RegistryString(const std::u16string& text) {
    platform::RegistryValue value{platform::RegistryType::String, std::vector<std::uint8_t>((text.size() + 1) * 2)};
    std::memcpy(value.data.data(), text.c_str(), value.data.size());
    return value;
}
