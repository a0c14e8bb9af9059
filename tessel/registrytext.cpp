#include "tessel/registrytext.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kMaxChars = 256;
}  // namespace

bool ReadRegistryText(const platform::RegistryKey& key, std::u16string_view name, std::u16string& text) {
    platform::RegistryValue value;
    if (!key.QueryValue(name, value) || value.type != platform::RegistryType::String) return false;
    std::u16string chars(value.data.size() / 2, u'\0');
    std::memcpy(chars.data(), value.data.data(), chars.size() * 2);
    text = chars.substr(0, std::min(chars.find(u'\0'), kMaxChars));
    return true;
}
