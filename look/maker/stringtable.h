#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

// The data of the string-table record panels load into their dictionary: the code page, then per
// entry the English key, its section (empty for none) and the text. The JSON gives "codePage"
// and "texts", a list of {"key", "section" (may be left out), "text"}.
std::vector<std::uint8_t> StringTableRecord(const nlohmann::json& strings, const std::filesystem::path& file);
