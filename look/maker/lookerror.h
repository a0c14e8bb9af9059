#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

// A source the maker cannot read or an output it cannot write: the file's name and the reason.
class LookError : public std::runtime_error {
public:
    LookError(const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error(file.string() + ": " + reason) {}
};
