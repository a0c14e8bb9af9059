#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What is wrong with a record file of the panel folder (the theme, the string table), read as the
// panels read it; empty when it reads whole, or for a file of another kind. A damaged file is not
// served: the panels keep their built-in values rather than half a file's.
std::string RecordFileFault(const std::string& name, const std::vector<std::uint8_t>& bytes);
