#pragma once
#include <string>
#include <string_view>

#include "platform/registrykey.h"

// A text value of an HKEY_LOCAL_MACHINE key as the monitor reads it: up to its terminator and
// at most 256 characters; false when it is missing or not text.
bool ReadRegistryText(const platform::RegistryKey& key, std::u16string_view name, std::u16string& text);
