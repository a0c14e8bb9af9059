#pragma once
#include <cstdint>
#include <string_view>

// Strict readings of address texts that come from outside: nothing but what is asked for.

// "a.b.c.d": four decimal numbers of one to three digits, each at most 255.
bool ParseDottedQuad(std::string_view text, std::uint8_t bytes[4]);
// A decimal port of 1..65535, digits only.
bool ParsePortText(std::string_view text, std::uint16_t& port);
