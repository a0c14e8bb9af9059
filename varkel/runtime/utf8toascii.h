#pragma once
#include <string>
#include <string_view>

// Media servers send UTF-8; the panels show the system's 8-bit text (Windows-1252). Characters
// without an 8-bit form become '?'.
std::string UTF8toASCII(std::string_view utf8);
