#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

// A theme sound as a WAV file (16-bit mono PCM): a tone of "hz" that dies away over "ms"
// milliseconds, at "level" percent of full scale.
std::vector<std::uint8_t> MakeSound(const nlohmann::json& sound, const std::filesystem::path& themeFile);
