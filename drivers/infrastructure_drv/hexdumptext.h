#pragma once
#include <cstdint>
#include <string>

// A frame's bytes for the bus traces: "PREFIX (  3) { 05 00 2C }".
std::string HexDumpText(const std::string& prefix, const std::uint8_t* bytes, int count);
