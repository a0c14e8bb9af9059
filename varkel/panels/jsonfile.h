#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The services' small JSON files under the root (state, indexes, logs).
// The file's value; none when there is no such file, a discarded value when it does not parse.
std::optional<nlohmann::json> ReadJsonFile(const std::u16string& windowsPath);
// Writes the value whole (a temporary file, then rename); a failure is reported with the file's name.
bool WriteJsonFile(const std::u16string& windowsPath, const nlohmann::json& value);
