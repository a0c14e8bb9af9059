#pragma once
#include <cstdint>
#include <string>

// The fixed-width names of the traces: methods 18 characters, message types 15.
const char* MethodName(int number);
const char* MessageTypeName(int type);
// "TEXT (  n) { 01 02 }".
std::string HexDump(const std::string& text, const std::uint8_t* bytes, int count);
