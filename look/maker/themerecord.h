#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

// The data of the theme record that panels parse (the answer to their theme request), from the
// theme's JSON description: client kind, flags, font file and face, sound names, every metric and
// colour, and the font file's length, which panels check their stored font file against.
std::vector<std::uint8_t> ThemeRecord(const nlohmann::json& theme, const std::filesystem::path& file,
                                      int fontFileLength);

// The 47 metrics and 84 colours by index: a key is "<index> <what it is>".
std::vector<int> ThemeMetrics(const nlohmann::json& theme, const std::filesystem::path& file);
