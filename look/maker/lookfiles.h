#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

// The maker's file access: every failure is a LookError naming the file.
nlohmann::json ReadJson(const std::filesystem::path& file);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
// Writes the whole file, making its folders.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// A member that must be there and be of the type asked; else a LookError naming the file.
const nlohmann::json& Member(const nlohmann::json& object, const char* name, const std::filesystem::path& file);
int IntMember(const nlohmann::json& object, const char* name, const std::filesystem::path& file);
std::string TextMember(const nlohmann::json& object, const char* name, const std::filesystem::path& file);
