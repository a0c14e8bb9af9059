#pragma once
#include <cstdlib>
#include <string>

// A number as the ReQuest simulators take it (a port, a zone): decimal, 0 to 65535.
inline bool IsDecimalArgument(const std::string& text) {
    return !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos &&
           std::atoi(text.c_str()) <= 65535;
}
