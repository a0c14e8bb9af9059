#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// The fuzz program's own QM_ROOT: a fresh folder in memory (or the temp folder), made on first
// use and removed when the program ends, so that what a target writes never lands in a real root.
const std::filesystem::path& FuzzRoot();

// Puts bytes into a file below the root (a native relative path), replacing what was there.
void WriteRootFile(std::string_view relative, const std::uint8_t* data, std::size_t size);
