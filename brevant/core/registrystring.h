#pragma once
#include <string>
#include <string_view>

#include "platform/registrykey.h"

// A string value's text, up to its terminator; false for a missing value or one of another type.
bool ReadRegistryString(const platform::RegistryKey& key, std::u16string_view name, std::u16string& text);
// A string value of the text, with its terminator.
platform::RegistryValue RegistryString(const std::u16string& text);
