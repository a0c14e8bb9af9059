#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

// The panel font file of the theme's "font": every character of its code page (and of "extra"),
// rendered by FreeType from the "source" font at each of "sizes" (pixel heights, which are line
// heights too) as run-length coverage levels, packed with zlib.
std::vector<std::uint8_t> MakeFontFile(const nlohmann::json& font, const std::filesystem::path& themeFile);
